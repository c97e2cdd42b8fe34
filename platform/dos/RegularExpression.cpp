#include "platform/dos/RegularExpression.h"

#include <new>
#include <regex.h>

struct RegularExpression::Program {
    ~Program()
    {
        if (valid)
            regfree(&compiled);
    }
    regex_t compiled;
    bool valid = false;
};

RegularExpression::RegularExpression(std::unique_ptr<Program> program) : program(std::move(program)) {}

RegularExpression::~RegularExpression() = default;

std::unique_ptr<RegularExpression> RegularExpression::compile(const char* pattern)
{
    std::unique_ptr<Program> program(new (std::nothrow) Program);
    if (!program)
        return nullptr;
    program->valid = regcomp(&program->compiled, pattern, REG_EXTENDED | REG_NOSUB) == 0;
    if (!program->valid)
        return nullptr;
    return std::unique_ptr<RegularExpression>(new (std::nothrow) RegularExpression(std::move(program)));
}

bool RegularExpression::matchesAnywhere(const char* text, size_t length) const
{
    // REG_STARTEND bounds the text without writing a NUL into it.
    regmatch_t bounds{0, static_cast<regoff_t>(length)};
    return regexec(&program->compiled, text, 1, &bounds, REG_STARTEND) == 0;
}
