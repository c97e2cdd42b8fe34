/*
 * Checks how the request window works together with file list views: F11 jumps to a request's
 * line, discarding takes the mark from the view, and digits or menu items activate a view.
 * Requests are made on the view's own thread and carry the view's id, while a mark in the view
 * ties a text offset to the request's id; these two links are what the tests follow in both
 * directions. Views must be open before requests can be made from them. Since several windows
 * share the screen, results are read from the active window and from cell colours.
 */
#include "resources/CommandIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/WindowMessages.h"
#include "support/WindowTasks.h"

#include "RequestWindowFixture.h"

namespace {

// A list longer than a view's window, so a jump to one of its last lines
// shows.
std::string longList()
{
    // The heading takes 14 bytes with its line end, so TOOL0.ZIP starts at offset 14 and TOOL1.ZIP
    // at 44. A test also uses it to see that the view has scrolled.
    std::string text = "Neue Dateien\r\n";
    for (int i = 0; i < 60; ++i)
        text += "TOOL" + std::to_string(i) + ".ZIP   1000  Werkzeug " + std::to_string(i) + "\r\n";
    return text;
}

// The request window and the views it reaches: jumps to a request's line,
// the marks that go with a discarded request, the view items.
class RequestWindowViewsTest : public RequestWindowFixture {
protected:
    // Gives the views the same text that request() searches, so that offsets found there are valid
    // in the view.
    FileListView* openView(const char* file, const char* address) { return RequestWindowFixture::openView(file, address, longList()); }

    // A request made from a line of the view, as the view makes it.
    RequestEntry* request(FileListView& view, int tool)
    {
        const std::string name = "TOOL" + std::to_string(tool) + ".ZIP";
        auto* entry = new RequestEntry(view.document.def.nodeAddress.c_str(), name.c_str(), "Werkzeug", 1000, view.id);
        // The first match is the right line: the dot after the number keeps TOOL5.ZIP from being
        // found in TOOL50.ZIP.
        const auto offset = uint32_t(longList().find(name));
        // Marks and client belong to the view, so they are changed on its thread. The inner block
        // gives up the list's lock before the mark is added.
        onViewThread(view, [&] {
            {
                PendingRequests::Lock hold(pending());
                pending().entries().append(entry);
            }
            view.marks.add(offset, entry->id);
            WinInvalidateRect(view.client, nullptr, FALSE);
        });
        // Tells the request window only after both entry and mark exist.
        window().showNewRequests();
        settle();
        return entry;
    }


    std::string windowItemText(HWND frame, ULONG id)
    {
        // The submenu's window is taken from the menu bar's item first, and the text is then asked
        // of that submenu.
        MENUITEM item{};
        HWND bar = WinWindowFromID(frame, FID_MENU);
        WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(windowSubmenu, FALSE), MPFROMP(&item));
        char text[80] = "";
        WinSendMsg(item.hwndSubMenu, MM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(id), sizeof text), MPFROMP(text));
        return text;
    }
};

TEST_F(RequestWindowViewsTest, F11ShowsTheRequestsLineInItsViewAndDoesNothingForOtherRequests)
{
    FileListView* view = openView("LIST.TXT", "2:240/5");
    ASSERT_NE(view, nullptr);
    // Made without a view id, so F11 on this request has nowhere to go.
    add("MANUAL.ZIP", 0, false, "2:240/5", "Manueller Request");
    request(*view, 50);
    WinSetActiveWindow(HWND_DESKTOP, view->frame);
    settle();
    // Moves the view's cursor off its first line, so the jump starts from a position the user has
    // chosen.
    for (int i = 0; i < 3; ++i)
        press(Key::Down);
    openRequestWindow();

    press(Key::F11);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window().frameWindow) << "a request without a view";

    press(Key::Down);
    press(Key::F11);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), view->frame.load());
    const int row = rowOf("TOOL50.ZIP   1000  Werkzeug 50");
    ASSERT_GE(row, 0);
    EXPECT_EQ(rowOf("Neue Dateien"), -1) << "the line is the view's first";
    EXPECT_LT(row, rowOf("TOOL51.ZIP"));
    // The view's place on the screen is not assumed; the column is found by the text before its
    // cell's colour is read.
    const int column = int(device.rowText(row).find("TOOL50.ZIP"));
    EXPECT_EQ(device.cell(column, row).background, deviceColour(CLR_CYAN, true)) << "the cursor is not on the line";

    // Once the view is gone its requests stay, without their way back.
    closeEverything();
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"MANUAL.ZIP", "TOOL50.ZIP"}));
    openRequestWindow();
    press(Key::Down);
    press(Key::F11);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window().frameWindow);
}

TEST_F(RequestWindowViewsTest, DiscardingARequestTakesItsMarkFromTheView)
{
    FileListView* view = openView("LIST.TXT", "2:240/5");
    ASSERT_NE(view, nullptr);
    request(*view, 1);
    request(*view, 2);
    const int row = rowOf("TOOL1.ZIP");
    ASSERT_GE(row, 0);
    const int column = int(device.rowText(row).find("TOOL1.ZIP"));
    // Pink is the colour of a requested line; once its mark is gone the line is dark green again.
    EXPECT_EQ(device.cell(column, row).foreground, deviceColour(CLR_PINK, false));

    openRequestWindow();
    WinSetActiveWindow(HWND_DESKTOP, view->frame); // keep the view's rows in sight
    settle();
    // Posted to the request window's client, so it works although the view is active. The cursor
    // there is on the first request, TOOL1.ZIP.
    command(discardRequestCommand);
    EXPECT_EQ(pendingNames(), std::vector<std::string>{"TOOL2.ZIP"});
    EXPECT_EQ(device.cell(column, row).foreground, deviceColour(CLR_DARKGREEN, false));
    EXPECT_EQ(device.cell(column, row + 1).foreground, deviceColour(CLR_PINK, false));
    // The marks are read on the view's thread and the list under its lock. The one mark left must
    // be that of TOOL2.ZIP, not merely any one.
    onViewThread(*view, [&] {
        PendingRequests::Lock hold(pending());
        EXPECT_EQ(view->marks.count(), 1u);
        EXPECT_EQ(view->marks.find(pending().first()->id), view->marks.first());
    });
}

TEST_F(RequestWindowViewsTest, DigitsAndTheWindowItemsActivateTheViews)
{
    FileListView* first = openView("ONE.TXT", "2:240/1");
    FileListView* second = openView("TWO.TXT", "2:240/2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    openRequestWindow();
    // A view's menu item has the id firstViewCommand plus the view's thread id, and its text is
    // the view's title.
    EXPECT_EQ(windowItemText(window().frameWindow, firstViewCommand + first->threadId), first->title);
    EXPECT_EQ(windowItemText(window().frameWindow, firstViewCommand + second->threadId), second->title);

    // Digits count the views from 0 in the order they were opened. The request window is made
    // active again before the next digit, as the keys would otherwise go to the view.
    type('0');
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), first->frame.load());
    WinSetActiveWindow(HWND_DESKTOP, window().frameWindow);
    settle();
    type('1');
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), second->frame.load());
    WinSetActiveWindow(HWND_DESKTOP, window().frameWindow);
    settle();
    type('2');
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window().frameWindow) << "no third view";

    command(USHORT(firstViewCommand + first->threadId));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), first->frame.load());
}

} // namespace
