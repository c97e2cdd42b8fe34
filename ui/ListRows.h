#pragma once

#include "base/OwnedList.h"
#include "ui/ListCursor.h"

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The rows of a list window that shows its own copy of a list another
// owner keeps (the pending requests, the history), on the window's thread.
// A Row is an entry of an OwnedList with the `record` it shows, made from
// one.

// A row leaves the window; a top row gives way as ListCursor::entryLeaving
// says. The caller lets the cursor follow once the rows are done.
template <class Row>
void removeRow(OwnedList<Row>& rows, EntryCursor<Row>& cursor, Row* row)
{
    cursor.entryLeaving(row);
    rows.remove(row);
}

// Brings the rows up to date with `records`, the list as read just now in
// its order, each record named by `keyOf`: the rows whose record went leave
// (and a second row of one record), the others take their record anew, and
// records without a row come at the end, as both lists only grow at their
// end. The top row stays and its index follows.
template <class Row, class Record, class KeyOf>
void updateRows(OwnedList<Row>& rows, EntryCursor<Row>& cursor, std::vector<Record>& records, KeyOf keyOf)
{
    using Key = std::decay_t<std::invoke_result_t<KeyOf, const Record&>>;
    std::unordered_map<Key, size_t> positions;
    for (size_t index = 0; index < records.size(); ++index)
        positions.emplace(keyOf(records[index]), index);
    std::vector<bool> shown(records.size(), false);
    for (Row *row = rows.first(), *following; row; row = following) {
        following = row->next;
        const auto found = positions.find(keyOf(row->record));
        if (found == positions.end() || shown[found->second]) {
            removeRow(rows, cursor, row);
            continue;
        }
        shown[found->second] = true;
        row->record = std::move(records[found->second]);
    }
    // As though the rows had gone before the new ones came: a list that
    // was emptied starts again at its top.
    cursor.followTopEntry(rows);
    for (size_t index = 0; index < records.size(); ++index)
        if (!shown[index])
            rows.append(new Row(std::move(records[index])));
    cursor.followTopEntry(rows);
}
