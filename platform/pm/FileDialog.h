#pragma once

#include "platform/pm/PmTypes.h"

#include <functional>
#include <string>
#include <vector>

// The standard open and save-as dialog: a name field, the directory, its
// files and subdirectories, OK and Cancel. Paths are OS/2 paths or POSIX
// paths (see platform/dos/HostPath.h); the chosen path keeps the notation
// of the directory it was chosen in.

inline constexpr ULONG CCHMAXPATH = 260;

inline constexpr ULONG FDS_CENTER = 0x00000001;
inline constexpr ULONG FDS_ENABLEFILELB = 0x00000020;
inline constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
inline constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;

// Fields the caller leaves unused are 0. szFullFile is the initial full
// file name: a directory (ending in a separator), a file in a directory, or
// a name pattern with * and ?. After DID_OK it holds the chosen path.
struct FILEDLG {
    ULONG cbSize;
    ULONG fl;               // FDS_*
    ULONG lReturn;          // DID_OK or DID_CANCEL
    LONG lSRC;              // 0, or why the dialog could not be shown
    const char* pszTitle;   // code page 437
    const char* pszOKButton;
    char szFullFile[CCHMAXPATH];
};

// Runs the dialog modally; returns a nonzero handle once it has ended (the
// answer is in lReturn), NULLHANDLE when it could not be shown. Once nobody
// can answer (Win.h) it ends at once with DID_CANCEL.
HWND WinFileDlg(HWND parent, HWND owner, FILEDLG* dialog);

// Every file dialog is recorded, so tests can see what the user was asked.
struct FileDialogRecord {
    HWND parent;
    HWND owner;
    ULONG flags;
    std::string title;
    std::string okButton;
    std::string initialFile;
    std::string chosenFile;
    ULONG result;
};

// Answers file dialogs in place of a user: returns DID_OK or DID_CANCEL and
// may write szFullFile.
using FileDialogResponder = std::function<ULONG(FILEDLG& dialog)>;
void setFileDialogResponder(FileDialogResponder responder);

std::vector<FileDialogRecord> recordedFileDialogs();
void clearRecordedFileDialogs();
