#pragma once

#include "base/OwnedList.h"
#include "config/BinaryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Reads a record's fields from a binary file, for a field list that is
// walked by FieldReader and FieldWriter alike, so the two directions cannot
// differ. Fields added in a later layout are read only when the file's
// version has them.
class FieldReader {
public:
    FieldReader(std::FILE* file, uint32_t version) : file(file), version(version) {}

    bool has(uint32_t sinceVersion) const { return version >= sinceVersion; }

    // At most `width` characters of the field; the rest is read and dropped.
    bool text(std::string& field, size_t width) { return readString(file, field, width) > 0; }
    bool number(uint8_t& field) { return readU8(file, field); }
    bool number(uint16_t& field) { return readU16(file, field); }
    bool number(uint32_t& field) { return readU32(file, field); }
    bool number(int32_t& field) { return readI32(file, field); }
    // Flags with bits that are never saved: read as they stand.
    bool flags(uint8_t& field, uint8_t) { return readU8(file, field); }

    // A counted list: each entry is made, read with `fields` and appended;
    // one that cannot be read completely is dropped and ends the list.
    template <class Entry, class Make, class Fields>
    bool list(OwnedList<Entry>& list, Make make, Fields fields)
    {
        uint16_t count;
        if (!readU16(file, count))
            return false;
        for (uint16_t index = 0; index < count; ++index) {
            auto* entry = make();
            if (!entry)
                return false;
            if (!fields(*entry)) {
                delete entry;
                return false;
            }
            list.append(entry);
        }
        return true;
    }

private:
    std::FILE* file;
    uint32_t version;
};
