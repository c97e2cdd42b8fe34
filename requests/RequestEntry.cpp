/*
 * Holds a request's texts as copies of its own and moves them to and from the records of a request
 * list. Running out of memory does not throw when a text is copied: it leaves the file name or
 * description null, which whoever constructs an entry has to check. Writing turns a null text into
 * an empty one, so a record read back has no null file name or description.
 */
#include "requests/RequestEntry.h"

#include "config/BinaryFile.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

std::unique_ptr<char[]> copyOf(const char* text)
{
    if (!text)
        return nullptr;
    size_t length = std::strlen(text);
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (copy)
        std::memcpy(copy.get(), text, length + 1);
    return copy;
}

bool sameText(const char* a, const char* b)
{
    // Two missing texts are equal, but a missing and an empty one are not.
    return a && b ? std::strcmp(a, b) == 0 : a == b;
}

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// Raised before use, so the first id is 1; atomic, so that entries made on different threads get
// different ids.
std::atomic<uint32_t> lastId{0};

} // namespace

RequestEntry::RequestEntry(const char* addressText, const char* fileName, const char* description, uint32_t size,
    uint32_t ownerView)
    : id(++lastId), address(addressText), ownerView(ownerView), fileName(copyOf(fileName)), description(copyOf(description)),
      size(size)
{
}

bool RequestEntry::isEqual(const RequestEntry& other) const
{
    return sameText(address.text, other.address.text) && sameText(fileName.get(), other.fileName.get())
        && size == other.size;
}

int RequestEntry::writeRecord(std::FILE* file) const
{
    return writeString(file, orEmpty(address.text)) && writeString(file, orEmpty(fileName.get()))
            && writeString(file, orEmpty(description.get())) && writeU32(file, size)
        ? 1
        : 0;
}

int RequestEntry::readRecord(std::FILE* file, size_t* nameLength)
{
    char addressText[recordTextCapacity + 1];
    char name[recordTextCapacity + 1];
    char text[recordTextCapacity + 1];
    uint32_t value;
    size_t nameConsumed = 0;
    // A name of 300 characters consumes 301 bytes with its NUL and is reported as 300, although
    // only 255 are kept.
    if (!readString(file, addressText) || !(nameConsumed = readString(file, name)) || !readString(file, text) ||
        !readU32(file, value))
        return 0;
    // What was read of the name, less its NUL (a name the file's end cut
    // off has none).
    if (nameLength)
        *nameLength = nameConsumed > std::strlen(name) ? nameConsumed - 1 : nameConsumed;
    // Both copies are made before any member changes, so a failure to make one leaves the entry as
    // it was.
    std::unique_ptr<char[]> newName = copyOf(name);
    std::unique_ptr<char[]> newDescription = copyOf(text);
    if (!newName || !newDescription || !address.assignText(address.text, addressText))
        return 0;
    fileName = std::move(newName);
    description = std::move(newDescription);
    size = value;
    return 1;
}
