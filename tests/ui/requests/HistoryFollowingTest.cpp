#include "support/ProgramFixture.h"

#include "requests/RequestHistory.h"
#include "ui/requests/HistoryWindow.h"

#include <ctime>
#include <string>

namespace {

class HistoryFollowingTest : public ProgramFixture {
protected:
    bool onScreen(const std::string& text)
    {
        for (int row = 0; row < device.rows(); ++row)
            if (device.rowText(row).find(text) != std::string::npos)
                return true;
        return false;
    }
};

// Ctrl+R opens the window from the catalogue; a request another writer
// records (the companion, a second instance) comes into it by the watch.
TEST_F(HistoryFollowingTest, CtrlROpensTheHistoryAndTheWatchBringsNewRecordsIntoIt)
{
    start();
    device.typeCharacter('r', Ctrl);
    settle();
    ASSERT_TRUE(program().historyWindow->isOpen());
    EXPECT_TRUE(onScreen("Request-Verlauf"));
    EXPECT_TRUE(onScreen("Im Verlauf steht noch kein Request."));

    RequestRecord record;
    record.written = std::time(nullptr);
    record.id = RequestHistory::newId(record.written);
    record.node = "1:105/42";
    record.fileName = "LATER.ZIP";
    record.style = "binkley";
    record.requestFile = directory.file("0069002a.req");
    ASSERT_TRUE(RequestHistory(directory.file("zarvo2.history")).record(record));
    EXPECT_TRUE(eventually([this] { return onScreen("LATER.ZIP"); })) << "the watch told the window";
    settle();
    // Its request file is gone: the watch finds it picked up, and the row follows.
    EXPECT_TRUE(eventually([this] { return onScreen("abgeholt         1:105/42"); }));
}

} // namespace
