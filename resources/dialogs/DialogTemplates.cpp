#include "resources/dialogs/DialogTemplates.h"

#include "platform/pm/Dialog.h"
#include "platform/pm/DialogTemplate.h"
#include "resources/dialogs/DialogIds.h"

namespace {

// The label and the field take their texts from the program.
DialogTemplate textInput()
{
    return DialogTemplate{"Default",
                          44,
                          5,
                          {staticText(textInputLabel, "", 2, 1, 40), entryField(textInputField, 2, 2, 40),
                           pushButton(DID_OK, "~OK", 8, 4, 12, true), pushButton(DID_CANCEL, "Abbrechen", 24, 4, 12)}};
}

} // namespace

void registerDialogTemplates()
{
    registerDialogTemplate(textInputDialog, textInput());
}
