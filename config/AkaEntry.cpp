/*
 * Fills an entry's address; a copy takes the address but not the list links.
 */
#include "config/AkaEntry.h"

#include "base/TextField.h"

AkaEntry::AkaEntry(const char* address)
{
    copyField(this->address, address);
}

AkaEntry::AkaEntry(const AkaEntry& other) : AkaEntry(other.address) {}
