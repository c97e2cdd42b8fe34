#include "platform/dos/RegularExpression.h"

#include "platform/dos/RegularExpressionLiteral.h"

#include <cstring>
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

// The place in a literal of the character least likely in a text: a
// blank, a digit or a small letter is passed over for a capital or a mark.
size_t rarePlace(const std::string& literal)
{
    auto commonness = [](unsigned char character) {
        return character == ' ' ? 3 : (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z') ? 2 : 1;
    };
    size_t place = 0;
    for (size_t index = 1; index < literal.size(); ++index)
        if (commonness(literal[index]) < commonness(literal[place]))
            place = index;
    return place;
}

} // namespace

struct RegularExpression::Program {
    explicit Program(const char* pattern)
        : compiled(pattern, searchOptions()), literal(regularExpressionLiteral(pattern)), rare(rarePlace(literal))
    {
    }

    // Whether the literal stands in the text: its rare character looked
    // for first, the rest compared where it stands (an entry is short, and
    // a general search prepares more for each text than it takes here).
    bool holdsLiteral(const char* text, size_t length) const
    {
        if (length < literal.size())
            return false;
        const char* last = text + (length - literal.size()) + rare;
        for (const char* at = text + rare; at <= last; ++at) {
            at = static_cast<const char*>(std::memchr(at, literal[rare], size_t(last - at) + 1));
            if (!at)
                return false;
            if (std::memcmp(at - rare, literal.data(), literal.size()) == 0)
                return true;
        }
        return false;
    }

    RE2 compiled;
    const std::string literal; // every match contains it
    const size_t rare;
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
    if (!program->literal.empty() && !program->holdsLiteral(text, length))
        return false;
    // Whether there is a match, not where: the matcher's own entry, without
    // the arguments and captures PartialMatch prepares for every call.
    return program->compiled.Match(re2::StringPiece(text, length), 0, length, RE2::UNANCHORED, nullptr, 0);
}
