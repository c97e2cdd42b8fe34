/*
 * Builds the dialog templates in code and registers each under its dialog id. A builder fills a
 * DialogTemplate with a title, a size and a list of controls, all measured in character columns
 * and rows counted from 0 at the top. Small helpers add the recurring pieces: a label with its
 * field, an editable list, and the OK and Cancel row. That last row is placed from the template's
 * final size, so a builder sets its rows first and calls withOkCancel at the end. The control ids
 * must be unique only within one dialog; some are shared between dialogs on purpose.
 */
#include "resources/dialogs/ConfigurationDialogTemplates.h"

#include "platform/pm/Dialog.h"
#include "platform/pm/DialogTemplate.h"
#include "resources/dialogs/DialogIds.h"

#include <utility>

namespace {

// Shared by the fixed labels, which no code needs to look up. A text that is to be changed at run
// time needs an id of its own.
constexpr USHORT noId = 0xFFFF;

// "~OK" and "Abbrechen" centred in the last row of a dialog `columns` wide.
void addOkCancel(DialogTemplate& dialog)
{
    // The pair takes 28 columns: 12 for each button and a gap of 4. In a dialog 60 wide, left is
    // (60 - 28) / 2 = 16, so OK covers columns 16 to 27 and Cancel 32 to 43. A dialog narrower
    // than 28 would give a negative column.
    LONG left = (dialog.columns - 28) / 2;
    dialog.controls.push_back(pushButton(DID_OK, "~OK", left, dialog.rows - 1, 12, true));
    dialog.controls.push_back(pushButton(DID_CANCEL, "Abbrechen", left + 16, dialog.rows - 1, 12));
}

// Takes the template by value, so that a builder can move its local one in and return the result
// in one statement. Call it last: the buttons use dialog.rows as it is now, and rows added later
// would leave them above the bottom.
DialogTemplate withOkCancel(DialogTemplate dialog)
{
    addOkCancel(dialog);
    return dialog;
}

// A label with its entry field below it.
void addLabelledField(DialogTemplate& dialog, USHORT id, const char* label, LONG column, LONG row, LONG columns)
{
    dialog.controls.push_back(staticText(noId, label, column, row, columns));
    // The pair fills two rows, row and row + 1; the next control in these columns can start at row
    // + 2 at the earliest.
    dialog.controls.push_back(entryField(id, column, row + 1, columns));
}

// A label left of its entry field.
void addFieldInRow(DialogTemplate& dialog, USHORT id, const char* label, LONG row, LONG labelColumns, LONG columns)
{
    dialog.controls.push_back(staticText(noId, label, 2, row, labelColumns));
    // The label starts at column 2 and one free column follows it. With labelColumns 25 the field
    // starts at 28, and a field of 44 columns ends at 71. Rows that share one labelColumns value
    // have their fields aligned.
    dialog.controls.push_back(entryField(id, 2 + labelColumns + 1, row, columns));
}

DialogTemplate paths()
{
    DialogTemplate dialog{"Konfiguration - Pfade", 60, 9, {}};
    addLabelledField(dialog, outboundPathField, "Haupt-Outbound-Verzeichnis", 2, 0, 56);
    addLabelledField(dialog, listDirectoryField, "Default-Filelisten-Verzeichnis", 2, 3, 56);
    dialog.controls.push_back(checkBox(binkleyOutboundCheckBox, "~Outbound im Binkley Stil", 2, 6, 30));
    return withOkCancel(std::move(dialog));
}

// A list with the add, change and remove buttons below it, then OK and
// Cancel: the catalogue (7001) and the auto-requests (7009).
DialogTemplate editableList(const char* title, const char* label, USHORT listId, LONG listRows)
{
    // The height is the list plus five rows: the label, a blank, the buttons, a blank, and the row
    // for OK and Cancel. With listRows 12 that makes 17: list in rows 1 to 12, buttons in row 14,
    // row 16 left free. OK and Cancel are not added here, so that a caller can first enlarge the
    // dialog. The three buttons have fixed ids, so one dialog can hold only one such list.
    DialogTemplate dialog{title, 76, listRows + 5, {}};
    dialog.controls.push_back(staticText(noId, label, 1, 0, 40));
    dialog.controls.push_back(listBox(listId, 1, 1, 74, listRows));
    LONG row = listRows + 2;
    dialog.controls.push_back(pushButton(addButton, "~Hinzufügen", 8, row, 16));
    dialog.controls.push_back(pushButton(editButton, "~Ändern", 30, row, 16));
    dialog.controls.push_back(pushButton(removeButton, "~Entfernen", 52, row, 16));
    return dialog;
}

DialogTemplate fileLists()
{
    return withOkCancel(editableList("Konfiguration - Filelisten", "Filelisten", fileListsListBox, 12));
}

DialogTemplate fileListEdit()
{
    DialogTemplate dialog{"Konfiguration - Fileliste Editieren", 74, 11, {}};
    addFieldInRow(dialog, nodeAddressField, "Node Adresse", 0, 25, 22);
    addFieldInRow(dialog, listFileField, "Filelisten-Name", 1, 25, 44);
    addFieldInRow(dialog, descriptionField, "Filelisten-Beschreibung", 2, 25, 44);
    addFieldInRow(dialog, archiveMemberField, "Filename im Archiv", 3, 25, 44);
    addFieldInRow(dialog, formatStringField, "Formatstring", 4, 25, 22);
    addFieldInRow(dialog, areaStartMaskField, "Suchmaske Areabeginn", 5, 25, 44);
    addFieldInRow(dialog, areaEndMaskField, "Suchmaske Areaende", 6, 25, 44);
    dialog.controls.push_back(checkBox(useUnsecureInboundCheckBox, "Unsecure Inbound benutzen", 2, 8, 30));
    dialog.controls.push_back(checkBox(scanAreasCheckBox, "Areas scannen", 40, 8, 20));
    // Three buttons share this row, so the pair is placed by hand instead of by addOkCancel, which
    // would centre two. Row 10 is the last of the 11 rows; if the dialog grows, these rows must be
    // changed here as well.
    dialog.controls.push_back(pushButton(DID_OK, "~OK", 9, 10, 12, true));
    dialog.controls.push_back(pushButton(DID_CANCEL, "Abbrechen", 25, 10, 12));
    dialog.controls.push_back(pushButton(browseButton, "Durchsuchen", 41, 10, 16));
    return dialog;
}

DialogTemplate user()
{
    DialogTemplate dialog{"Konfiguration - Benutzer", 50, 15, {}};
    addLabelledField(dialog, userNameField, "Benutzername", 2, 0, 32);
    dialog.controls.push_back(staticText(noId, "Netz-Adressen (Akas)", 2, 3, 30));
    // CBS_SIMPLE keeps the list of the combo box open below its entry field, so the full height of
    // 8 is occupied from row 4 to row 11. The buttons stand beside it, from column 30.
    dialog.controls.push_back(comboBox(akasComboBox, 2, 4, 24, 8, CBS_SIMPLE));
    dialog.controls.push_back(pushButton(addButton, "~Hinzufügen", 30, 4, 16));
    dialog.controls.push_back(pushButton(removeButton, "~Entfernen", 30, 6, 16));
    return withOkCancel(std::move(dialog));
}

DialogTemplate packers()
{
    DialogTemplate dialog{"Konfiguration - Filelisten", 40, 11, {}};
    dialog.controls.push_back(staticText(noId, "Packer", 2, 0, 20));
    dialog.controls.push_back(listBox(packersListBox, 2, 1, 22, 7));
    dialog.controls.push_back(pushButton(editButton, "~Editieren", 26, 1, 12));
    return withOkCancel(std::move(dialog));
}

DialogTemplate packerEdit()
{
    DialogTemplate dialog{"Konfiguration - Packer Editieren", 60, 8, {}};
    addLabelledField(dialog, packerProgramField, "Packer Pfad", 2, 0, 56);
    addLabelledField(dialog, packerOptionsField, "Packer Kommando-Optionen", 2, 3, 24);
    return withOkCancel(std::move(dialog));
}

DialogTemplate autoRequests()
{
    DialogTemplate dialog = editableList("Konfiguration - Auto-Requests", "Auto-Requests", autoRequestsListBox, 10);
    // editableList(10) gives 15 rows with the buttons in row 12. Two more make room for the check
    // box in row 14 and move OK and Cancel from row 14 to row 16. This must happen before
    // withOkCancel, or they would share the row of the check box.
    dialog.rows += 2;
    dialog.controls.push_back(
        checkBox(autoRequestAtStartCheckBox, "Autorequest bei Programmstart durchführen", 8, 14, 46));
    return withOkCancel(std::move(dialog));
}

DialogTemplate autoRequestEdit()
{
    DialogTemplate dialog{"Auto-Request editieren", 64, 8, {}};
    addFieldInRow(dialog, nodeAddressField, "Nodeadresse", 1, 18, 22);
    addFieldInRow(dialog, requestNameField, "Request Dateiname", 2, 18, 22);
    addFieldInRow(dialog, referenceFileField, "Referenzdatei", 3, 18, 42);
    addFieldInRow(dialog, dayDifferenceField, "Request nach", 4, 18, 11);
    // Completes the line "Request nach ... Tagen": the field above starts at column 2 + 18 + 1 =
    // 21 and is 11 wide, so it ends at 31 and the word follows at 33. A wider field needs this
    // column moved.
    dialog.controls.push_back(staticText(noId, "Tagen", 33, 4, 6));
    return withOkCancel(std::move(dialog));
}

DialogTemplate miscellaneous()
{
    DialogTemplate dialog{"Konfiguration - Verschiedenes", 66, 16, {}};
    // Each group box is two rows higher than its contents, for the frame above and below. The
    // boxes follow one another without a gap: rows 0 to 3, 4 to 7, 8 to 10 with two boxes side by
    // side, and 11 to 13. A setting added to one box moves everything below it.
    dialog.controls.push_back(groupBox("Semaphore", 1, 0, 64, 4));
    dialog.controls.push_back(checkBox(useRescanSemaphoreCheckBox, "~Rescan Semaphore benutzen", 3, 1, 30));
    dialog.controls.push_back(staticText(noId, "Rescan Semaphore Datei", 3, 2, 23));
    dialog.controls.push_back(entryField(rescanSemaphorePathField, 27, 2, 36));
    dialog.controls.push_back(groupBox("Busyflags", 1, 4, 64, 4));
    dialog.controls.push_back(checkBox(useBusyFlagsCheckBox, "Busyflags benutzen", 3, 5, 30));
    dialog.controls.push_back(staticText(noId, "Busyflags Endung", 3, 6, 23));
    dialog.controls.push_back(entryField(busyFlagExtensionField, 27, 6, 5));
    dialog.controls.push_back(groupBox("Scrolling", 1, 8, 32, 3));
    dialog.controls.push_back(checkBox(scrollTrackingCheckBox, "Scroll Tracking benutzen", 3, 9, 28));
    dialog.controls.push_back(groupBox("Area-Erkennung", 34, 8, 31, 3));
    dialog.controls.push_back(checkBox(scanSearchResultsCheckBox, "Suchergebnisse scannen", 36, 9, 27));
    dialog.controls.push_back(groupBox("Hauptfenster-Aktivierung", 1, 11, 64, 3));
    dialog.controls.push_back(checkBox(activationOnlyCheckBox, "Nur Aktivierung", 3, 12, 28));
    return withOkCancel(std::move(dialog));
}

DialogTemplate font()
{
    DialogTemplate dialog{"Font Auswahl", 50, 12, {}};
    dialog.controls.push_back(staticText(noId, "Fonts zur Verfügung:", 2, 0, 30));
    dialog.controls.push_back(listBox(fontsListBox, 2, 1, 30, 8));
    dialog.controls.push_back(staticText(noId, "Code-Seite:", 35, 0, 13));
    dialog.controls.push_back(listBox(codePagesListBox, 35, 1, 13, 8));
    return withOkCancel(std::move(dialog));
}

DialogTemplate requestFlags()
{
    DialogTemplate dialog{"Konfiguration - Request Flags", 50, 17, {}};
    // The check boxes can be combined freely, while the radio buttons in the second box offer one
    // choice out of four. HOLD and CRASH occur in both boxes but have separate ids, as they are
    // separate settings.
    dialog.controls.push_back(groupBox("FAttach Flags (Frontdoor-Stil)", 1, 0, 48, 8));
    dialog.controls.push_back(checkBox(killFlagCheckBox, "KILL (Nachricht nach Versenden löschen)", 3, 1, 44));
    dialog.controls.push_back(checkBox(kfsFlagCheckBox, "KFS (File nach Versenden löschen)", 3, 2, 44));
    dialog.controls.push_back(checkBox(immFlagCheckBox, "IMM (Nachricht sofort Versenden)", 3, 3, 44));
    dialog.controls.push_back(checkBox(dirFlagCheckBox, "DIR (Nachricht nicht routen)", 3, 4, 44));
    dialog.controls.push_back(checkBox(holdFlagCheckBox, "HOLD (Nachricht halten)", 3, 5, 44));
    dialog.controls.push_back(checkBox(crashFlagCheckBox, "CRASH (Nachricht crashen)", 3, 6, 44));
    dialog.controls.push_back(groupBox("Flow-File Art (Binkley-Stil)", 1, 8, 48, 6));
    dialog.controls.push_back(radioButton(crashFlowRadio, "CRASH (Nachricht crashen)", 3, 9, 44, true));
    dialog.controls.push_back(radioButton(directFlowRadio, "DIRECT (Nachricht nicht routen)", 3, 10, 44, false));
    dialog.controls.push_back(radioButton(holdFlowRadio, "HOLD (Nachricht halten)", 3, 11, 44, false));
    dialog.controls.push_back(radioButton(normalFlowRadio, "NORMAL (Normale Nachricht)", 3, 12, 44, false));
    return withOkCancel(std::move(dialog));
}

DialogTemplate search()
{
    DialogTemplate dialog{"Suche nach...", 60, 9, {}};
    addLabelledField(dialog, searchTextField, "Suchbegriff", 2, 0, 56);
    addLabelledField(dialog, areaMaskField, "Area", 2, 2, 56);
    dialog.controls.push_back(checkBox(caseSensitiveCheckBox, "Groß-/Kleinschreibung berücksichtigen", 2, 5, 44));
    return withOkCancel(std::move(dialog));
}

DialogTemplate requestSearch()
{
    DialogTemplate dialog{"Requests suchen", 50, 8, {}};
    dialog.controls.push_back(checkBox(ignoreExtensionCheckBox, "File-Erweiterung ignorieren", 2, 0, 44));
    dialog.controls.push_back(checkBox(discardFoundCheckBox, "Gefundene Requests verwerfen", 2, 2, 44));
    // Indented by four columns, as the two choices only say when the requests found are discarded,
    // which the check box above turns on.
    dialog.controls.push_back(
        radioButton(discardAtFirstMatchRadio, "Nach erster Übereinstimmung verwerfen", 6, 3, 42, true));
    dialog.controls.push_back(radioButton(discardAtSearchEndRadio, "Nach Suchende verwerfen", 6, 4, 42, false));
    return withOkCancel(std::move(dialog));
}

DialogTemplate filesBbs()
{
    DialogTemplate dialog{"Konfiguration - Files.bbs", 66, 9, {}};
    addFieldInRow(dialog, filesBbsNameField, "Files.bbs Dateiname", 0, 27, 22);
    addFieldInRow(dialog, secureInboundField, "Secure Inbound-Pfad", 1, 27, 34);
    addFieldInRow(dialog, unsecureInboundField, "Unsecure Inbound-Pfad", 2, 27, 34);
    addFieldInRow(dialog, filesBbsPrefixField, "Prefix", 3, 27, 22);
    addFieldInRow(dialog, filesBbsIndentField, "Führende Leerzeichen", 4, 27, 6);
    addFieldInRow(dialog, descriptionLengthField, "Länge der Filebeschreibung", 5, 27, 6);
    return withOkCancel(std::move(dialog));
}

DialogTemplate tracking()
{
    DialogTemplate dialog{"Konfiguration - Request-Verlauf", 66, 6, {}};
    addFieldInRow(dialog, arrivalDaysField, "Tage bis \"nicht angekommen\"", 0, 29, 7);
    addFieldInRow(dialog, mailerLogField, "Mailer-Log (binkd, leer: keins)", 2, 29, 32);
    return withOkCancel(std::move(dialog));
}

DialogTemplate nodeSettings()
{
    DialogTemplate dialog =
        editableList("Konfiguration - Nodes", "Nodes (Passwort, Update-Requests)", nodeSettingsListBox, 10);
    // As with the auto-requests, two more rows take the dialog from 15 to 17 before OK and Cancel
    // are placed. Row 14 then reads as one sentence: label, field for the hours, and the unit with
    // the meaning of 0.
    dialog.rows += 2;
    dialog.controls.push_back(staticText(noId, "Busy-Flags verwaist nach", 8, 14, 25));
    dialog.controls.push_back(entryField(staleFlagHoursField, 34, 14, 7));
    dialog.controls.push_back(staticText(noId, "Stunden (0: nie)", 42, 14, 20));
    return withOkCancel(std::move(dialog));
}

DialogTemplate nodeSettingEdit()
{
    DialogTemplate dialog{"Node editieren", 56, 7, {}};
    addFieldInRow(dialog, nodeAddressField, "Nodeadresse", 1, 18, 22);
    addFieldInRow(dialog, requestPasswordField, "Request-Passwort", 2, 18, 22);
    // addFieldInRow pushes the label first and the field second, so back() is the password field
    // just added, and ES_UNREADABLE hides what is typed there. The line must follow that call
    // directly; a control added in between would get the style instead.
    dialog.controls.back().style |= ES_UNREADABLE;
    dialog.controls.push_back(checkBox(updateRequestsCheckBox, "~Beantwortet Update-Requests", 2, 4, 40));
    return withOkCancel(std::move(dialog));
}

} // namespace

void registerConfigurationDialogTemplates()
{
    // The builders are local to this source file, so a new dialog can be opened only once it has a
    // line here. Each builder runs once, at registration, and the id must be the one with which
    // the dialog is later opened. The ids 7007 and 7008 are not among those registered here.
    registerDialogTemplate(pathsDialog, paths());
    registerDialogTemplate(fileListsDialog, fileLists());
    registerDialogTemplate(fileListEditDialog, fileListEdit());
    registerDialogTemplate(userDialog, user());
    registerDialogTemplate(packersDialog, packers());
    registerDialogTemplate(packerEditDialog, packerEdit());
    registerDialogTemplate(autoRequestsDialog, autoRequests());
    registerDialogTemplate(autoRequestEditDialog, autoRequestEdit());
    registerDialogTemplate(miscellaneousDialog, miscellaneous());
    registerDialogTemplate(fontDialog, font());
    registerDialogTemplate(requestFlagsDialog, requestFlags());
    registerDialogTemplate(searchDialog, search());
    registerDialogTemplate(requestSearchDialog, requestSearch());
    registerDialogTemplate(filesBbsDialog, filesBbs());
    registerDialogTemplate(trackingDialog, tracking());
    registerDialogTemplate(nodeSettingsDialog, nodeSettings());
    registerDialogTemplate(nodeSettingEditDialog, nodeSettingEdit());
}
