/*
 * Stores the flag, then notifies; callers must not hold the signal's lock.
 */
#include "base/SignalledFlag.h"

SignalledFlag& SignalledFlag::operator=(bool changed)
{
    value = changed;
    signal.notify();
    return *this;
}
