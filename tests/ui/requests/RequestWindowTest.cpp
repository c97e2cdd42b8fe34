#include "requests/RequestEntry.h"
#include "ui/requests/RequestWindow.h"

#include "support/ApplicationFixture.h"

#include <thread>

namespace {

class RequestWindowTest : public ApplicationFixture {
protected:
    void openRequestWindow()
    {
        application->requestWindow->openOrActivate(HWND_DESKTOP);
        ASSERT_TRUE(eventually([this] { return application->requestWindow->isOpen(); }));
        settle();
    }

    int rowOf(const std::string& text)
    {
        for (int row = 0; row < device.rows(); ++row)
            if (device.rowText(row).find(text) != std::string::npos)
                return row;
        return -1;
    }
};

TEST_F(RequestWindowTest, ShowsEachRequestAndTheSummaryOfTheMarkedOnes)
{
    auto* marked = new RequestEntry("2:240/5", "FILES.ZIP", "Die Liste\r\nzweite Zeile", 204800);
    marked->flags = RequestEntry::Marked;
    application->pendingRequests.append(marked);
    application->pendingRequests.append(new RequestEntry("2:240/6", "TOOLS.ARJ", "Werkzeuge", 100));
    openRequestWindow();

    int first = rowOf("FILES.ZIP");
    ASSERT_GE(first, 0);
    EXPECT_NE(device.rowText(first).find("2:240/5        FILES.ZIP      200 KB         Die Liste"), std::string::npos);
    EXPECT_EQ(device.rowText(first).find("zweite"), std::string::npos);
    EXPECT_EQ(rowOf("TOOLS.ARJ"), first + 1);
    EXPECT_NE(device.rowText(first + 1).find("100 Byte"), std::string::npos);
    EXPECT_GE(rowOf("         1 Requests markiert mit insgesamt          200 KB"), 0);
}

TEST_F(RequestWindowTest, RequestsAddedByAnotherThreadAppearAndDiscardedOnesGo)
{
    openRequestWindow();
    auto* entry = new RequestEntry("2:240/5", "LATER.ZIP", "", 1);
    std::thread adder([&] {
        application->pendingRequests.append(entry);
        application->requestWindow->showNewRequests();
    });
    adder.join();
    settle();
    EXPECT_GE(rowOf("LATER.ZIP"), 0);

    std::thread discarder([&] { application->requestWindow->discardEntry(entry); });
    discarder.join();
    settle();
    EXPECT_EQ(rowOf("LATER.ZIP"), -1);
    EXPECT_EQ(application->pendingRequests.count(), 0u);
}

} // namespace
