#pragma once

#include "platform/pm/InputRouter.h"
#include "platform/pm/PmTypes.h"
#include "platform/screen/ScreenDevice.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs the window system on a device: starts the input thread, which reads
// the device's input, routes it to the windows (accelerators, menus, focus,
// capture) and puts the windows' cells together on the device whenever
// something changed.
bool startDesktop(ScreenDevice& device);
// Every window and queue must be gone before.
void stopDesktop();

class Desktop : public InputSink {
public:
    explicit Desktop(ScreenDevice& device);
    ~Desktop() override;

    bool start();
    void stop();

    void deliver(const InputEvent& event) override;
    // Runs a task on the input thread.
    void post(std::function<void()> task);
    // Something on the screen changed: compose it anew.
    void markDirty();

    uint64_t now() { return screen.milliseconds(); }
    bool clockRunsByItself() const { return screen.clockRunsByItself(); }
    ScreenDevice& device() { return screen; }
    InputRouter& router() { return input; }

private:
    void run();
    void wakeLocked();
    void handle(const InputEvent& event);
    void compose();

    ScreenDevice& screen;
    InputRouter input;
    std::thread thread;
    std::mutex lock;
    std::condition_variable signal;
    std::deque<std::function<void()>> tasks;
    bool dirty = true;
    bool stopping = false;
    bool idleWaiting = false;
};

Desktop* currentDesktop();
