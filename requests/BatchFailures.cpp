/*
 * Decides after each failure whether a batch goes on, and keeps what is needed for one closing
 * message.
 */
#include "requests/BatchFailures.h"

#include "base/UserQuestions.h"
#include "config/MessageText.h"
#include "resources/StringIds.h"

bool BatchFailures::goOnAfter(const Failure& failure, size_t remaining)
{
    ++count;
    if (quiet || !failure.failed())
        return true;
    if (remaining == 0) {
        last = failure;
        return true;
    }
    quiet = questions.agrees(
        {failure.captionId, formatMessage(continueBatchText, failureText(failure).c_str(), int(remaining))});
    return quiet;
}

Failure BatchFailures::ending() const
{
    // Three failures with a yes after the first are summed up as 3. With just that one, `last` is
    // still empty, since the question has shown it already.
    if (quiet && count > 1)
        return {requestErrorTitle, requestsNotWrittenText, {}, formatMessage(requestsNotWrittenText, count)};
    return last;
}
