/*
 * Lets several threads change the pending requests at the same time while the request window
 * writes, discards and moves its cursor. When they are done and the messages handled, it checks
 * that the window's rows, the list of requests and the view's marks agree. Two rules run through
 * the helpers: the list is touched under PendingRequests::Lock, and a view's marks only on that
 * view's thread. After a change the window is told through showNewRequests.
 */
#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "requests/AutoRequest.h"
#include "resources/CommandIds.h"
#include "ui/RequestBoxes.h"
#include "ui/WindowMessages.h"
#include "ui/requests/RequestLineText.h"
#include "ui/requests/RequestRow.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/search/SearchThread.h"
#include "ui/view/RequestMark.h"
#include "support/WindowTasks.h"

#include "RequestWindowFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int tools = 40;

std::string toolName(int tool)
{
    return "TOOL" + std::to_string(tool) + ".ZIP";
}

// The same text serves as the view's content and as the file that is searched, so both name the
// same tools.
std::string toolList()
{
    std::string text;
    for (int tool = 0; tool < tools; ++tool)
        text += toolName(tool) + "   1000  Werkzeug\r\n";
    return text;
}

// Every thread that touches the pending requests at once: a view making
// and dropping its requests, the search discarding the requests it found,
// the auto-request queueing, and the request window writing, discarding
// and moving over them. Run under ThreadSanitizer too.
class RequestWindowConcurrencyTest : public RequestWindowFixture {
protected:
    void SetUp() override
    {
        RequestWindowFixture::SetUp();
        Configuration& config = application->config;
        outbound = directory.path / "OUTBOUND";
        fs::create_directories(outbound);
        config.outboundPath = (outbound.string() + "/").c_str();
        config.rescanSemaphorePath = (directory.path / "RESCAN.NOW").c_str();
        config.binkleyOutbound = 1;
        config.akas.append(new AkaEntry("2:240/1"));
        // The search finds the view's requests and drops them at once.
        auto* list = new FileListDef("2:240/5", "Werkzeuge", "SEARCHED.LST", "", "GX[[*]", "*Area: *", "");
        list->flags = FileListDef::Marked;
        config.fileLists.append(list);
        directory.write("SEARCHED.LST", toolList());
        SearchQuery query;
        query.discardAfterEnd = false;
        application->session.keepSearchQuery(query);
        // An auto-request whose reference file is old: due every time.
        const std::string reference = directory.write("NODELIST.TXT", "");
        // 40 days old against the 30 given in the definition below.
        fs::last_write_time(reference, fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
        config.autoRequests.append(new AutoRequestDef("2:240/9", "FILES", reference.c_str(), 30));
    }

    // What the view does when a line becomes a request, and when it drops one.
    void markLine(FileListView& view, int tool)
    {
        const std::string name = toolName(tool);
        auto* entry = new RequestEntry("2:240/5", name.c_str(), "Werkzeug", 1000, view.id);
        entry->flags = RequestEntry::Marked;
        // The mark is placed at the offset of the tool's line. The lines of the first ten tools
        // are 28 characters long, so TOOL1.ZIP is at 28 and TOOL10.ZIP at 280. Searching with
        // ".ZIP" included keeps TOOL1 from matching TOOL10.
        const auto offset = uint32_t(toolList().find(name));
        onViewThread(view, [&] {
            {
                PendingRequests::Lock hold(pending());
                pending().entries().append(entry);
            }
            view.marks.add(offset, entry->id);
            WinInvalidateRect(view.client, nullptr, FALSE);
        });
        // Called after the view's thread is done with the entry, with no lock held here.
        window().showNewRequests();
    }
    void dropFirstMark(FileListView& view)
    {
        onViewThread(view, [&] {
            // There may be no mark left, as the search and the window discard requests too.
            if (const RequestMark* mark = view.marks.first())
                window().discardRequest(mark->requestId);
        });
    }

    void runSearch()
    {
        SearchThread& search = application->searchThread;
        onMainThread([&] {
            application->searchProgress = SearchProgressDialog::open();
            // Published before the job is made, since the job takes the current settings.
            application->publishSettings();
            search.prepare(std::make_unique<SearchJob>(application->settings.current(),
                                                       application->session.searchQuery(), application->config.fileLists),
                           SearchRun::RequestSearch);
            search.start();
        });
        // Waits outside the main thread's task, so that the main thread stays free to handle
        // messages while the search runs.
        EXPECT_TRUE(waitForThread(search.threadId));
    }

    // The invariants of the request window's cursor over its rows, which
    // show the pending requests in their order, and of the views' marks.
    void expectConsistent(FileListView& view)
    {
        const OwnedList<RequestRow>& rows = window().rows;
        const auto& cursor = window().cursor;
        if (rows.count() == 0) {
            EXPECT_EQ(cursor.topEntry(), nullptr);
            EXPECT_EQ(cursor.topIndex() + cursor.cursorRow(), 0u);
        } else {
            EXPECT_EQ(cursor.topEntry(), rows.at(cursor.topIndex()));
            // The cursor row counts from the top row, so the sum of both is the index of the entry
            // under the cursor.
            EXPECT_LT(cursor.topIndex() + cursor.cursorRow(), rows.count());
        }
        std::vector<uint32_t> shown, pendingIds;
        for (const RequestRow* member = rows.first(); member; member = member->next)
            shown.push_back(member->record.id);
        {
            // Released again before the view's thread is used below, which takes the same lock and
            // would otherwise wait for this one.
            PendingRequests::Lock hold(pending());
            for (const RequestEntry* entry = pending().first(); entry; entry = PendingRequests::following(entry))
                pendingIds.push_back(entry->id);
        }
        EXPECT_EQ(shown, pendingIds);
        // The view's marks are read on its thread, where they live.
        onViewThread(view, [&] {
            PendingRequests::Lock hold(pending());
            size_t fromView = 0;
            for (RequestEntry* entry = pending().first(); entry; entry = PendingRequests::following(entry))
                if (entry->ownerView == view.id) {
                    ++fromView;
                    EXPECT_NE(view.marks.find(entry->id), nullptr) << entry->fileName.get();
                }
            // Every request of the view has its mark, so equal counts rule out marks left over;
            // the loop after it checks the same from the marks' side.
            EXPECT_EQ(view.marks.count(), fromView);
            for (const RequestMark& mark : view.marks)
                EXPECT_NE(pending().find(mark.requestId), nullptr);
        });
    }

    fs::path outbound;
};

TEST_F(RequestWindowConcurrencyTest, AViewTheSearchAndTheAutoRequestChangeTheListWhileTheWindowWritesAndDiscards)
{
    FileListView* view = openView("SEARCHED.LST", "2:240/5", toolList());
    ASSERT_NE(view, nullptr);
    // All 40 tools are marked before the window opens, so it has rows to work on from the first
    // command.
    for (int tool = 0; tool < tools; ++tool)
        markLine(*view, tool);
    openRequestWindow();

    constexpr int rounds = 60;
    std::thread viewThread([&] {
        for (int round = 0; round < rounds; ++round) {
            // The tools come round again, so one name can be pending several times; the requests
            // are told apart by their ids.
            markLine(*view, round % tools);
            if (round % 3 == 0)
                dropFirstMark(*view);
        }
    });
    std::thread autoRequests([&] {
        for (int round = 0; round < rounds / 4; ++round)
            runAutoRequestsWithBox(application->config, pending(), NULLHANDLE, [this] { window().showNewRequests(); });
    });
    std::thread searches([&] {
        for (int round = 0; round < 3; ++round)
            runSearch();
    });
    // Six commands against five keys: over 60 rounds each of the 30 pairs comes up twice. The
    // commands are posted, not sent, so this loop doesn't wait for them and they overlap with the
    // threads.
    const USHORT commands[] = {writeMarkedRequestsCommand, discardRequestCommand, toggleMarkCommand,
                               writeRequestCommand,        markAllCommand,        discardMarkedRequestsCommand};
    const Key keys[] = {Key::Down, Key::PageDown, Key::End, Key::Up, Key::Home};
    for (int round = 0; round < rounds; ++round) {
        WinPostMsg(window().clientWindow, WM_COMMAND, MPFROMSHORT(commands[round % std::size(commands)]), 0);
        device.pressKey(keys[round % std::size(keys)]);
    }
    // All threads have to end before settle, or new messages could still arrive after it.
    viewThread.join();
    autoRequests.join();
    searches.join();
    settle();

    // Every change was told to the window, which shows the list as it now is.
    expectConsistent(*view);
    // Only after the check above, because this extra call could cover up a change the window was
    // not told about.
    window().showNewRequests();
    settle();
    if (const auto* top = window().cursor.topEntry()) {
        EXPECT_EQ(rowText(0, 40), requestLineText(top->record, "+ ").substr(0, 40));
    }
    // Nothing written is half a line.
    for (const auto& file : fs::directory_iterator(outbound)) {
        const std::string text = readWholeFile(file.path().string());
        if (file.path().extension() == ".req") {
            // The size is tested first, as substr would throw on a text shorter than two
            // characters; an empty request file fails here as well.
            EXPECT_TRUE(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") << text;
        }
    }
}

} // namespace
