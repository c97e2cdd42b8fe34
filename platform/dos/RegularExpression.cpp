#include "platform/dos/RegularExpression.h"

#include <cstring>
#include <new>
#include <regex.h>
#include <string>

namespace {

// Skips a bracket expression from its '['; the position after its ']', or
// null when it does not close.
const char* afterBracket(const char* p)
{
    ++p;
    if (*p == '^')
        ++p;
    if (*p == ']')
        ++p;
    for (; *p && *p != ']'; ++p)
        if (*p == '[' && (p[1] == ':' || p[1] == '.' || p[1] == '=')) {
            const char close[] = {p[1], ']', '\0'};
            const char* end = std::strstr(p + 2, close);
            if (!end)
                return nullptr;
            p = end + 1;
        }
    return *p ? p + 1 : nullptr;
}

// The longest run of characters that every match contains: plain characters
// side by side at the top level of a pattern without alternatives, less one
// that a quantifier may leave out. Empty when no such run can be told; the
// reading stays on the safe side wherever the pattern is unusual.
std::string requiredLiteral(const char* pattern)
{
    std::string best;
    std::string run;
    auto endRun = [&] {
        if (run.size() > best.size())
            best = run;
        run.clear();
    };
    int depth = 0;
    for (const char* p = pattern; *p;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '[') {
            endRun();
            if (!(p = afterBracket(p)))
                return "";
            continue;
        }
        ++p;
        if (c == '|' && depth == 0)
            return "";
        if (c == '*' || c == '?' || c == '{' || c == '+') {
            // The repeated character may occur zero times (after '+' too,
            // when another quantifier follows).
            if (!run.empty())
                run.pop_back();
            endRun();
            if (c == '{' && !(p = std::strchr(p, '}')))
                return "";
            p += c == '{' ? 1 : 0;
            continue;
        }
        if (c == '(' || c == ')')
            depth += c == '(' ? 1 : (depth > 0 ? -1 : 0);
        const bool plain = c < 0x80 && !std::strchr("\\().^$}|", c);
        if (plain && depth == 0)
            run.push_back(static_cast<char>(c));
        else
            endRun();
        if (c == '\\' && *p)
            ++p;
    }
    endRun();
    return best;
}

} // namespace

struct RegularExpression::Program {
    ~Program()
    {
        if (valid)
            regfree(&compiled);
    }
    regex_t compiled;
    bool valid = false;
    std::string literal; // every match contains it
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
    program->literal = requiredLiteral(pattern);
    return std::unique_ptr<RegularExpression>(new (std::nothrow) RegularExpression(std::move(program)));
}

bool RegularExpression::matchesAnywhere(const char* text, size_t length) const
{
    // Most entries lack the pattern's literal: they need no regexec at all.
    const std::string& literal = program->literal;
    if (!literal.empty() && !memmem(text, length, literal.data(), literal.size()))
        return false;
    // REG_STARTEND bounds the text without writing a NUL into it.
    regmatch_t bounds{0, static_cast<regoff_t>(length)};
    return regexec(&program->compiled, text, 1, &bounds, REG_STARTEND) == 0;
}
