#pragma once

#include "ui/RowListWindow.h"
#include "ui/WindowCommands.h"

#include <cstdint>
#include <string>
#include <vector>

class Application;
struct HistoryRow;

// The window "Request-Verlauf": the history of written requests, one record
// a row, as the request window shows the pending ones. The rows are read
// from the history when the window opens and again when the watch (or
// another writer) changed the history (WMU_HISTORY_CHANGED), keeping the
// cursor on its record.
class HistoryWindow : public RowListWindow<HistoryRow> {
public:
    explicit HistoryWindow(Application& application);

    // The operations of the keys, the mouse and the menu, on the window's
    // own thread.
    void toggleMark(uint32_t row) override;
    void markAll(bool marked) override;
    void showLine();
    void requestAgain();
    void removeCursorEntry();
    void removeMarkedEntries();
    // Reads the history again; the rows of records that went go, new ones
    // come at the end, the others are brought up to date.
    void reload();

private:
    static const WindowCommand<HistoryWindow> commands[];

    void opening() override;
    void closing() override;
    void listChanged() override;
    void onCommand(USHORT command) override;
    std::string rowText(const HistoryRow& row) const override;
    LONG rowColour(const HistoryRow& row) const override;
    std::string statusText() const override;
    void cursorMoved() override;
    void removeClicked(HistoryRow& row) override;

    void showRequestWindow();

    // Takes the records of `ids` out of the history file and their rows
    // out of the window.
    void removeRecords(const std::vector<std::string>& ids);
    // A word about what a command did, in the status line until the
    // cursor moves.
    void tellInStatus(const std::string& note);

    // On the window's thread.
    std::string note;
};
