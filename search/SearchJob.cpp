/*
 * Fixes a search's inputs at its start, taking marked lists in catalogue order.
 */
#include "search/SearchJob.h"

#include <new>

SearchJob::SearchJob(std::shared_ptr<const Configuration> settings, const SearchQuery& query,
    const OwnedList<FileListDef>& catalogue)
    : settings(std::move(settings)), query(query)
{
    for (const FileListDef& list : catalogue) {
        if (!(list.flags & FileListDef::Marked))
            continue;
        // A list whose copy gets no memory is skipped; the rest still follow.
        if (auto* copy = new (std::nothrow) FileListDef(list))
            lists.append(copy);
    }
}
