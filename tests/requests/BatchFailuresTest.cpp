/*
 * Checks when a failure within a batch of requests leads to a question and what is reported at its
 * end. The answers come from a UserQuestions class that gives one fixed reply and keeps the
 * question texts, so both outcomes run through the same steps.
 */
#include "base/UserQuestions.h"
#include "requests/BatchFailures.h"
#include "resources/StringTable.h"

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
        asked.push_back(question.text);
        return yes;
    }

    bool yes;
    std::vector<std::string> asked;
};

TEST(BatchFailuresTest, TheFirstFailureAsksAndTheEndTellsWhatStayed)
{
    registerStringTable();
    const Failure failure{6001, 6012, "A.REQ"};
    const std::string first = "Konnte Datei \"A.REQ\" nicht";
    for (bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "go on" : "stop");
        RecordedAnswers answers(goOn);
        BatchFailures failures(answers);
        EXPECT_TRUE(failures.goOnAfter({}, 3)) << "no box, no question";
        EXPECT_EQ(failures.goOnAfter(failure, 2), goOn);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].rfind(first, 0), 0u) << answers.asked[0];
        EXPECT_NE(answers.asked[0].find(" 2 "), std::string::npos) << answers.asked[0];
        if (goOn) {
            EXPECT_TRUE(failures.goOnAfter(failure, 0));
            EXPECT_EQ(answers.asked.size(), 1u) << "asked once per batch";
            EXPECT_EQ(failures.ending().textId, 6202u);
            // The 3 matches the three calls of goOnAfter, including the one with an empty failure
            // that asked nothing.
            EXPECT_EQ(failures.ending().text.rfind("3 der markierten Requests", 0), 0u) << failures.ending().text;
        } else {
            // After a stop there is nothing left to report, as the question has already named the
            // failure.
            EXPECT_FALSE(failures.ending().failed());
        }
    }

    RecordedAnswers unasked(true);
    BatchFailures last(unasked);
    EXPECT_TRUE(last.goOnAfter(failure, 0));
    EXPECT_TRUE(unasked.asked.empty()) << "the last request's failure is not asked about";
    // A single failure that was not asked about comes back with its own text instead of the
    // summary 6202.
    EXPECT_EQ(last.ending().textId, 6012u);
}

} // namespace
