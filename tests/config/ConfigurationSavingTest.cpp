/*
 * Checks when a save may replace the configuration file: with a question if another configuration
 * has written it since it was read, without one if it is still its own. A helper sets up that
 * conflict, and recorded answers take the place of the user, so that both the question and its
 * effect can be checked. One configuration then goes through refusal, consent, a plain save and a
 * failed one, each step starting from the state the last one left.
 */
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/ConfigurationSaving.h"
#include "config/MessageText.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers as told and keeps what it was asked.
class RecordedAnswers : public UserQuestions {
public:
    explicit RecordedAnswers(bool yes) : yes(yes) {}
    bool agrees(const Question& question) override
    {
        asked.push_back(question);
        return yes;
    }
    bool yes;
    std::vector<Question> asked;
};

class ConfigurationSavingTest : public testing::Test {
protected:
    void SetUp() override { registerStringTable(); }

    // The file another instance saved after `mine` read it.
    std::string savedByAnother(Configuration& mine)
    {
        // Order matters here: `mine` has to read the file before `other` replaces it, and the
        // different user name makes the new contents differ from what `mine` read.
        Configuration first;
        EXPECT_EQ(saveConfiguration(first, path.c_str()), 1);
        EXPECT_EQ(loadConfiguration(mine, path.c_str()), 1);
        Configuration other;
        other.userName = "Zweite Instanz";
        EXPECT_EQ(saveConfiguration(other, path.c_str()), 1);
        return readWholeFile(path);
    }

    TempDirectory directory;
    std::string path = directory.file("zarvo2.cfg");
};

// Without a window: the question and the failure come back as values.
TEST_F(ConfigurationSavingTest, ASaveAsksBeforeItReplacesAnotherProgramsFileAndHandsBackAFailure)
{
    Configuration mine;
    const std::string theirs = savedByAnother(mine);
    mine.userName = "Erste Instanz";
    mine.modified = 1;

    // Saying no is not a failure: the result is clean, but `modified` stays 1, so the change is
    // still waiting to be saved.
    RecordedAnswers no(false);
    EXPECT_FALSE(saveConfigurationAsked(mine, path.c_str(), no).failed());
    ASSERT_EQ(no.asked.size(), 1u);
    EXPECT_EQ(no.asked[0].captionId, configurationChangedTitle);
    EXPECT_EQ(no.asked[0].text, formatMessage(configurationReplacedText, path.c_str()));
    EXPECT_EQ(readWholeFile(path), theirs) << "kept when the user says no";
    EXPECT_EQ(mine.modified, 1);

    RecordedAnswers yes(true);
    EXPECT_FALSE(saveConfigurationAsked(mine, path.c_str(), yes).failed());
    EXPECT_EQ(yes.asked.size(), 1u);
    EXPECT_NE(readWholeFile(path), theirs);
    EXPECT_EQ(mine.modified, 0);

    // Its own file again: saved without a question.
    mine.modified = 1;
    // Would refuse if it were asked, so a needless question would also leave `modified` at 1.
    RecordedAnswers unasked(false);
    EXPECT_FALSE(saveConfigurationAsked(mine, path.c_str(), unasked).failed());
    EXPECT_TRUE(unasked.asked.empty());
    EXPECT_EQ(mine.modified, 0);

    mine.modified = 1;
    // The directories in this path do not exist, so the file cannot be created, and the failure
    // names its caption and text by id.
    const Failure failure = saveConfigurationAsked(mine, directory.file("no/such/dir.cfg").c_str(), unasked);
    EXPECT_EQ(failure.captionId, fileErrorTitle);
    EXPECT_EQ(failure.textId, configurationSaveErrorText);
    EXPECT_EQ(mine.modified, 1) << "a failed save leaves the change to be saved";
}

} // namespace
