#pragma once

#include "config/Configuration.h"

#include <memory>
#include <mutex>

// The settings as every thread but the main one sees them: a value that
// never changes once published. The main thread edits its own
// Configuration and publishes a copy after each change; a thread takes the
// current value when a job starts (a view when it opens its list, the
// search when it starts, a command when it runs) and keeps it to the end,
// so no list it walks changes under it.
class PublishedSettings {
public:
    // The defaults, until the first publish.
    PublishedSettings();

    std::shared_ptr<const Configuration> current() const;
    // Publishes a copy of `settings`; false when memory ran out, and the
    // value before stays.
    bool publish(const Configuration& settings);

private:
    mutable std::mutex lock;
    std::shared_ptr<const Configuration> value;
};
