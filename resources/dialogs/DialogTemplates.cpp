/*
 * Builds the templates for the text input and the search progress dialog and registers them under
 * their ids, after those of the configuration dialogs. Controls without a role in the program
 * carry the id 0xFFFF.
 */
#include "resources/dialogs/DialogTemplates.h"

#include "platform/pm/Dialog.h"
#include "platform/pm/DialogTemplate.h"
#include "resources/dialogs/ConfigurationDialogTemplates.h"
#include "resources/dialogs/DialogIds.h"

namespace {

// The label and the field take their texts from the program.
DialogTemplate textInput()
{
    // The two buttons sit centred: OK covers columns 8 to 20, Abbrechen 24 to 36, with 8 left at
    // each side of 44.
    return DialogTemplate{"Default",
                          44,
                          5,
                          {staticText(textInputLabel, "", 2, 1, 40), entryField(textInputField, 2, 2, 40),
                           pushButton(DID_OK, "~OK", 8, 4, 12, true), pushButton(DID_CANCEL, "Abbrechen", 24, 4, 12)}};
}

// Written by the search while it runs; the button only asks it to stop.
DialogTemplate searchProgress()
{
    // Captions end at column 24, where the texts the search fills begin. stopSearchButton is 1,
    // the value of DID_OK, so both arrive as the same command.
    return DialogTemplate{"Filelisten Suche...",
                          54,
                          10,
                          {staticText(0xFFFF, "Suche nach:", 2, 1, 22), staticText(searchExpressionText, "", 24, 1, 28),
                           staticText(0xFFFF, "Durchsuche Fileliste:", 2, 2, 22), staticText(searchedListText, "", 24, 2, 28),
                           staticText(0xFFFF, "Gefunden:", 2, 3, 22), staticText(matchCountText, "0", 24, 3, 28),
                           slider(progressSlider, 2, 5, 50, 2, 100, SLS_READONLY),
                           pushButton(stopSearchButton, "~Suche beenden", 19, 8, 16, true)}};
}

} // namespace

void registerDialogTemplates()
{
    registerConfigurationDialogTemplates();
    registerDialogTemplate(searchProgressDialog, searchProgress());
    registerDialogTemplate(textInputDialog, textInput());
}
