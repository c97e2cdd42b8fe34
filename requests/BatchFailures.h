#pragma once

#include "base/Failure.h"

#include <cstddef>

class UserQuestions;

// The failures of one batch of requests: after the first the questions are
// asked whether to go on with the rest; those after a yes are only counted
// and summed up at the end. A failure of the last request is not asked
// about: it is what the batch ends with.
class BatchFailures {
public:
    explicit BatchFailures(UserQuestions& questions) : questions(questions) {}

    // Whether to go on after `failure`, with `remaining` requests left.
    bool goOnAfter(const Failure& failure, size_t remaining);
    // What to tell the user at the end: the last request's failure when it
    // was the first, the count after a yes when more than one failed, or
    // none.
    Failure ending() const;

private:
    UserQuestions& questions;
    Failure last;
    bool quiet = false;
    int count = 0;
};
