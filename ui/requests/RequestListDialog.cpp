/*
 * Asks for the path of a request list to save or load, using the system's file dialog with texts
 * chosen by the kind of request.
 */
#include "ui/requests/RequestListDialog.h"

#include "base/TextField.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/FileDialog.h"
#include "platform/screen/CodePage.h"
#include "requests/RequestList.h"

namespace {

struct DialogText {
    ULONG flags;
    const char* title;
    const char* okButton;
};

DialogText textOf(RequestListDialog kind)
{
    switch (kind) {
    case RequestListDialog::SaveAll:
        return {FDS_SAVEAS_DIALOG, "Gesamte Request-Liste speichern unter...", "Speichern"};
    case RequestListDialog::SaveMarked:
        return {FDS_SAVEAS_DIALOG, "Markierte Requests speichern unter...", "Speichern"};
    case RequestListDialog::Load:
        break;
    }
    // Load leaves the switch and ends here, so every path returns a value.
    return {FDS_OPEN_DIALOG, "Request-Liste laden (anfügen)...", "Laden"};
}

} // namespace

bool askRequestListPath(RequestListDialog kind, const Configuration& config, HWND owner, std::string& path)
{
    const DialogText text = textOf(kind);
    // The title can hold an umlaut and is converted; the buttons are plain ASCII. The string must
    // live until the dialog returns, as only its pointer is passed.
    const std::string title = utf8ToCp437(text.title);
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_CENTER | FDS_ENABLEFILELB | text.flags;
    dialog.pszTitle = title.c_str();
    dialog.pszOKButton = text.okButton;
    copyField(dialog.szFullFile, defaultRequestListPath(config).c_str());
    // A failed dialog and a cancel look alike to the caller, and path keeps its old value.
    if (!WinFileDlg(HWND_DESKTOP, owner, &dialog) || dialog.lReturn != DID_OK)
        return false;
    path = dialog.szFullFile;
    return true;
}
