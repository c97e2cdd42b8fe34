#include "config/RequestName.h"

#include "config/MessageText.h"
#include "resources/StringIds.h"

#include <cstring>

namespace {

constexpr size_t visibleLength = 40;

} // namespace

RequestNameProblem requestNameProblem(const char* name, size_t capacity, size_t length)
{
    if (!name || !*name)
        return RequestNameProblem::Empty;
    RequestNameProblem found = RequestNameProblem::None;
    for (const char* at = name; *at && found == RequestNameProblem::None; ++at) {
        const auto character = static_cast<unsigned char>(*at);
        if (character < 0x20 || character == 0x7F)
            found = RequestNameProblem::ControlCharacter;
        else if (character == ' ')
            found = RequestNameProblem::Blank;
        else if (character == '/' || character == '\\' || character == ':')
            found = RequestNameProblem::PathSeparator;
    }
    if (found == RequestNameProblem::None && length > capacity)
        found = RequestNameProblem::TooLong;
    return found;
}

RequestNameProblem requestNameProblem(const char* name, size_t capacity)
{
    return requestNameProblem(name, capacity, name ? std::strlen(name) : 0);
}

std::string describeProblem(RequestNameProblem problem, size_t capacity)
{
    switch (problem) {
    case RequestNameProblem::Empty:
        return formatMessage(emptyNameText);
    case RequestNameProblem::Blank:
        return formatMessage(blankInNameText);
    case RequestNameProblem::ControlCharacter:
        return formatMessage(controlCharacterInNameText);
    case RequestNameProblem::PathSeparator:
        return formatMessage(pathInNameText);
    case RequestNameProblem::TooLong:
        return formatMessage(nameTooLongText, int(capacity));
    case RequestNameProblem::None:
        break;
    }
    return "";
}

std::string visibleName(const char* name)
{
    std::string shown;
    size_t count = 0;
    for (const char* at = name ? name : ""; *at; ++at, ++count) {
        if (count == visibleLength) {
            shown += "...";
            break;
        }
        const auto character = static_cast<unsigned char>(*at);
        if (character < 0x20 || character == 0x7F) {
            shown += '^';
            shown += character == 0x7F ? '?' : char(character + '@');
        } else {
            shown += char(character);
        }
    }
    return shown;
}

std::string refusedNameMessage(const char* name, RequestNameProblem problem, size_t capacity)
{
    return formatMessage(refusedNameText, visibleName(name).c_str(), describeProblem(problem, capacity).c_str());
}
