#pragma once

#include "ui/Application.h"

#include <cstdint>
#include <mutex>

// The open views, counted under their list's lock: views come and go on
// threads of their own.
inline uint32_t openViewCount(Application& application)
{
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    return application.openViews.count();
}
