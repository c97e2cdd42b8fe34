#pragma once

#include "base/OwnedList.h"
#include "config/BinaryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Writes a record's fields to a binary file in the current layout: the
// other direction of FieldReader, over the same field list.
class FieldWriter {
public:
    explicit FieldWriter(std::FILE* file) : file(file) {}

    bool has(uint32_t) const { return true; }

    // A longer text is cut to the width.
    bool text(const std::string& field, size_t width) { return writeString(file, field, width); }
    bool number(uint8_t field) { return writeU8(file, field); }
    bool number(uint16_t field) { return writeU16(file, field); }
    bool number(uint32_t field) { return writeU32(file, field); }
    bool number(int32_t field) { return writeI32(file, field); }
    bool flags(uint8_t field, uint8_t neverSaved) { return writeU8(file, uint8_t(field & ~neverSaved)); }

    // The count, then every entry with `fields`; `make` is the reader's.
    template <class Entry, class Make, class Fields>
    bool list(OwnedList<Entry>& list, Make, Fields fields)
    {
        if (!writeU16(file, static_cast<uint16_t>(list.count())))
            return false;
        for (Entry& entry : list)
            if (!fields(entry))
                return false;
        return true;
    }

private:
    std::FILE* file;
};
