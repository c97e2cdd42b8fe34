#pragma once

#include "base/ChangeSignal.h"

#include <atomic>

// A flag that other threads wait for: every change of it tells the
// signal's waiters to look again.
class SignalledFlag {
public:
    SignalledFlag(bool value, ChangeSignal& signal) : value(value), signal(signal) {}
    SignalledFlag(const SignalledFlag&) = delete;

    SignalledFlag& operator=(bool changed);
    operator bool() const { return value; }

private:
    std::atomic<bool> value;
    ChangeSignal& signal;
};
