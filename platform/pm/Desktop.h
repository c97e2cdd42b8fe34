#pragma once

#include "platform/pm/InputPacing.h"
#include "platform/pm/InputRouter.h"
#include "platform/pm/PmTypes.h"
#include "platform/screen/ScreenDevice.h"

#include <atomic>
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

    // Keys and the mouse go to the windows one after the other (InputPacing);
    // everything else the device reports is handled at once.
    void deliver(const InputEvent& event) override;
    // Runs a task on the input thread.
    void post(std::function<void()> task);
    // Something on the screen changed: compose it anew.
    void markDirty();
    // A queue has handled the input the input thread waited for.
    void wakeForInput();

    // True once the process was told to end or lost its terminal: nobody
    // answers a question any more (message boxes and dialogs, Win.h).
    bool isUnattended() const { return unattended; }

    uint64_t now() { return screen.milliseconds(); }
    bool clockRunsByItself() const { return screen.clockRunsByItself(); }
    ScreenDevice& device() { return screen; }
    InputRouter& router() { return input; }
    InputPacing& pacing() { return inputPacing; }

private:
    void run();
    bool nextInputMayGo(std::unique_lock<std::mutex>& hold);
    void waitForWork(std::unique_lock<std::mutex>& hold);
    void wakeLocked();
    void handle(const InputEvent& event);
    void handleMouse(const InputEvent& event);
    void resize(const InputEvent& event);
    void closeProgram(CloseReason reason);
    void compose();

    ScreenDevice& screen;
    InputRouter input;
    InputPacing inputPacing; // the input thread's own
    std::thread thread;
    std::mutex lock;
    std::condition_variable signal;
    std::deque<std::function<void()>> tasks;
    std::deque<std::function<void()>> inputs;
    bool inputWoken = false;
    bool dirty = true;
    bool stopping = false;
    bool idleWaiting = false;
    std::atomic<bool> unattended{false};
};

Desktop* currentDesktop();

// Called by a queue when it has handled what the input thread waits for.
void inputHandled();
