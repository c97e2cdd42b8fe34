#pragma once

#include "base/ObjectList.h"

#include <mutex>

// An ObjectList that several threads touch, with the lock that guards it:
// every change and every walk holds `lock`.
class GuardedList : public ObjectList {
public:
    std::mutex lock;
};
