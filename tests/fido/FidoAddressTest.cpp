/*
 * Checks how FidoAddress splits an address text into parts, writes it back, judges its form and
 * compares the networks of two addresses. parse() fills both the part texts and the 16-bit
 * numbers, and the formatting, network and copy tests build on that state, so they call it first.
 * isWellFormed() is static, works on the bare text and is stricter than parse(). Most tests are
 * tables of cases, so a new rule usually means a new row.
 */
#include "fido/FidoAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Part texts: nullptr where the part must be absent.
struct ParseCase {
    const char* text;
    // What parse() returns: the zone number in every row. Zero therefore stands for a text without
    // a usable zone as well as for a zone that wraps to 0.
    uint16_t result;
    uint16_t zone, net, node, point;
    const char* zoneText;
    const char* netText;
    const char* nodeText;
    const char* pointText;
    const char* domain;
};

// Keeps an absent part apart from an empty one: "2:240" has no node text at all, while "2:240/"
// has an empty one.
void expectPart(const char* actual, const char* expected, const char* what)
{
    if (!expected)
        EXPECT_EQ(actual, nullptr) << what;
    else if (!actual)
        ADD_FAILURE() << what << " missing, expected \"" << expected << "\"";
    else
        EXPECT_STREQ(actual, expected) << what;
}

TEST(FidoAddressTest, ParseTakesTheAddressApartFromTheRight)
{
    // Without a colon, what is left of the slash counts as the zone, so "240/123" gives zone 240
    // and no net. Numbers keep their low 16 bits while the texts stay complete: 70000 - 65536 =
    // 4464, 65537 becomes 1 and 65536 becomes 0. Conversion skips a leading blank and stops at the
    // first character that isn't a digit, so the point text "1.2" counts as 1.
    const ParseCase cases[] = {
        {"2:240/123.5@fidonet", 2, 2, 240, 123, 5, "2", "240", "123", "5", "fidonet"},
        {"2:240/123", 2, 2, 240, 123, 0, "2", "240", "123", nullptr, nullptr},
        {"240/123", 240, 240, 0, 123, 0, "240", nullptr, "123", nullptr, nullptr},
        {"2:240", 2, 2, 240, 0, 0, "2", "240", nullptr, nullptr, nullptr},
        {"", 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr, nullptr},
        {"fidonet", 0, 0, 0, 0, 0, "fidonet", nullptr, nullptr, nullptr, nullptr},
        {"2:240/123.0", 2, 2, 240, 123, 0, "2", "240", "123", "0", nullptr},
        {" 2:240/1", 2, 2, 240, 1, 0, " 2", "240", "1", nullptr, nullptr},
        {"70000:65537/1.65536", 4464, 4464, 1, 1, 0, "70000", "65537", "1", "65536", nullptr},
        {"65536:1/1", 0, 0, 1, 1, 0, "65536", "1", "1", nullptr, nullptr},
        {"2:240/", 2, 2, 240, 0, 0, "2", "240", "", nullptr, nullptr},
        // Separators are looked for only before the part already taken.
        {"2:240/5@fido.net", 2, 2, 240, 5, 0, "2", "240", "5", nullptr, "fido.net"},
        {"2:240/5.1@a/b:c", 2, 2, 240, 5, 1, "2", "240", "5", "1", "a/b:c"},
        {"2:240/5.1.2", 2, 2, 240, 5, 1, "2", "240", "5", "1.2", nullptr},
    };
    for (const auto& c : cases) {
        // Names the address in each failure, including those reported from within expectPart.
        SCOPED_TRACE(c.text);
        FidoAddress address(c.text);
        EXPECT_EQ(address.parse(), c.result);
        EXPECT_EQ(address.zone, c.zone);
        EXPECT_EQ(address.net, c.net);
        EXPECT_EQ(address.node, c.node);
        EXPECT_EQ(address.point, c.point);
        expectPart(address.zoneText, c.zoneText, "zoneText");
        expectPart(address.netText, c.netText, "netText");
        expectPart(address.nodeText, c.nodeText, "nodeText");
        expectPart(address.pointText, c.pointText, "pointText");
        expectPart(address.domain, c.domain, "domain");
        EXPECT_STREQ(address.text, c.text) << "parse never rewrites the text";
    }
}

TEST(FidoAddressTest, ParseWithoutTextFailsAndRepeatedParseLeavesNoStalePart)
{
    FidoAddress none;
    EXPECT_EQ(none.parse(), 0);
    EXPECT_EQ(none.zoneText, nullptr);

    FidoAddress address("2:240/1.5@fidonet");
    ASSERT_EQ(address.parse(), 2);
    // The new text has neither point nor domain, so the point 5 and "fidonet" of the first parse
    // must disappear instead of lingering beside the new node.
    ASSERT_NE(address.assignText(address.text, "3:100/7"), nullptr);
    EXPECT_EQ(address.parse(), 3);
    EXPECT_EQ(address.pointText, nullptr);
    EXPECT_EQ(address.domain, nullptr);
    EXPECT_EQ(address.point, 0);
    EXPECT_STREQ(address.nodeText, "7");
}

TEST(FidoAddressTest, FormatFromNumbersAndFromParts)
{
    FidoAddress zeroPoint("2:240/123.0");
    ASSERT_EQ(zeroPoint.parse(), 2);
    // The parts still hold the point text "0", so ".0" survives; formatting from numbers leaves
    // out a point of 0.
    EXPECT_EQ(zeroPoint.formatFromParts(), 1);
    EXPECT_STREQ(zeroPoint.text, "2:240/123.0");
    EXPECT_EQ(zeroPoint.formatFromNumbers(), 1);
    EXPECT_STREQ(zeroPoint.text, "2:240/123");

    // Formatting from numbers drops the leading blank and the domain, as neither is part of a
    // number.
    FidoAddress full(" 2:240/123.5@fidonet");
    ASSERT_EQ(full.parse(), 2);
    EXPECT_EQ(full.formatFromNumbers(), 1);
    EXPECT_STREQ(full.text, "2:240/123.5");
    // Parsed again so that the parts come from the shortened text and no longer include the blank
    // or the domain.
    full.parse();
    EXPECT_EQ(full.formatFromParts(), 1);
    EXPECT_STREQ(full.text, "2:240/123.5");

    FidoAddress noNode("2:240");
    noNode.parse();
    // Without a node part there is nothing complete to write: the call returns 0 and leaves the
    // text as it was.
    EXPECT_EQ(noNode.formatFromParts(), 0);
    EXPECT_STREQ(noNode.text, "2:240");

    // The address is 8 + 250 = 258 characters long. Formatting must refuse it and keep the old
    // text whole, not cut it off.
    const std::string longDomain(250, 'd');
    FidoAddress tooLong(("2:240/1@" + longDomain).c_str());
    tooLong.parse();
    EXPECT_EQ(tooLong.formatFromParts(), 0);
    EXPECT_EQ(std::string(tooLong.text), "2:240/1@" + longDomain);
}

TEST(FidoAddressTest, AWellFormedAddressNamesANode)
{
    // Net and node may be 0 but the zone may not, and 65535 is the highest number accepted. Some
    // texts that parse() takes fail here: a leading blank, a missing net or node, a number that
    // would wrap, and a separator with nothing after it.
    const std::pair<const char*, bool> cases[] = {
        {"2:240/2000", true},
        {"2:240/5.1", true},
        {"1:105/42@fidonet", true},
        {"2:0/0", true},
        {"65535:65535/65535.65535", true},
        {"2:BIG/", false},
        {"2:NODE/LIST", false},
        {"1:234/52:240/5555.7", false},
        {"2:240", false},
        {"240/5", false},
        {"0:240/5", false},
        {"2:240/5.", false},
        {"2:240/5@", false},
        {"2:240/65536", false},
        {" 2:240/5", false},
        {"", false},
        {nullptr, false},
    };
    // Streaming a null char pointer is not allowed, hence the replacement text for the last case.
    for (const auto& [text, wellFormed] : cases)
        EXPECT_EQ(FidoAddress::isWellFormed(text), wellFormed) << (text ? text : "(null)");
}

TEST(FidoAddressTest, ServesNetworkOf)
{
    struct Case {
        const char* own;
        const char* destination;
        bool serves;
    };
    // When both addresses have a domain, the domains decide, ignoring ASCII case and comparing the
    // full name: "fsxnet" doesn't match "fsxnet2". Otherwise the zones decide: they must be equal
    // or both below 7, so 1 serves 3 and 21 serves 21, but 7 doesn't serve 1.
    const Case cases[] = {
        {"1:105/3", "3:633/260", true},     // both zones below 7
        {"2:240/5", "21:1/100", false},
        {"2:240/5@fidonet", "21:1/100@FidoNet", true},
        {"2:240/5@fidonet", "21:1/100", false}, // one domain only
        {"21:1/1", "21:2/2", true},
        {"7:1/1", "1:1/1", false},
        {"21:1/1@fsxnet", "22:1/1@fsxnet2", false},
        {"21:1/1@\x84net", "22:1/1@\x8Enet", false}, // umlauts are not folded
    };
    for (const auto& c : cases) {
        FidoAddress own(c.own), destination(c.destination);
        // The comparison needs the parsed zone and domain, so a failed parse ends the test here.
        ASSERT_NE(own.parse(), 0);
        ASSERT_NE(destination.parse(), 0);
        EXPECT_EQ(FidoAddress::servesNetworkOf(own, destination), c.serves) << c.own << " -> " << c.destination;
    }
}

TEST(FidoAddressTest, CopiesOwnTheirStrings)
{
    FidoAddress original("2:240/5.1@fidonet");
    original.parse();
    FidoAddress copy(original);
    FidoAddress assigned;
    assigned = original;
    // Changed after both copies were made: a copy that shared its strings with the original would
    // now show "other" or point to released memory.
    original.assignText(original.domain, "other");
    for (const FidoAddress* address : {&copy, &assigned}) {
        EXPECT_STREQ(address->text, "2:240/5.1@fidonet");
        EXPECT_STREQ(address->domain, "fidonet");
        EXPECT_STREQ(address->pointText, "1");
        EXPECT_EQ(address->node, 5);
        EXPECT_EQ(address->zone, 2);
    }
}

} // namespace
