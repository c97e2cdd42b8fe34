#pragma once

#include "base/Failure.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

class AreaMark;
class FileListDocument;
struct SearchQuery;

// The searches inside the one list a view shows (F7, Shift+F7 and F8),
// apart from the window that shows their result.

// The offset of the first entry from `from` on that matches the query's
// expression and lies in an area its mask matches (any entry for an empty
// mask, none in a list without areas then). The list is read through a
// handle of its own on the file `shown` opened, so the view reads on beside
// it and a list replaced on the disk meanwhile is not searched; the areas
// `shown` read when it opened say where an entry lies. None when no entry
// matches or `stop` was set, with `failure` when the list could not be
// read or memory ran out.
std::optional<uint32_t> findEntry(const FileListDocument& shown, const SearchQuery& query, uint32_t from,
                                  const std::atomic<bool>& stop, Failure& failure);

// The first area from `area` on whose name `mask` matches; none when no
// area does.
const AreaMark* findArea(const AreaMark* area, const std::string& mask);
