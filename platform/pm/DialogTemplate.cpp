/*
 * Keeps dialog templates in one map keyed by resource id, shared by all callers under a mutex; a
 * lookup copies the entry out, so a later registration leaves that copy unchanged.
 */
#include "platform/pm/DialogTemplate.h"

#include <map>
#include <mutex>

namespace {

std::mutex templateLock;
std::map<ULONG, DialogTemplate> templates;

} // namespace

bool registerDialogTemplate(ULONG resourceId, DialogTemplate dialog)
{
    std::lock_guard<std::mutex> hold(templateLock);
    templates[resourceId] = std::move(dialog);
    return true;
}

bool findDialogTemplate(ULONG resourceId, DialogTemplate& dialog)
{
    std::lock_guard<std::mutex> hold(templateLock);
    auto found = templates.find(resourceId);
    if (found == templates.end())
        return false;
    dialog = found->second;
    return true;
}
