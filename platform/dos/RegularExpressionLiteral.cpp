#include "platform/dos/RegularExpressionLiteral.h"

#include <cctype>
#include <cstring>

namespace {

bool isWordCharacter(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// From a '[' to just after the ']' that closes its class, read as the
// matcher reads it: a ']' first in the class is a member, "[:name:]" is one
// item, a backslash escapes the next character. Null when it does not close.
const char* afterClass(const char* p)
{
    ++p;
    if (*p == '^')
        ++p;
    if (*p == ']')
        ++p;
    while (*p && *p != ']') {
        if (p[0] == '[' && p[1] == ':') {
            const char* end = std::strstr(p + 2, ":]");
            if (!end)
                return nullptr;
            p = end + 2;
        } else {
            p += p[0] == '\\' && p[1] ? 2 : 1;
        }
    }
    return *p ? p + 1 : nullptr;
}

// Past an escape that names a character or a class ("\n", "\x41",
// "\x{41}", "\101"), from the character after the backslash.
const char* afterNamedEscape(const char* p)
{
    auto skipWhile = [&p](bool (*accepted)(char), int most) {
        for (; most > 0 && *p && accepted(*p); --most)
            ++p;
    };
    if (*p == 'x') {
        ++p;
        if (*p != '{') {
            skipWhile([](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }, 2);
        } else if (const char* end = std::strchr(p, '}')) {
            p = end + 1;
        }
    } else if (*p >= '0' && *p <= '7') {
        skipWhile([](char c) { return c >= '0' && c <= '7'; }, 3);
    } else if (*p) {
        ++p;
    }
    return p;
}

class LiteralRuns {
public:
    void add(char c) { run.push_back(c); }
    // The character before a quantifier may occur zero times.
    void quantified()
    {
        if (!run.empty())
            run.pop_back();
        end();
    }
    void end()
    {
        if (run.size() > best.size())
            best = run;
        run.clear();
    }
    std::string longest()
    {
        end();
        return best;
    }

private:
    std::string run;
    std::string best;
};

} // namespace

std::string regularExpressionLiteral(const char* pattern)
{
    LiteralRuns runs;
    int depth = 0;
    for (const char* p = pattern; *p;) {
        const char c = *p++;
        switch (c) {
        case '[':
            runs.end();
            if (!(p = afterClass(p - 1)))
                return "";
            break;
        case '|':
            if (depth == 0)
                return "";
            break;
        case '(':
        case ')':
            depth += c == '(' ? 1 : (depth > 0 ? -1 : 0);
            runs.end();
            break;
        case '*':
        case '+':
        case '?':
            runs.quantified();
            break;
        case '{': // a repetition, or a plain brace: either way the safe reading
            runs.quantified();
            if (!(p = std::strchr(p, '}')))
                return "";
            ++p;
            break;
        case '\\':
            if (*p && !isWordCharacter(static_cast<unsigned char>(*p)) && *p != '\r' && *p != '\n') {
                // An escaped mark stands for itself.
                if (depth == 0)
                    runs.add(*p);
                ++p;
            } else {
                runs.end();
                p = afterNamedEscape(p);
            }
            break;
        case '.':
        case '^':
        case '$':
        case '\r':
        case '\n':
            runs.end();
            break;
        default:
            if (depth == 0)
                runs.add(c);
        }
    }
    return runs.longest();
}
