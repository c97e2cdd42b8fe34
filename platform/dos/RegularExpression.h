#pragma once

#include <cstddef>
#include <memory>

// Classic Unix regular expressions (the POSIX extended grammar as RE2 reads
// it, in linear time whatever the pattern), always case sensitive; '.' also
// matches line ends, and '^'/'$' refer to the start and end of the whole
// text examined.
class RegularExpression {
public:
    // Nothing when the pattern is invalid; no message is given.
    static std::unique_ptr<RegularExpression> compile(const char* pattern);
    ~RegularExpression();

    // A match anywhere in text[0, length).
    bool matchesAnywhere(const char* text, size_t length) const;

private:
    struct Program;
    explicit RegularExpression(std::unique_ptr<Program> program);
    std::unique_ptr<Program> program;
};
