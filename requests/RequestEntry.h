#pragma once

#include "base/ListLinks.h"
#include "fido/FidoAddress.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// One pending file request: ask the node `address` for `fileName`. Entries
// live in the pending requests until they are written or discarded.
class RequestEntry : public ListLinks<RequestEntry> {
public:
    enum Flag : uint32_t { Marked = 1 }; // selected in the request window

    // The address is kept as text, not parsed; missing texts stay none.
    RequestEntry(const char* addressText = nullptr, const char* fileName = nullptr,
        const char* description = nullptr, uint32_t size = 0, uint32_t ownerView = 0);
    RequestEntry(const RequestEntry&) = delete;
    RequestEntry& operator=(const RequestEntry&) = delete;

    // Same address text and file name (letter case counting) and same size.
    bool isEqual(const RequestEntry& other) const;

    // One record of a request list file: address text, file name and
    // description, each with its NUL, then the size in 4 little-endian
    // bytes. 1 for success, 0 at the first field that failed.
    int writeRecord(std::FILE* file) const;
    // Texts longer than 255 characters are cut; flags and ownerView stay.
    // `nameLength`, when given, gets the length the file name had in the
    // file, so that a cut one can be told.
    static constexpr size_t recordTextCapacity = 255;
    int readRecord(std::FILE* file, size_t* nameLength = nullptr);

    bool isMarked() const { return flags & Marked; }

    // Stable while the entry lives, never 0, never given twice in a run:
    // the windows name a request by it, not by where it lies.
    const uint32_t id;
    FidoAddress address;
    // The number of the view that marks the request's line; 0 for none.
    // Under the pending requests' lock, as the list is.
    uint32_t ownerView;
    std::unique_ptr<char[]> fileName;
    std::unique_ptr<char[]> description;
    uint32_t size;
    uint32_t flags = 0;
    // Run time, not in request lists: an update request asks only for a
    // file newer than this (Unix seconds; 0 for none). An auto-request
    // takes it from its reference file.
    int64_t newerThan = 0;
    // The list line the request was made from: the list file as the
    // catalogue names it, the line's file offset and the list text's size
    // then. Kept beside the journal, so that a view that opens the same list
    // again shows the line as requested; no list file for none.
    struct Origin {
        std::string listFile;
        uint32_t offset = 0;
        uint64_t listSize = 0;
    };
    Origin origin;
};
