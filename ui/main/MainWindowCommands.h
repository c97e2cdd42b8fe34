#pragma once

#include "platform/pm/PmTypes.h"
#include "ui/WindowCommands.h"

class Configuration;
class MainWindow;

// The commands of menu 5000, its accelerator table and the pop-up menu
// 5005, on the main thread; those the other list windows have alike run
// through runSharedWindowCommand.
class MainWindowCommands {
public:
    explicit MainWindowCommands(MainWindow& window) : window(window) {}

    // Commands it does not know do nothing.
    void run(USHORT id);

private:
    // Commands that may change a saved setting: the settings are published
    // after each.
    static const WindowCommand<MainWindowCommands> settingCommands[];
    static const WindowCommand<MainWindowCommands> commands[];

    void manualRequest();
    void runAutoRequestsNow();
    void autoRequestFromList();
    void openListAtCursor();
    void toggleMarkAtCursor();
    void markAll();
    void unmarkAll();
    void saveConfigurationNow();
    void openRequestWindow();
    void openHistoryWindow();

    // The configuration dialogs, owned by the client window, and what the
    // window does afterwards.
    template <ULONG (*runDialog)(HWND, Configuration&)>
    void configure();
    void configurePaths();
    void configureFileLists();
    void configureNodes();
    void configureTracking();

    // The catalogue (CatalogueCommands.cpp): a list file loaded from disk
    // ("~Liste laden...", F3), and the pop-up menu's "~Ändern", "~Einfügen"
    // and "~Entfernen" on the entry of the row clicked last.
    void loadList();
    void editEntry();
    void insertEntry();
    void removeEntry();

    // "F~ont" (FontChange.cpp): the font dialog on the main window's text; a
    // chosen font is selected in every list window at once, each on its own
    // thread.
    void chooseFont();

    // "~Suchen..." (F7) and "Vorgem. Requests suchen..." (Ctrl+F7)
    // (SearchStart.cpp): the checks, the dialog of the search's settings,
    // the progress dialog, and the search thread started on the marked
    // lists.
    void startTextSearch();
    void startRequestSearch();

    MainWindow& window;
};
