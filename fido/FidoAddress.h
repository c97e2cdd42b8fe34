#pragma once

#include <cstdint>

// A FidoNet address zone:net/node.point@domain. `text` is kept exactly as
// entered; parse fills the part texts and numbers from it. A part that is not
// in the text has no text (null) and the number 0, which differs from a part
// present but empty ("2:240/" has an empty node text).
class FidoAddress {
public:
    explicit FidoAddress(const char* text = nullptr);
    FidoAddress(const FidoAddress& other);
    FidoAddress& operator=(const FidoAddress& other);
    ~FidoAddress();

    // Splits `text` from its right-hand end and returns the zone; 0 means
    // failure (no text, no memory, or zone 0). Each separator is looked for
    // only in the text before the part already taken, so 2:240/5@fido.net
    // has no point and the domain fido.net.
    uint16_t parse();

    // Replaces the string in `field` by a copy of `newText`; returns the
    // copy, or null when it could not be made (the field is then null).
    char* assignText(char*& field, const char* newText);

    // text = zone:net/node, with .point when the point is not 0. 1 or 0.
    int formatFromNumbers();
    // text = zoneText:netText/nodeText[.pointText][@domain]; 0 without the
    // first three parts or when longer than 255 characters.
    int formatFromParts();

    // Whether an address the user entered names a node: zone, net and node
    // (and a point, when there is one) each a decimal number up to 65535,
    // the zone not 0, and any domain after '@'. "2:BIG/" and
    // "1:234/52:240/5555.7" do not.
    static bool isWellFormed(const char* text);
    // Whether the parsed address names a node: its net and node (and its
    // point, when it has one) are decimal numbers up to 65535. "2:BIG/",
    // the address a list named BIG.TXT gets, names none.
    bool namesNode() const;

    // Whether own may send to destination: both zones below 7, equal zones,
    // or equal domains (ASCII letters compared without case).
    static bool servesNetworkOf(const FidoAddress& own, const FidoAddress& destination);

    char* text = nullptr;
    char* domain = nullptr;
    char* zoneText = nullptr;
    char* netText = nullptr;
    char* nodeText = nullptr;
    char* pointText = nullptr;
    uint16_t zone = 0;
    uint16_t net = 0;
    uint16_t node = 0;
    uint16_t point = 0;

private:
    bool takePart(char*& part, uint16_t* number, char separator, const char*& end);
    void releaseAll();
};
