/*
 * Copies a pending request into strings of its own; a null address, file name or description
 * becomes an empty string.
 */
#include "ui/requests/RequestRow.h"

#include "requests/RequestEntry.h"

namespace {

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

RequestShown::RequestShown(const RequestEntry& entry)
    : id(entry.id), address(orEmpty(entry.address.text)), fileName(orEmpty(entry.fileName.get())),
      description(orEmpty(entry.description.get())), size(entry.size), marked(entry.isMarked())
{
}
