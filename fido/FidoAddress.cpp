/*
 * Splits, rebuilds and checks FidoNet addresses. parse cuts `text` from its right-hand end through
 * takePart and keeps the part texts beside their numbers; the two format methods go the other way
 * and replace `text` alone, so the parts do not follow until parse runs again. The strings are
 * arrays the object owns, copied by copyOf without throwing, so null stands for an absent part as
 * well as for a copy that failed. namesNode and servesNetworkOf read what parse left, so it has to
 * run first.
 */
#include "fido/FidoAddress.h"

#include "base/StringHelpers.h"
#include "fido/DecimalText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

namespace {

constexpr size_t maximumTextLength = 255;

char* copyOf(const char* begin, size_t length)
{
    char* copy = new (std::nothrow) char[length + 1];
    if (copy) {
        std::memcpy(copy, begin, length);
        copy[length] = '\0';
    }
    return copy;
}

char* copyOf(const char* text)
{
    return text ? copyOf(text, std::strlen(text)) : nullptr;
}

// The low 16 bits are kept, so "65537" gives 1 and "-1" gives 65535; the check of an entered
// address therefore goes by the part's text, through isNumberPart.
uint16_t partNumber(const char* digits)
{
    return static_cast<uint16_t>(readDecimal(digits, true));
}

// One to five decimal digits of a value up to 65535.
bool isNumberPart(const char* part)
{
    size_t length = part ? std::strlen(part) : 0;
    if (length == 0 || length > 5 || std::strspn(part, "0123456789") != length)
        return false;
    // With at most five digits the value is 99999 or less, so strtoul cannot overflow.
    return std::strtoul(part, nullptr, 10) <= 65535;
}

} // namespace

FidoAddress::FidoAddress(const char* text) : text(copyOf(text)) {}

FidoAddress::FidoAddress(const FidoAddress& other)
    : text(copyOf(other.text)), domain(copyOf(other.domain)), zoneText(copyOf(other.zoneText)),
      netText(copyOf(other.netText)), nodeText(copyOf(other.nodeText)), pointText(copyOf(other.pointText)),
      zone(other.zone), net(other.net), node(other.node), point(other.point)
{
}

FidoAddress& FidoAddress::operator=(const FidoAddress& other)
{
    if (this != &other) {
        // After the swaps the local copy holds this object's former strings, and its destructor
        // frees them.
        FidoAddress copy(other);
        std::swap(text, copy.text);
        std::swap(domain, copy.domain);
        std::swap(zoneText, copy.zoneText);
        std::swap(netText, copy.netText);
        std::swap(nodeText, copy.nodeText);
        std::swap(pointText, copy.pointText);
        zone = other.zone;
        net = other.net;
        node = other.node;
        point = other.point;
    }
    return *this;
}

FidoAddress::~FidoAddress()
{
    releaseAll();
}

void FidoAddress::releaseAll()
{
    for (char** field : {&text, &domain, &zoneText, &netText, &nodeText, &pointText}) {
        delete[] *field;
        *field = nullptr;
    }
}

// The part behind the first `separator` before `end` becomes `part` (and
// its number); `end` then moves to the separator. False when out of memory.
bool FidoAddress::takePart(char*& part, uint16_t* number, char separator, const char*& end)
{
    delete[] part;
    part = nullptr;
    if (number)
        *number = 0;
    auto* found = static_cast<const char*>(std::memchr(text, separator, size_t(end - text)));
    if (!found)
        return true;
    part = copyOf(found + 1, size_t(end - found - 1));
    if (!part)
        return false;
    if (number)
        *number = partNumber(found + 1);
    end = found;
    return true;
}

uint16_t FidoAddress::parse()
{
    if (!text)
        return 0;
    const char* end = text + std::strlen(text);
    if (!takePart(domain, nullptr, '@', end) || !takePart(pointText, &point, '.', end)
        || !takePart(nodeText, &node, '/', end) || !takePart(netText, &net, ':', end))
        return 0;
    // Without a ':' the first number ends up here: 240/5 gives zone 240 and no net, which
    // namesNode turns down.
    delete[] zoneText;
    zoneText = copyOf(text, size_t(end - text));
    zone = partNumber(text);
    return zoneText ? zone : 0;
}

char* FidoAddress::assignText(char*& field, const char* newText)
{
    // `newText` must not point into the old string, which is freed before the copy is made.
    delete[] field;
    field = copyOf(newText);
    return field;
}

int FidoAddress::formatFromNumbers()
{
    char composed[32];
    if (point != 0)
        std::snprintf(composed, sizeof composed, "%u:%u/%u.%u", zone, net, node, point);
    else
        std::snprintf(composed, sizeof composed, "%u:%u/%u", zone, net, node);
    return assignText(text, composed) ? 1 : 0;
}

int FidoAddress::formatFromParts()
{
    if (!zoneText || !netText || !nodeText)
        return 0;
    char composed[maximumTextLength + 2];
    int length = std::snprintf(composed, sizeof composed, "%s:%s/%s%s%s%s%s", zoneText, netText, nodeText,
        pointText ? "." : "", pointText ? pointText : "", domain ? "@" : "", domain ? domain : "");
    if (length < 0 || size_t(length) > maximumTextLength)
        return 0;
    return assignText(text, composed) ? 1 : 0;
}

bool FidoAddress::isWellFormed(const char* text)
{
    FidoAddress address(text);
    return address.parse() != 0 && isNumberPart(address.zoneText) && address.namesNode() &&
           (!address.domain || *address.domain);
}

bool FidoAddress::namesNode() const
{
    return isNumberPart(netText) && isNumberPart(nodeText) && (!pointText || isNumberPart(pointText));
}

bool FidoAddress::servesNetworkOf(const FidoAddress& own, const FidoAddress& destination)
{
    // Zones 2 and 5 pass here, 21 and 21 pass the next test, 21 and 2 need equal domains. Zone 0
    // counts as below 7.
    if (own.zone < 7 && destination.zone < 7)
        return true;
    if (own.zone == destination.zone)
        return true;
    return own.domain && destination.domain && compareNoCase(own.domain, destination.domain) == 0;
}
