/*
 * Drives a list view through keys, mouse buttons, scroll bar messages and window commands, and
 * checks what the user would see: text, colours, cursor row, slider positions, menus and message
 * boxes. A test writes its list, opens a view on it, sends input and then compares screen cells or
 * the application's pending requests. The view runs on a thread of its own, so posted messages are
 * followed by settle() before anything is read. Later tests add a second view, a foreign thread or
 * a main window to check how a view works together with the rest of the application.
 */
#include "platform/pm/MenuTemplate.h"
#include "resources/CommandIds.h"
#include "requests/RequestEntry.h"
#include "resources/menus/MenuIds.h"
#include "ui/TextWindow.h"
#include "ui/WindowMessages.h"
#include "support/WindowTasks.h"

#include "ViewFixture.h"

#include <filesystem>
#include <vector>

namespace {

// Four lines, so text rows 0 to 3. Rows 1 and 3 begin with a file name, row 2 continues a
// description. Tests rely on these rows and on the byte offsets: the first line is 12 characters
// and CR LF, which puts FILES.ZIP at offset 14.
const char listText[] = "Neue Dateien\r\n"
                        "FILES.ZIP   1000  Die Liste\r\n"
                        "                  zweite Zeile\r\n"
                        "TOOLS.ARJ   2000  Werkzeuge\r\n";

class FileListViewTest : public ViewFixture {
protected:
    // A mouse message to the view's client on a text row, as the window
    // layer delivers it.
    void mouse(FileListView* view, ULONG message, int textRow)
    {
        SWP client{};
        WinQueryWindowPos(view->client, &client);
        // Presentation Manager counts y upwards from the lower edge, so the row is taken off the
        // client's height. A row is 10 units high, 10 units lie above row 0, and the last 5 aim at
        // the middle of the row: with a height of 250, row 3 gives 250 - 10 - 30 - 5 = 205.
        const LONG y = client.cy - 10 - textRow * 10 - 5;
        WinPostMsg(view->client, message, MPFROM2SHORT(20, USHORT(y)), 0);
        settle();
    }

    // The position travels in the low word of the second parameter and the code in the high word.
    // Codes such as SB_LINEDOWN need no position and take the default 0.
    void scrollBar(FileListView* view, ULONG message, USHORT code, USHORT position = 0)
    {
        publish();
        WinPostMsg(view->client, message, 0, MPFROM2SHORT(position, code));
        settle();
    }

    static USHORT sliderPosition(FileListView* view, USHORT bar)
    {
        // Asks the control itself, so a test sees whether the view has really moved the thumb and
        // not just its own cursor.
        return USHORT(WinSendMsg(WinWindowFromID(view->frame, bar), SBM_QUERYPOS, 0, 0));
    }

    static bool menuHasItem(HWND frame, ULONG id)
    {
        // TRUE makes the menu search its submenus as well; without it an item inside a pull-down
        // would not be found. The result is zero when no item has the id.
        MENUITEM item{};
        return WinSendMsg(WinWindowFromID(frame, FID_MENU), MM_QUERYITEM, MPFROM2SHORT(USHORT(id), TRUE),
                          MPFROMP(&item)) != 0;
    }
};

TEST_F(FileListViewTest, ShowsTheListWithEntryNamesInDarkGreenAndTheCursorRowCyan)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    // Address and description columns, cut to 50 characters.
    EXPECT_STREQ(view->title, "2:240/5              Eine Box                     ");
    EXPECT_EQ(row(0), "Neue Dateien" + std::string(68, ' '));
    EXPECT_EQ(cursorRow(), 0);
    ASSERT_EQ(rowOf("FILES.ZIP   1000  Die Liste"), 1);
    // FILES.ZIP fills columns 0 to 8 and its size starts at column 12, after three blanks. Both
    // ends of the name have to be green and the size in the default colour, so the colour stops
    // with the name.
    EXPECT_EQ(cell(0, 1).foreground, deviceColour(CLR_DARKGREEN, false));
    EXPECT_EQ(cell(8, 1).foreground, deviceColour(CLR_DARKGREEN, false));
    EXPECT_EQ(cell(12, 1).foreground, deviceColour(CLR_DEFAULT, false));
    EXPECT_EQ(cell(0, 1).background, deviceColour(CLR_WHITE, true));
    EXPECT_EQ(rowOf("zweite Zeile"), 2);
    EXPECT_EQ(cell(18, 2).foreground, deviceColour(CLR_DEFAULT, false));
}

TEST_F(FileListViewTest, AListThatCannotBeOpenedOrUnpackedLeavesNoWindowAndNoFile)
{
    struct Case {
        const char* name;
        const char* file; // written when not null
        const char* box;
    };
    // The second file begins with the signature of a zip entry but holds no archive, so it can be
    // opened and the failure has to come from the unpacking, with its own message.
    const Case cases[] = {
        {"missing", nullptr, "Datei Fehler...|Die Datei \"%s\" existiert nicht!"},
        {"not a zip inside", "PK\x03\x04 this is no archive at all", "Datei Fehler...|Fehler bei Entpacken des Archivs \"%s\"!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecordedMessageBoxes();
        // Each case starts with an empty directory, so the listing below shows just what this case
        // left behind.
        std::filesystem::remove_all(directory.path);
        std::filesystem::create_directories(directory.path);
        if (c.file)
            directory.write("LIST.ZIP", c.file);
        EXPECT_EQ(openView(listDef("LIST.ZIP")), nullptr);
        const std::string path = directory.path.string() + "/LIST.ZIP";
        char expected[512];
        std::snprintf(expected, sizeof expected, c.box, path.c_str());
        EXPECT_EQ(boxes(), std::vector<std::string>{expected});
        EXPECT_EQ(openViewCount(*application), 0u);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(directory.path))
            left.push_back(entry.path().filename().string());
        // The archive itself has to stay. Any further name would be a leftover of the failed
        // unpacking.
        EXPECT_EQ(left, c.file ? std::vector<std::string>{"LIST.ZIP"} : std::vector<std::string>{});
    }
}

TEST_F(FileListViewTest, AnEmptyListIsAnEmptyViewThatIgnoresEveryMove)
{
    FileListView* view = openList("");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(boxes().empty());
    // With no line to stand on, neither the moves nor the keys and letters that act on a line may
    // request something, open a box or draw a cursor. cursorRow() gives -1 when no row shows the
    // cursor.
    for (Key key : {Key::Down, Key::End, Key::PageDown, Key::Home, Key::Up, Key::Enter, Key::Insert, Key::Delete})
        press(key);
    type('b');
    type('e');
    type('c');
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(cursorRow(), -1);
    EXPECT_EQ(application->pendingRequests.count(), 0u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FileListViewTest, ListsWithNulBytesLongLinesAndNoLastLineEndAreShownWhole)
{
    // The length 16 is given because a string built from a plain literal would end at the NUL
    // byte. It counts 12 characters before the NUL, the NUL, the b, and CR LF. The last line has
    // no line end on purpose.
    std::string text = std::string("NUL.ZIP 10 a\0b\r\n", 16) + std::string(100000, 'L') + "\r\n" + "LAST.ZIP 5 ohne Zeilenende";
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(row(0).substr(0, 16), "NUL.ZIP 10 a b  ");
    // A window holds no more than the line before the long one; the long
    // line comes in pieces of one window each.
    EXPECT_EQ(row(1), std::string(80, ' '));
    // Row 1 is blank and still not the end of the list: Down has to load the next window, which
    // begins with the first piece of the long line, and the cursor lands on row 0 again.
    press(Key::Down);
    EXPECT_EQ(row(0), std::string(80, 'L'));
    EXPECT_EQ(cursorRow(), 0);
    press(Key::Down);
    EXPECT_EQ(row(0), std::string(80, 'L'));
    // The rest of the long line now fits together with the line after it, so the next Down moves
    // the cursor within the page. The Down after that finds no further line and leaves it on row
    // 1.
    EXPECT_EQ(row(1).substr(0, 26), "LAST.ZIP 5 ohne Zeilenende");
    press(Key::Down);
    EXPECT_EQ(cursorRow(), 1);
    press(Key::Down);
    EXPECT_EQ(cursorRow(), 1);
    press(Key::Home);
    EXPECT_EQ(row(0).substr(0, 7), "NUL.ZIP");
    press(Key::End);
    EXPECT_EQ(row(cursorRow()).substr(0, 8), "LAST.ZIP");
}

TEST_F(FileListViewTest, KeysMoveTheCursorAndThePageAcrossTheWholeList)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Key, uint8_t>> keys;
        const char* topLine;
        int cursor;
    };
    const std::pair<Key, uint8_t> down{Key::Down, NoModifier}, up{Key::Up, NoModifier};
    // 24 presses bring the cursor from row 0 to row 24, the last of a 25 row page. The 25th has to
    // scroll by one line.
    std::vector<std::pair<Key, uint8_t>> pastThePage(25, down);
    std::vector<std::pair<Key, uint8_t>> endAndAbove{{Key::End, NoModifier}};
    endAndAbove.insert(endAndAbove.end(), 25, up);
    const Case cases[] = {
        {"Down", {down}, "LINE000000", 1},
        {"Down past the last row scrolls", pastThePage, "LINE000001", 24},
        {"Page Down twice", {{Key::PageDown, NoModifier}, {Key::PageDown, NoModifier}}, "LINE000025", 24},
        {"End", {{Key::End, NoModifier}}, "LINE005975", 24},
        {"End twice", {{Key::End, NoModifier}, {Key::End, NoModifier}}, "LINE005975", 24},
        {"Up past the top of the last page", endAndAbove, "LINE005974", 0},
        {"End, Page Up twice", {{Key::End, NoModifier}, {Key::PageUp, NoModifier}, {Key::PageUp, NoModifier}},
         "LINE005950", 0},
        {"End, Home", {{Key::End, NoModifier}, {Key::Home, NoModifier}}, "LINE000000", 0},
        {"Up at the start", {up}, "LINE000000", 0},
        {"Page Up at the start", {{Key::PageUp, NoModifier}}, "LINE000000", 0},
    };
    FileListView* view = openList(numberedLines(6000));
    ASSERT_NE(view, nullptr);
    setRows(view, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view, so each has to begin at the first line with the cursor on row
        // 0, wherever the case before it ended.
        press(Key::Home);
        press(Key::Home);
        for (const auto& [key, modifiers] : c.keys)
            press(key, modifiers);
        EXPECT_EQ(row(0).substr(0, 10), c.topLine);
        EXPECT_EQ(cursorRow(), c.cursor);
    }
}

TEST_F(FileListViewTest, LeftAndRightShiftTheColumnsByTen)
{
    FileListView* view = openList(numberedLines(30));
    ASSERT_NE(view, nullptr);
    press(Key::Right);
    // The ten characters of LINE000000 have moved out to the left. Of the two Lefts that follow,
    // one undoes the shift and the other must stop at column 0.
    EXPECT_EQ(row(0).substr(0, 10), " Zeile    ");
    press(Key::Left);
    press(Key::Left);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
    EXPECT_EQ(sliderPosition(view, FID_HORZSCROLL), 0);
    // The slider has a scale of its own: position 50 stands for column 256, and the bar has to
    // report 50 again, not the column.
    scrollBar(view, WM_HSCROLL, SB_SLIDERPOSITION, 50);
    EXPECT_EQ(view->cursor.column(), 256u);
    EXPECT_EQ(sliderPosition(view, FID_HORZSCROLL), 50);
    // Beyond the end of every line nothing is drawn, not even the cursor.
    EXPECT_EQ(cursorRow(), -1);
}

TEST_F(FileListViewTest, TheVerticalSliderJumpsAndFollowsEveryMove)
{
    FileListView* view = openList(numberedLines(6000));
    ASSERT_NE(view, nullptr);
    setRows(view, 25);
    scrollBar(view, WM_VSCROLL, SB_SLIDERPOSITION, 10000);
    EXPECT_EQ(row(0).substr(0, 10), "LINE005975");
    EXPECT_EQ(row(cursorRow()).substr(0, 10), "LINE005999");
    // The thumb takes its share of the range.
    EXPECT_EQ(sliderPosition(view, FID_VERTSCROLL), 10000 - view->cursor.thumbSize(25));
    scrollBar(view, WM_VSCROLL, SB_SLIDERPOSITION, 5000);
    EXPECT_EQ(row(0).substr(0, 10), "LINE003000");
    EXPECT_EQ(sliderPosition(view, FID_VERTSCROLL), 5000);
    // Dragging moves the page only with scroll tracking on.
    scrollBar(view, WM_VSCROLL, SB_SLIDERTRACK, 0);
    EXPECT_EQ(row(0).substr(0, 10), "LINE003000");
    application->config.scrollTracking = 1;
    scrollBar(view, WM_VSCROLL, SB_SLIDERTRACK, 0);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
    // Puts the cursor back on row 0, so that a line down gives row 1 and a page down then goes to
    // the last row, 24, without turning the page.
    press(Key::Home);
    scrollBar(view, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(cursorRow(), 1);
    scrollBar(view, WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(cursorRow(), 24);
}

TEST_F(FileListViewTest, AListSmallerThanAPageShowsItsFirstLineAfterEveryResize)
{
    FileListView* view = openList(numberedLines(10));
    ASSERT_NE(view, nullptr);
    // Kept to restore the full height later, at which all ten lines fit.
    const uint32_t rows = view->textWindow->rows;
    // Three rows: End shows the last three lines.
    setRows(view, 3);
    press(Key::End);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000007");
    scrollBar(view, WM_VSCROLL, SB_SLIDERPOSITION, 0);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
    press(Key::End);
    setRows(view, rows);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
    EXPECT_EQ(row(cursorRow()).substr(0, 10), "LINE000002");
    // The whole list is in view: the slider does nothing.
    scrollBar(view, WM_VSCROLL, SB_SLIDERPOSITION, 10000);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
}

TEST_F(FileListViewTest, AClickPutsTheCursorOnALineAndDoubleClicksRequestAndDiscard)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    mouse(view, WM_BUTTON1DOWN, 3);
    EXPECT_EQ(cursorRow(), 3);
    mouse(view, WM_BUTTON1DOWN, 10);
    EXPECT_EQ(cursorRow(), 3) << "no line on row 10";
    // The double click is posted without a button-down before it, while the cursor is on row 3.
    // The request must therefore be for the line under the mouse, row 1, and the cursor must stay
    // where it is.
    mouse(view, WM_BUTTON1DBLCLK, 1);
    EXPECT_EQ(application->pendingRequests.count(), 1u);
    EXPECT_EQ(cell(0, 1).foreground, deviceColour(CLR_PINK, false));
    EXPECT_EQ(cursorRow(), 3) << "a double click does not move on";
    mouse(view, WM_BUTTON2DBLCLK, 1);
    EXPECT_EQ(application->pendingRequests.count(), 0u);
    EXPECT_EQ(cell(0, 1).foreground, deviceColour(CLR_DARKGREEN, false));
}

TEST_F(FileListViewTest, DigitsActivateTheViewAtTheirPositionAndWindowMenusListTheOthers)
{
    FileListView* first = openList(listText);
    ASSERT_NE(first, nullptr);
    directory.write("OTHER.TXT", listText);
    auto made = std::make_unique<FileListView>(*application, listDef("OTHER.TXT", "2:240/6"));
    // Taken before the view is handed over. Moving the unique_ptr passes on ownership but leaves
    // the object in place, so the pointer stays good while the view is open.
    FileListView* second = made.get();
    const TID secondThread = application->openViews.start(std::move(made));
    // The new view starts on its own thread. Its flag is read under the lock of the open views,
    // and only once both views are counted.
    ASSERT_TRUE(eventually([&] {
        std::lock_guard<std::mutex> hold(application->openViews.lock);
        return application->openViews.count() == 2 && !second->initializing;
    }));
    settle();
    // A menu item's id is firstViewCommand plus the thread id of the view it leads to. A view
    // lists the others and leaves itself out.
    EXPECT_TRUE(menuHasItem(first->frame, firstViewCommand + secondThread));
    EXPECT_TRUE(menuHasItem(second->frame, firstViewCommand + first->threadId));
    EXPECT_FALSE(menuHasItem(first->frame, firstViewCommand + first->threadId));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), second->frame);

    // Digits count from 0 in the order in which the views were opened. With two views, 3 names no
    // position, so the active window has to stay the same.
    type('0');
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), first->frame);
    type('3');
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), first->frame);
    WinPostMsg(first->client, WM_COMMAND, MPFROMSHORT(USHORT(firstViewCommand + secondThread)), 0);
    settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), second->frame);

    WinPostMsg(second->client, WM_CLOSE, 0, 0);
    // The thread has to be finished before the menu is looked at, as the item goes away with the
    // closing view.
    ASSERT_TRUE(waitForThread(secondThread));
    settle();
    EXPECT_FALSE(menuHasItem(first->frame, firstViewCommand + secondThread));
}

TEST_F(FileListViewTest, TheRequestWindowShowsALineOnTopWithTheCursorOnItAndActivatesTheView)
{
    FileListView* view = openList(numberedLines(6000));
    ASSERT_NE(view, nullptr);
    // Moves the cursor off row 0 first, so that finding it there afterwards proves that the
    // message has moved it. With no window active either, the activation is seen to come from the
    // message too.
    press(Key::Down);
    press(Key::Down);
    WinSetActiveWindow(HWND_DESKTOP, NULLHANDLE);
    WinPostMsg(view->client, WMU_SHOW_OFFSET, MPFROMLONG(42 * 4000), 0);
    settle();
    EXPECT_EQ(row(0).substr(0, 10), "LINE004000");
    EXPECT_EQ(cursorRow(), 0) << "the cursor is not on the line shown";
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), view->frame);
}

TEST_F(FileListViewTest, AMarkTakenAwayByAnotherThreadTurnsTheNameGreenAndClosingDetachesTheRest)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    const uint32_t offsets[] = {uint32_t(std::string(listText).find("FILES.ZIP")),
                                uint32_t(std::string(listText).find("TOOLS.ARJ"))};
    RequestEntry* requests[2];
    // Builds by hand what two marked lines would leave: a pending entry that names this view as
    // its owner, and a mark at the line's offset with the same id. This is done on the view's own
    // thread and under the lock of the requests, as both are shared with running threads.
    onViewThread(*view, [&] {
        PendingRequests::Lock hold(application->pendingRequests);
        for (int i = 0; i < 2; ++i) {
            requests[i] = new RequestEntry("2:240/5", i ? "TOOLS.ARJ" : "FILES.ZIP", "", 1, view->id);
            application->pendingRequests.entries().append(requests[i]);
            view->marks.add(offsets[i], requests[i]->id);
        }
    });
    // The marks were added without a key press, so the view has to be told to draw the names
    // again.
    WinInvalidateRect(view->client, nullptr, FALSE);
    settle();
    EXPECT_EQ(cell(0, 1).foreground, deviceColour(CLR_PINK, false));
    EXPECT_EQ(cell(0, 3).foreground, deviceColour(CLR_PINK, false));

    // The id is copied into the thread's function, so the thread does not read the entry, which is
    // gone once it is discarded. Joining before settle() makes sure that the discard is done
    // before the view is given time to react.
    std::thread other([&, id = requests[0]->id] { application->requestWindow->discardRequest(id); });
    other.join();
    settle();
    EXPECT_EQ(cell(0, 1).foreground, deviceColour(CLR_DARKGREEN, false));
    EXPECT_EQ(cell(0, 3).foreground, deviceColour(CLR_PINK, false));

    closeEverything();
    EXPECT_EQ(openViewCount(*application), 0u);
    // Closing a view keeps its request but clears the owner, so that no entry refers to a view
    // that no longer exists. The pointer can still be read because this entry has stayed in the
    // list.
    EXPECT_EQ(requests[1]->ownerView, 0u);
    EXPECT_EQ(application->pendingRequests.count(), 1u);
}

TEST_F(FileListViewTest, TheListMenuShowsTheKeysThatWorkInATerminal)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    type('l', Alt);
    const std::vector<std::string> items{"Manueller Request", "Request vormerken", "Request verwerfen",
                                         "Request speichern", "Filebeschreibung speichern",
                                         "Filebeschreibungen mark. Requests speichern"};
    const std::vector<std::string> keys{"F4", "ENTER/2xLMT", "ENTF/2xRMT", "EINF", "STRG+F", "STRG+D"};
    const int first = rowOf(items[0]);
    ASSERT_GE(first, 0);
    // The menu is drawn over the text rows, so it is read like them. Item i is expected i rows
    // below the first one, with the key of the same index on the same row.
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string shown = row(first + int(i));
        EXPECT_NE(shown.find(items[i]), std::string::npos) << shown;
        EXPECT_NE(shown.find(keys[i]), std::string::npos) << shown;
    }
    press(Key::Escape);
    press(Key::Escape);
    EXPECT_EQ(rowOf(items[0]), -1);
}

TEST_F(FileListViewTest, TheWindowCommandsReachTheOtherWindows)
{
    // Filled in by the main window's thread through references. They are declared before that
    // thread, so they outlive it, and settle() lets it create the window before they are read.
    HWND mainFrame = NULLHANDLE, mainClient = NULLHANDLE;
    WindowThread mainThread([&] {
        WinRegisterClass(0, "RecordingMain", recordingProcedure, 0, 0);
        ULONG flags = FCF_TITLEBAR;
        mainFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "RecordingMain", "Haupt", 0, NULLHANDLE, 0,
                                       &mainClient);
    });
    settle();
    application->frameWindow = mainFrame;
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    press(Key::F12);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), mainFrame);
    // F12 has made the main window active. The view needs to be active again, or the next key
    // would not reach it.
    WinSetActiveWindow(HWND_DESKTOP, view->frame);
    settle();
    press(Key::F11);
    EXPECT_TRUE(application->requestWindow->isOpen());
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), application->requestWindow->frameWindow.load());
    WinSetActiveWindow(HWND_DESKTOP, view->frame);
    settle();
    type('x', Alt);
    // The request to close may go to the frame or to its client, but it has to arrive once, so
    // both logs are added up.
    EXPECT_EQ(messageLog().of(mainFrame, WM_CLOSE).size() + messageLog().of(mainClient, WM_CLOSE).size(), 1u);
    // Cleared while the main window still exists, so the application does not keep the handle of a
    // destroyed window.
    application->frameWindow = NULLHANDLE;
    closeEverything();
    EXPECT_TRUE(mainThread.stop());
}

} // namespace
