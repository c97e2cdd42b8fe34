/*
 * Constructs address entries; a copy takes the address but not the place in a list.
 */
#include "config/AkaEntry.h"

#include <utility>

AkaEntry::AkaEntry(std::string address) : address(std::move(address)) {}

AkaEntry::AkaEntry(const AkaEntry& other) : AkaEntry(other.address) {}
