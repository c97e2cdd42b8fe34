#include "platform/dos/RegularExpression.h"

#include "platform/dos/RegularExpressionLiteral.h"

#include <algorithm>
#include <functional>
#include <new>
#include <re2/re2.h>
#include <string>

namespace {

// RE2 runs in linear time whatever the pattern, so no expression a user
// types can stall a search. Its POSIX mode is the classic egrep grammar;
// the options give the search's reading of it.
RE2::Options searchOptions()
{
    RE2::Options options;
    options.set_posix_syntax(true);
    options.set_one_line(true);   // '^' and '$' at the ends of the whole text
    options.set_dot_nl(true);     // '.' also matches the line ends of an entry
    options.set_encoding(RE2::Options::EncodingLatin1); // bytes of any code page match themselves
    options.set_case_sensitive(true);
    options.set_never_capture(true);
    options.set_log_errors(false); // an invalid pattern gives no program, and no message
    options.set_max_mem(2 << 20);  // enough for any realistic pattern; beyond it RE2 stays linear
    return options;
}

} // namespace

struct RegularExpression::Program {
    explicit Program(const char* pattern)
        : compiled(pattern, searchOptions()), literal(regularExpressionLiteral(pattern)), finder(literal.begin(), literal.end())
    {
    }
    RE2 compiled;
    const std::string literal; // every match contains it
    const std::boyer_moore_horspool_searcher<std::string::const_iterator> finder;
};

RegularExpression::RegularExpression(std::unique_ptr<Program> program) : program(std::move(program)) {}

RegularExpression::~RegularExpression() = default;

std::unique_ptr<RegularExpression> RegularExpression::compile(const char* pattern)
{
    std::unique_ptr<Program> program(new (std::nothrow) Program(pattern));
    if (!program || !program->compiled.ok())
        return nullptr;
    return std::unique_ptr<RegularExpression>(new (std::nothrow) RegularExpression(std::move(program)));
}

bool RegularExpression::matchesAnywhere(const char* text, size_t length) const
{
    // Most entries lack the pattern's literal: they need no matcher at all.
    if (!program->literal.empty() && std::search(text, text + length, program->finder) == text + length)
        return false;
    return RE2::PartialMatch(re2::StringPiece(text, length), program->compiled);
}
