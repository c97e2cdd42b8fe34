#pragma once

#include "base/ListNode.h"
#include "fido/FidoAddress.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class FileListView;

// One pending file request: ask the node `address` for `fileName`. Entries
// live in the pending requests until they are written or discarded.
class RequestEntry : public ListNode {
public:
    enum Flag : uint32_t { Marked = 1 }; // selected in the request window

    // The address is kept as text, not parsed; missing texts stay none.
    RequestEntry(const char* addressText = nullptr, const char* fileName = nullptr,
        const char* description = nullptr, uint32_t size = 0, FileListView* ownerView = nullptr);
    RequestEntry(const RequestEntry&) = delete;
    RequestEntry& operator=(const RequestEntry&) = delete;

    // Same address text and file name (letter case counting) and same size.
    bool isEqual(const RequestEntry& other) const;

    // One record of a request list file: address text, file name and
    // description, each with its NUL, then the size in 4 little-endian
    // bytes. 1 for success, 0 at the first field that failed.
    int writeRecord(std::FILE* file) const;
    // Texts longer than 255 characters are cut; flags and ownerView stay.
    int readRecord(std::FILE* file);

    bool isMarked() const { return flags & Marked; }

    FidoAddress address;
    FileListView* ownerView;
    std::unique_ptr<char[]> fileName;
    std::unique_ptr<char[]> description;
    uint32_t size;
    uint32_t flags = 0;
};
