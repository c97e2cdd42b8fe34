#include "search/SearchJob.h"

#include "config/FileListDef.h"

#include <new>

SearchJob::SearchJob(std::shared_ptr<const Configuration> settings, const SearchQuery& query,
    const ObjectList& catalogue)
    : settings(std::move(settings)), query(query)
{
    for (const ListNode* member = catalogue.first(); member; member = member->next) {
        const auto* list = static_cast<const FileListDef*>(member);
        if (!(list->flags & FileListDef::Marked))
            continue;
        if (auto* copy = new (std::nothrow) FileListDef(*list))
            lists.append(copy);
    }
}

SearchJob::~SearchJob()
{
    lists.deleteAll();
}
