#pragma once

#include "base/ListNode.h"
#include "config/FileListDef.h"

#include <cstdint>
#include <memory>

// The part of a search result text that came from one list: from its framed
// heading (`start`) to the end of its count line (`end`), offsets in the
// result text. A result index is an ObjectList of these in file order.
class ResultSection : public ListNode {
public:
    ResultSection(std::unique_ptr<FileListDef> def = nullptr, uint32_t start = 0, uint32_t end = 0)
        : def(std::move(def)), start(start), end(end)
    {
    }

    std::unique_ptr<FileListDef> def; // the source list; none when unknown
    uint32_t start;
    uint32_t end;
};
