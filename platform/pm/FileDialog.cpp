// The standard file dialog.

#include "platform/pm/FileDialog.h"

#include "platform/dos/Beep.h"
#include "platform/dos/FileSearch.h"
#include "platform/dos/FileSystem.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/DialogRecorder.h"
#include "platform/pm/DialogTemplate.h"
#include "platform/pm/MessageBox.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"
#include "platform/screen/CodePage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// Lets the user pick a file to open or save, or has the answer given without a dialog. WinFileDlg
// notes the request, chooses who answers and writes the outcome back. The real dialog works on a
// Browser on the stack of showFileDialog, which the dialog procedure finds through the window's
// user pointer from WM_INITDLG on. Entering a directory or confirming a pattern changes that
// Browser and refills the lists; confirming a file runs through the checks in accept and closes
// the dialog. The Browser's directory must keep its trailing separator, because names are appended
// to it directly.
constexpr USHORT fileDialogId = 0x0FD0;
constexpr USHORT nameField = 258;
constexpr USHORT directoryText = 259;
constexpr USHORT fileList = 260;
constexpr USHORT directoryList = 261;
constexpr USHORT statusText = 262;

// Built on first use and shared by all threads; the recorder does its own locking.
DialogRecorder<FileDialogResponder, FileDialogRecord>& recorder()
{
    static DialogRecorder<FileDialogResponder, FileDialogRecord> dialogs;
    return dialogs;
}

// What the dialog works on while it is open.
struct Browser {
    // Belongs to the caller. The dialog writes to it only when accept succeeds, so Cancel leaves
    // the file name as it was.
    FILEDLG* request;
    std::string directory; // ends in its separator
    std::string pattern = "*";
};

bool isSeparator(char character)
{
    // The colon counts, so withSeparator leaves "C:" as it is.
    return character == '\\' || character == '/' || character == ':';
}

bool hasWildcard(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

bool isAbsolute(const std::string& path)
{
    // A drive is enough: "C:x" counts as absolute although no separator follows the colon.
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() >= 2 && path[1] == ':');
}

char separatorOf(const std::string& path)
{
    // A slash is chosen only for a path that has one and no backslash: "/tmp" gets "/", while
    // "DATA" and an empty path get a backslash.
    return path.find('/') != std::string::npos && path.find('\\') == std::string::npos ? '/' : '\\';
}

std::string withSeparator(std::string path)
{
    if (path.empty() || !isSeparator(path.back()))
        path += separatorOf(path);
    return path;
}

bool isDirectory(const std::string& path)
{
    FileInfo info;
    // A path that cannot be queried counts as no directory.
    return queryFileInfo(path.c_str(), info) && info.isDirectory;
}

bool isRoot(const std::string& directory)
{
    bool drive = (directory.size() == 2 || directory.size() == 3) && directory[1] == ':';
    return directory == "/" || directory == "\\" || drive;
}

std::string parentOf(const std::string& directory)
{
    if (isRoot(directory))
        return directory;
    // The search starts before the trailing separator, which would otherwise be found itself.
    // "/home/user/" has 11 characters, so it starts at 9, finds the slash at 5 and returns
    // "/home/".
    size_t cut = directory.find_last_of("\\/:", directory.size() - 2);
    return cut == std::string::npos ? directory : directory.substr(0, cut + 1);
}

// Splits the initial full file name into directory, pattern and name.
void start(Browser& browser, std::string& name)
{
    std::string full = browser.request->szFullFile;
    size_t cut = full.find_last_of("\\/:");
    std::string directory = cut == std::string::npos ? "" : full.substr(0, cut + 1);
    name = full.substr(directory.size());
    // A full name that is itself a directory is opened as one, with no name proposed.
    if (!name.empty() && isDirectory(full)) {
        directory = withSeparator(full);
        name.clear();
    }
    // Comes after the directory test, so that one relative path, with or without a directory part,
    // is completed here from the current directory.
    if (!isAbsolute(directory))
        directory = withSeparator(std::filesystem::current_path().string()) + directory;
    browser.directory = directory;
    // "C:\DATA\*.TXT" gives the directory "C:\DATA\", the pattern "*.TXT" and an empty name;
    // without a wildcard the pattern stays "*".
    if (hasWildcard(name)) {
        browser.pattern = name;
        name.clear();
    }
}

bool lessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts are needed because tolower is undefined for negative values, which characters
        // above 127 can be.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Returns the sorted names of either the directories or the files that match. A search that fails
// at the start gives an empty list.
std::vector<std::string> namesIn(const std::string& searchPath, bool directories)
{
    std::vector<std::string> names;
    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    // Hidden and system entries are not asked for, so they stay out of both lists.
    ULONG attributes = directories ? FILE_DIRECTORY : FILE_NORMAL | FILE_READONLY | FILE_ARCHIVED;
    for (APIRET rc = DosFindFirst(searchPath.c_str(), &search, attributes, &found, sizeof found, &count, FIL_STANDARD);
         rc == NO_ERROR; rc = DosFindNext(search, &found, sizeof found, &count)) {
        bool isDirectoryEntry = found.attrFile & FILE_DIRECTORY;
        std::string name = found.achName;
        // FILE_DIRECTORY lets directories in but does not keep plain files out, hence the check of
        // each entry.
        if (isDirectoryEntry == directories && name != "." && name != "..")
            names.push_back(name);
    }
    DosFindClose(search);
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

void fillList(HWND dialog, USHORT id, const std::vector<std::string>& names)
{
    WinSendDlgItemMsg(dialog, id, LM_DELETEALL, 0, 0);
    // Appending at the end keeps the order of `names`, with ".." on top.
    for (const std::string& name : names)
        WinSendDlgItemMsg(dialog, id, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)), MPFROMP(name.c_str()));
}

void showDirectory(HWND dialog, Browser& browser)
{
    // Directories are listed with "*" and not with the pattern, so that "*.TXT" does not hide the
    // way into them.
    std::vector<std::string> directories = namesIn(browser.directory + "*", true);
    if (!isRoot(browser.directory))
        directories.insert(directories.begin(), "..");
    fillList(dialog, directoryList, directories);
    fillList(dialog, fileList, namesIn(browser.directory + browser.pattern, false));
    WinSetDlgItemText(dialog, directoryText, (browser.directory + browser.pattern).c_str());
    // Clears the reason left by an earlier refusal.
    WinSetDlgItemText(dialog, statusText, "");
}

void enterDirectory(HWND dialog, Browser& browser, const std::string& name)
{
    // The pattern is kept from one directory to the next. An empty name only lists the same
    // directory again.
    browser.directory = name == ".." ? parentOf(browser.directory) : withSeparator(browser.directory + name);
    showDirectory(dialog, browser);
}

std::string selectedItem(HWND dialog, USHORT list)
{
    auto index = SHORT(SHORT1FROMMR(WinSendDlgItemMsg(dialog, list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    // Stays empty when nothing is selected.
    char item[CCHMAXPATHCOMP] = "";
    if (index != LIT_NONE)
        WinSendDlgItemMsg(dialog, list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(index), sizeof item), MPFROMP(item));
    return item;
}

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Shows the reason and leaves the dialog open for another try.
void refuse(HWND dialog, const char* why)
{
    std::string text = utf8ToCp437(why);
    WinSetDlgItemText(dialog, statusText, text.c_str());
    DosBeep(440, 100);
}

// A save-as onto a file that is there replaces it only when the user says
// so; No goes back to the dialog.
bool allowedToReplace(HWND dialog, const FILEDLG& request, const std::string& path)
{
    // Only the literals are converted to the code page; the path goes in as it stands.
    std::string text = utf8ToCp437("Die Datei \"") + path + utf8ToCp437("\" existiert bereits.\n \nSoll sie ersetzt werden?");
    const char* caption = request.pszTitle ? request.pszTitle : "Datei";
    return WinMessageBox(HWND_DESKTOP, dialog, text.c_str(), caption, 0, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE) ==
           MBID_YES;
}

// OK: a pattern filters the files, a directory is entered, a file ends
// the dialog; a file that is there is replaced only when the user agrees.
void accept(HWND dialog, Browser& browser)
{
    char typed[CCHMAXPATH];
    WinQueryDlgItemText(dialog, nameField, sizeof typed, typed);
    std::string name = trimmed(typed);
    if (name.empty())
        return refuse(dialog, "Bitte einen Dateinamen angeben.");
    std::string path = isAbsolute(name) ? name : browser.directory + name;
    // A separator is always found: an absolute name contains one, and any other follows the
    // directory.
    size_t cut = path.find_last_of("\\/:");
    // Only the last part may hold a pattern. "SUB\*.C" typed in "C:\" moves to "C:\SUB\" and lists
    // "*.C".
    if (hasWildcard(path.substr(cut + 1))) {
        browser.directory = path.substr(0, cut + 1);
        browser.pattern = path.substr(cut + 1);
        WinSetDlgItemText(dialog, nameField, "");
        return showDirectory(dialog, browser);
    }
    // Tested before the file checks, since a directory would otherwise pass as an existing file.
    if (isDirectory(path)) {
        browser.directory = withSeparator(path);
        WinSetDlgItemText(dialog, nameField, "");
        return showDirectory(dialog, browser);
    }
    FileInfo info;
    const bool exists = queryFileInfo(path.c_str(), info);
    if ((browser.request->fl & FDS_OPEN_DIALOG) && !exists)
        return refuse(dialog, "Die Datei existiert nicht.");
    // Protects the strcpy below: the typed part fits, but with the directory in front it may not.
    // Standing before the question about replacing, it also spares the user a question about a
    // path that would be refused.
    if (path.size() >= CCHMAXPATH)
        return refuse(dialog, "Der Pfad ist zu lang.");
    if (!(browser.request->fl & FDS_OPEN_DIALOG) && exists && !allowedToReplace(dialog, *browser.request, path))
        return;
    std::strcpy(browser.request->szFullFile, path.c_str());
    WinDismissDlg(dialog, DID_OK);
}

void initialise(HWND dialog, Browser& browser)
{
    // Stored first, because filling the controls can already send WM_CONTROL, which needs it.
    WinSetWindowPtr(dialog, QWL_USER, &browser);
    if (browser.request->pszTitle)
        WinSetWindowText(dialog, browser.request->pszTitle);
    if (browser.request->pszOKButton)
        WinSetDlgItemText(dialog, DID_OK, browser.request->pszOKButton);
    // Saving is whatever is not opening. The file list is then disabled, though still filled,
    // unless the caller enables it.
    bool saveAs = !(browser.request->fl & FDS_OPEN_DIALOG);
    if (saveAs && !(browser.request->fl & FDS_ENABLEFILELB))
        WinEnableControl(dialog, fileList, FALSE);
    std::string name;
    start(browser, name);
    // Has to come before the text, which the field cuts to the limit in force. One less than
    // CCHMAXPATH leaves room for the terminating zero when accept reads the name.
    WinSendDlgItemMsg(dialog, nameField, EM_SETTEXTLIMIT, MPFROMSHORT(CCHMAXPATH - 1), 0);
    WinSetDlgItemText(dialog, nameField, name.c_str());
    // The field clamps the end to the text, so the whole name is selected and typing replaces it.
    WinSendDlgItemMsg(dialog, nameField, EM_SETSEL, MPFROM2SHORT(0, CCHMAXPATH), 0);
    showDirectory(dialog, browser);
}

// Selecting a file copies its name into the name field, and that field is what accept reads.
// Selecting a directory does nothing until it is entered.
void control(HWND dialog, Browser& browser, USHORT id, USHORT code)
{
    if (id == fileList && code == LN_SELECT)
        WinSetDlgItemText(dialog, nameField, selectedItem(dialog, fileList).c_str());
    else if (id == fileList && code == LN_ENTER)
        accept(dialog, browser);
    else if (id == directoryList && code == LN_ENTER)
        enterDirectory(dialog, browser, selectedItem(dialog, directoryList));
}

MRESULT fileDialogProcedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    // Null for messages that come before WM_INITDLG, hence the tests below.
    auto* browser = static_cast<Browser*>(WinQueryWindowPtr(dialog, QWL_USER));
    switch (message) {
    case WM_INITDLG:
        initialise(dialog, *static_cast<Browser*>(PVOIDFROMMP(mp2)));
        return FALSE;
    case WM_CONTROL:
        if (browser)
            control(dialog, *browser, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    // Not left to WinDefDlgProc, which would dismiss the dialog on OK without the checks in
    // accept. Escape arrives here too, posted as DID_CANCEL.
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK && browser)
            accept(dialog, *browser);
        else
            WinDismissDlg(dialog, DID_CANCEL);
        return 0;
    default:
        return WinDefDlgProc(dialog, message, mp1, mp2);
    }
}

// The order is the order of Tab, and a label's mnemonic leads to the next control that can take
// the focus, so each such label must stand right before its field or list.
DialogTemplate fileDialogLayout()
{
    return DialogTemplate{
        "Datei",
        66,
        17,
        {staticText(0xFFFF, "Datei~name:", 1, 0, 20),
         entryField(nameField, 1, 1, 64),
         staticText(0xFFFF, "Verzeichnis:", 1, 2, 12),
         staticText(directoryText, "", 14, 2, 51),
         staticText(0xFFFF, "~Dateien:", 1, 4, 31),
         listBox(fileList, 1, 5, 31, 10),
         staticText(0xFFFF, "~Verzeichnisse:", 34, 4, 31),
         listBox(directoryList, 34, 5, 31, 10),
         staticText(statusText, "", 1, 15, 64),
         pushButton(DID_OK, "OK", 20, 16, 12, true),
         pushButton(DID_CANCEL, "Abbrechen", 34, 16, 12)}};
}

ULONG showFileDialog(HWND parent, HWND owner, FILEDLG& request)
{
    // May live on the stack because the call below returns only when the dialog has been answered.
    Browser browser{&request, {}, "*"};
    return runDialogTemplate(parent, owner, fileDialogProcedure, fileDialogLayout(), fileDialogId,
                             &browser);
}

} // namespace

HWND WinFileDlg(HWND parent, HWND owner, FILEDLG* request)
{
    if (!request)
        return NULLHANDLE;
    // Taken before anyone answers, so it keeps the file name as it was asked for.
    FileDialogRecord record{parent, owner, request->fl, request->pszTitle ? request->pszTitle : "",
                            request->pszOKButton ? request->pszOKButton : "", request->szFullFile, {}, DID_CANCEL};
    // A copy, so the responder runs without holding the recorder's lock and may use the recorder
    // itself.
    FileDialogResponder responder = recorder().responder();
    request->lSRC = 0;
    ULONG answer;
    // The order matters: a thread nobody answers gets Cancel even if a responder is set, and a
    // real dialog needs both a desktop and a message queue.
    if (nobodyAnswersThisThread())
        answer = DID_CANCEL;
    else if (responder)
        answer = responder(*request);
    else if (currentDesktop() && pmThread().queue)
        answer = showFileDialog(parent, owner, *request);
    else
        answer = DID_ERROR;
    // A dialog that could not be shown is not recorded, and the null handle tells it apart from
    // Cancel.
    if (answer == DID_ERROR) {
        request->lSRC = 1;
        request->lReturn = DID_CANCEL;
        return NULLHANDLE;
    }
    // A responder may have filled the whole array, and the record below reads it as a string.
    request->szFullFile[CCHMAXPATH - 1] = '\0';
    // Any answer other than DID_OK counts as Cancel. The handle returned is the same for both, so
    // callers must look at lReturn.
    request->lReturn = answer == DID_OK ? DID_OK : DID_CANCEL;
    record.result = request->lReturn;
    record.chosenFile = request->lReturn == DID_OK ? request->szFullFile : "";
    recorder().add(record);
    return fileDialogId;
}

void setFileDialogResponder(FileDialogResponder responder)
{
    recorder().setResponder(std::move(responder));
}

std::vector<FileDialogRecord> recordedFileDialogs()
{
    return recorder().records();
}

void clearRecordedFileDialogs()
{
    // Drops the records only; the responder stays set.
    recorder().clear();
}
