#include "config/FileListDef.h"
#include "platform/pm/Colours.h"
#include "requests/RequestEntry.h"
#include "ui/WindowMessages.h"
#include "ui/view/FileListView.h"
#include "ui/view/RequestMark.h"

#include "support/ApplicationFixture.h"

namespace {

const char listText[] = "Neue Dateien\r\n"
                        "FILES.ZIP   1000  Die Liste\r\n"
                        "                  zweite Zeile\r\n"
                        "TOOLS.ARJ   2000  Werkzeuge\r\n";

class FileListViewTest : public ApplicationFixture {
protected:
    FileListView* openView()
    {
        directory.write("LIST.TXT", listText);
        FileListDef def("2:240/5", "Eine Box", "LIST.TXT", "", "GX[[*]", "*Area: *", "");
        auto* view = new FileListView(*application, def);
        EXPECT_TRUE(FileListView::classRegistered());
        EXPECT_NE(view->start(), WorkerThread::startFailed);
        FileListView* ready = nullptr;
        EXPECT_TRUE(eventually([&] { return (ready = readyView()) != nullptr; }));
        settle();
        return ready;
    }

    int rowOf(const std::string& text)
    {
        for (int row = 0; row < device.rows(); ++row)
            if (device.rowText(row).find(text) != std::string::npos)
                return row;
        return -1;
    }
};

TEST_F(FileListViewTest, ShowsTheListWithEntryNamesInDarkGreen)
{
    FileListView* view = openView();
    ASSERT_NE(view, nullptr);
    // Address and description columns, cut to 50 characters.
    EXPECT_STREQ(view->title, "2:240/5              Eine Box                     ");
    int row = rowOf("FILES.ZIP   1000  Die Liste");
    ASSERT_GE(row, 0);
    int column = int(device.rowText(row).find("FILES.ZIP"));
    EXPECT_EQ(device.cell(column, row).foreground, deviceColour(CLR_DARKGREEN, false));
    EXPECT_EQ(rowOf("zweite Zeile"), row + 1);
}

TEST_F(FileListViewTest, AMarkGivenByAnotherThreadTurnsTheNamePinkAndClosingDetachesItsRequest)
{
    FileListView* view = openView();
    ASSERT_NE(view, nullptr);
    int row = rowOf("TOOLS.ARJ");
    ASSERT_GE(row, 0);
    auto* request = new RequestEntry("2:240/5", "TOOLS.ARJ", "Werkzeuge", 2000, view);
    const uint32_t offset = uint32_t(std::string(listText).find("TOOLS.ARJ"));
    {
        PendingRequests::Lock hold(application->pendingRequests);
        application->pendingRequests.entries().append(request);
        view->marks.append(new RequestMark(offset, request));
    }
    WinPostMsg(view->client, WMU_REDRAW_OFFSET, MPFROMLONG(offset), 0);
    settle();
    int column = int(device.rowText(row).find("TOOLS.ARJ"));
    EXPECT_EQ(device.cell(column, row).foreground, deviceColour(CLR_PINK, false));

    closeEverything();
    EXPECT_EQ(application->openViews.count(), 0u);
    EXPECT_EQ(request->ownerView, nullptr);
    EXPECT_EQ(application->pendingRequests.count(), 1u);
}

} // namespace
