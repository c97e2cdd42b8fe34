#pragma once

#include "fido/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The fixed header of a stored netmail message, field by field in file order.
struct MessageHeader {
    char fromUserName[36];
    char toUserName[36];
    char subject[72];
    char dateTime[20];
    uint16_t timesRead;
    uint16_t destNode;
    uint16_t origNode;
    uint16_t cost;
    uint16_t origNet;
    uint16_t destNet;
    uint16_t destZone;
    uint16_t origZone;
    uint16_t destPoint;
    uint16_t origPoint;
    uint16_t replyTo;
    uint16_t attribute;
    uint16_t nextReply;
};

// The text behind the header: NUL-terminated, lines ended by a carriage
// return alone, control lines opened by byte 1.
struct MessageText {
    char* buffer;
    int32_t bytesRead; // by the last read, NUL included
    int32_t capacity;
};

// One netmail message in the stored form: a 190-byte header (numbers little
// endian) and the text with its NUL, one message per file "%d.MSG".
class StoredMessage {
public:
    static constexpr size_t headerSize = 190;

    enum Attribute : uint16_t {
        Private = 0x0001,
        Crash = 0x0002,
        FileAttached = 0x0010,
        KillSent = 0x0080,
        Local = 0x0100,
        HoldForPickup = 0x0200,
    };

    // The header is left undefined until clearHeader. Without memory for the
    // text, text.buffer is null and every text operation fails.
    StoredMessage(const char* initialText, int32_t capacity);
    ~StoredMessage();
    StoredMessage(const StoredMessage&) = delete;
    StoredMessage& operator=(const StoredMessage&) = delete;

    void clearHeader();

    void setFromUserName(const char* name);
    void setToUserName(const char* name);
    void setSubject(const char* subject);
    // "05 Mar 96  14:07:33": English month names whatever the locale.
    void setDateTime(const DateTime& when);
    void setTimesRead(uint16_t value) { header.timesRead = value; }
    void setCost(uint16_t value) { header.cost = value; }
    void setReplyTo(uint16_t value) { header.replyTo = value; }
    void setNextReply(uint16_t value) { header.nextReply = value; }
    void setAttribute(uint16_t value) { header.attribute = value; }
    void setDestNet(uint16_t value) { header.destNet = value; }
    void setDestNode(uint16_t value) { header.destNode = value; }
    void setOrigNet(uint16_t value) { header.origNet = value; }
    void setOrigNode(uint16_t value) { header.origNode = value; }
    // Destination in the low 16 bits, origin in the high 16 bits.
    void setZones(uint32_t zones);
    void setPoints(uint32_t points);

    // Creates or truncates the file; 1 when header and text were written.
    int writeToFile(const char* path);
    // Header and text into an open file.
    int writeTo(std::FILE* file) const;
    // 1 when the header and at least one text byte (the NUL counts) were read.
    int readFromFile(const char* path);
    int readFrom(std::FILE* file);

    int writeHeader(std::FILE* file) const;
    int readHeader(std::FILE* file);
    int writeText(std::FILE* file) const;
    // Reads up to and including the NUL, keeping at most capacity - 1
    // characters; a longer text is cut and its rest left unread. Returns
    // the bytes read (0: none, or no buffer).
    int32_t readText(std::FILE* file);

    MessageHeader header;
    MessageText text;
};

// The largest number among the names *.MSG in the directory (any case), 0
// when there is none; a new message gets the result + 1. Names that are not
// numbers count as 0.
uint32_t highestMessageNumber(const char* directory);
