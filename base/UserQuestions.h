#pragma once

#include <cstdint>
#include <string>

// A yes-or-no question an operation asks in the middle of its work: the
// caption id of its box and its text, filled.
struct Question {
    uint32_t captionId = 0;
    std::string text;
};

// Who answers an operation's questions: the windows with a box, a caller
// without them by a rule of its own.
class UserQuestions {
public:
    virtual ~UserQuestions() = default;
    virtual bool agrees(const Question& question) = 0;
};

// Where nobody can be asked (a script), every question gets one answer.
class FixedAnswer : public UserQuestions {
public:
    explicit FixedAnswer(bool yes) : yes(yes) {}
    bool agrees(const Question&) override { return yes; }

private:
    bool yes;
};
