/*
 * Allocates the name's copy before the mark that owns it; the destructor releases the copy.
 */
#include "filelists/AreaMark.h"

#include <cstring>
#include <new>

AreaMark* AreaMark::create(const char* name, uint32_t length, uint32_t offset)
{
    if (length > NameCapacity)
        length = NameCapacity;
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
        return nullptr;
    std::memcpy(copy, name, length);
    copy[length] = '\0';
    AreaMark* mark = new (std::nothrow) AreaMark(copy, offset);
    // No mark took ownership of the copy, so it is released here.
    if (!mark)
        delete[] copy;
    return mark;
}

AreaMark::~AreaMark()
{
    delete[] name;
}
