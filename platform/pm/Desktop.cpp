#include "platform/pm/Desktop.h"

#include "platform/dos/Beep.h"
#include "platform/dos/ThreadActivity.h"
#include "platform/pm/CellGeometry.h"
#include "platform/pm/Compositor.h"
#include "platform/pm/FrameWindow.h"
#include "platform/pm/WindowManager.h"

#include <atomic>
#include <memory>

namespace {

std::atomic<Desktop*> running{nullptr};
std::unique_ptr<Desktop> owned;

} // namespace

Desktop* currentDesktop()
{
    return running.load();
}

bool startDesktop(ScreenDevice& device)
{
    if (running.load())
        return false;
    owned = std::make_unique<Desktop>(device);
    if (!owned->start()) {
        owned.reset();
        return false;
    }
    running = owned.get();
    return true;
}

void stopDesktop()
{
    running = nullptr;
    if (owned)
        owned->stop();
    owned.reset();
}

Desktop::Desktop(ScreenDevice& device) : screen(device) {}

Desktop::~Desktop()
{
    stop();
}

bool Desktop::start()
{
    using namespace CellGeometry;
    windowManager().reset(screen.columns() * cellWidth, screen.rows() * cellHeight);
    ThreadActivity::begin();
    thread = std::thread([this] { run(); });
    if (!screen.open(*this)) {
        stop();
        return false;
    }
    setBeepSink([this](ULONG frequency, ULONG milliseconds) { screen.beep(frequency, milliseconds); });
    return true;
}

void Desktop::stop()
{
    if (!thread.joinable())
        return;
    screen.close();
    setBeepSink(nullptr);
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        signal.notify_all();
    }
    thread.join();
}

void Desktop::deliver(const InputEvent& event)
{
    post([this, event] { handle(event); });
}

void Desktop::post(std::function<void()> task)
{
    std::lock_guard<std::mutex> hold(lock);
    tasks.push_back(std::move(task));
    wakeLocked();
}

void Desktop::markDirty()
{
    std::lock_guard<std::mutex> hold(lock);
    if (dirty)
        return;
    dirty = true;
    wakeLocked();
}

// The input thread counts as busy from the moment it has work.
void Desktop::wakeLocked()
{
    if (idleWaiting) {
        idleWaiting = false;
        ThreadActivity::begin();
    }
    signal.notify_all();
}

void Desktop::run()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        if (!tasks.empty()) {
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            hold.unlock();
            task();
            hold.lock();
            continue;
        }
        if (dirty) {
            dirty = false;
            hold.unlock();
            compose();
            hold.lock();
            continue;
        }
        if (stopping)
            break;
        idleWaiting = true;
        ThreadActivity::end();
        signal.wait(hold, [this] { return !tasks.empty() || dirty || stopping; });
        if (idleWaiting) {
            idleWaiting = false;
            ThreadActivity::begin();
        }
    }
    ThreadActivity::end();
}

void Desktop::handle(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::Key:
        input.handleKey(event);
        break;
    case InputEvent::Kind::Mouse:
        input.handleMouse(event, now());
        break;
    case InputEvent::Kind::Resize: {
        using namespace CellGeometry;
        LONG width = event.columns * cellWidth, height = event.rows * cellHeight;
        {
            WindowManager& manager = windowManager();
            std::lock_guard<std::mutex> hold(manager.lock);
            Window* desktop = manager.window(HWND_DESKTOP);
            desktop->cx = width;
            desktop->cy = height;
        }
        fitMaximizedFrames(width, height);
        markDirty();
        break;
    }
    case InputEvent::Kind::ClockAdvanced: {
        WindowManager& manager = windowManager();
        std::lock_guard<std::mutex> hold(manager.lock);
        for (auto& [handle, queue] : manager.queues)
            if (auto alive = queue.lock())
                alive->wake();
        break;
    }
    }
}

void Desktop::compose()
{
    CellGrid shown(screen.columns(), screen.rows());
    TextCursor cursor;
    composeScreen(shown, cursor);
    screen.present(shown, cursor);
}
