/*
 * Owns the single running desktop and its input thread. Device events arrive through deliver(),
 * which sorts keys and mouse into a paced queue and everything else into a task queue; markDirty()
 * merely notes that the screen must be composed. run() drains both queues and composes on its own
 * thread, giving up the desktop's lock around each piece of work so that the work itself may post,
 * mark dirty or wake. ThreadActivity is told when the thread has work and when it waits.
 * startDesktop() must succeed before currentDesktop() yields anything, and stopDesktop() withdraws
 * that pointer before it joins the thread.
 */
#include "platform/pm/Desktop.h"

#include "platform/dos/Beep.h"
#include "platform/dos/ThreadActivity.h"
#include "platform/pm/CellGeometry.h"
#include "platform/pm/Compositor.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/FrameWindow.h"
#include "platform/pm/Win.h"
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
    // Published after start() has succeeded; until then currentDesktop() yields null and callers
    // such as inputHandled() do nothing.
    running = owned.get();
    return true;
}

void stopDesktop()
{
    // Withdrawn first, so that later calls of currentDesktop() no longer find an object about to
    // be destroyed.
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

// The device knows its size once it is open (a terminal learns it then);
// what it delivers meanwhile waits for the input thread.
bool Desktop::start()
{
    using namespace CellGeometry;
    if (!screen.open(*this))
        return false;
    windowManager().reset(screen.columns() * cellWidth, screen.rows() * cellHeight);
    // Counted before the thread exists, so there is no gap in which it has work but does not count
    // as busy. run() ends this count when it leaves.
    ThreadActivity::begin();
    thread = std::thread([this] { run(); });
    setBeepSink([this](ULONG frequency, ULONG milliseconds) { screen.beep(frequency, milliseconds); });
    return true;
}

void Desktop::stop()
{
    // Makes a second call harmless: the destructor stops again after stopDesktop() did, and also
    // runs after a failed start().
    if (!thread.joinable())
        return;
    screen.close();
    // The sink holds a pointer to this object and must not outlive it.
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
    std::lock_guard<std::mutex> hold(lock);
    bool userInput = event.kind == InputEvent::Kind::Key || event.kind == InputEvent::Kind::Mouse;
    (userInput ? inputs : tasks).push_back([this, event] { handle(event); });
    // Ends a wait that has no deadline because no input was queued, so that the pacing is asked
    // about the new event.
    inputWoken |= userInput;
    wakeLocked();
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
    // Changes made before the next composition share one pass; whoever set the flag has already
    // woken the thread.
    if (dirty)
        return;
    dirty = true;
    wakeLocked();
}

void Desktop::wakeForInput()
{
    std::lock_guard<std::mutex> hold(lock);
    inputWoken = true;
    wakeLocked();
}

void inputHandled()
{
    if (Desktop* desktop = currentDesktop())
        desktop->wakeForInput();
}

// The input thread counts as busy from the moment it has work.
void Desktop::wakeLocked()
{
    // The waker counts the thread as busy on its behalf, before it has really woken. Clearing
    // idleWaiting tells waitForWork() not to count it a second time.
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
        // Tasks come first, then composing, then a single input. Each branch returns to the top,
        // so the effects of one input are handled and shown before the next is considered.
        if (!tasks.empty()) {
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            hold.unlock();
            task();
            hold.lock();
            continue;
        }
        if (dirty) {
            // Cleared before composing: a change made during compose() sets it again and gets a
            // pass of its own.
            dirty = false;
            hold.unlock();
            compose();
            hold.lock();
            continue;
        }
        if (nextInputMayGo(hold)) {
            std::function<void()> step = std::move(inputs.front());
            inputs.pop_front();
            hold.unlock();
            step();
            hold.lock();
            continue;
        }
        // Reached when no task or composition is left and no input may go on; input still held
        // back by the pacing is dropped.
        if (stopping)
            break;
        waitForWork(hold);
    }
    ThreadActivity::end();
}

// Asks the queues without the desktop's lock: their lock comes first.
bool Desktop::nextInputMayGo(std::unique_lock<std::mutex>& hold)
{
    // Reset before the pacing is asked. A wakeForInput() that comes while the lock is released
    // sets it again, and waitForWork() then returns at once instead of missing it.
    inputWoken = false;
    if (inputs.empty())
        return false;
    hold.unlock();
    bool ready = inputPacing.mayGoOn(InputPacing::Clock::now());
    hold.lock();
    return ready && !inputs.empty();
}

void Desktop::waitForWork(std::unique_lock<std::mutex>& hold)
{
    idleWaiting = true;
    ThreadActivity::end();
    auto woken = [this] { return !tasks.empty() || dirty || stopping || inputWoken; };
    InputPacing::Clock::time_point deadline = inputPacing.deadline();
    // Without input there is nothing to time, and time_point::max() stands for no deadline; both
    // wait until woken.
    if (inputs.empty() || deadline == InputPacing::Clock::time_point::max())
        signal.wait(hold, woken);
    else
        signal.wait_until(hold, deadline, woken);
    // Still set when the deadline passed or the condition already held on entry: no waker did the
    // counting, so it is done here.
    if (idleWaiting) {
        idleWaiting = false;
        ThreadActivity::begin();
    }
}

void Desktop::handle(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::Key:
        input.handleKey(event);
        break;
    case InputEvent::Kind::Mouse:
        handleMouse(event);
        break;
    case InputEvent::Kind::Resize:
        resize(event);
        break;
    case InputEvent::Kind::CloseRequest:
        closeProgram(event.reason);
        break;
    case InputEvent::Kind::ClockAdvanced: {
        WindowManager& manager = windowManager();
        std::lock_guard<std::mutex> hold(manager.lock);
        // The queues are held weakly; one that is already gone gives a null pointer and is
        // skipped.
        for (auto& [handle, queue] : manager.queues)
            if (auto alive = queue.lock())
                alive->wake();
        break;
    }
    }
}

// PM tells where the pointer is after a button went down: the window that
// took the press (and perhaps the capture) gets a move there.
void Desktop::handleMouse(const InputEvent& event)
{
    if (!input.handleMouse(event, now()))
        return;
    std::lock_guard<std::mutex> hold(lock);
    // Put at the front, so that the pointer report precedes keys and mouse events already waiting.
    inputs.push_front([this] { input.reportPointer(); });
}

// Ctrl+C and the signals close the program as the user closes its main
// window: the first frame made with a task list entry gets SC_CLOSE; before
// there is one, the first message queue gets WM_QUIT. When the process is
// told to end or has lost its terminal, nobody answers questions any more.
void Desktop::closeProgram(CloseReason reason)
{
    // Only the first such request cancels the running dialogs. An interrupt leaves them open to be
    // answered.
    if (reason != CloseReason::Interrupt && !unattended.exchange(true))
        cancelModalDialogs();
    if (HWND frame = mainFrame()) {
        WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return;
    }
    std::shared_ptr<MessageQueue> first;
    {
        std::lock_guard<std::mutex> hold(windowManager().lock);
        for (auto& [handle, queue] : windowManager().queues)
            if ((first = queue.lock()))
                break;
    }
    // Posted after the manager's lock is released; the shared pointer keeps the queue alive
    // meanwhile.
    if (first)
        first->post(QMSG{NULLHANDLE, WM_QUIT, 0, 0, 0, {0, 0}});
}

void Desktop::resize(const InputEvent& event)
{
    using namespace CellGeometry;
    LONG width = event.columns * cellWidth, height = event.rows * cellHeight, oldHeight;
    {
        WindowManager& manager = windowManager();
        std::lock_guard<std::mutex> hold(manager.lock);
        Window* desktop = manager.window(HWND_DESKTOP);
        oldHeight = desktop->cy;
        desktop->cx = width;
        desktop->cy = height;
    }
    keepFramesOnScreen(oldHeight, width, height);
    markDirty();
}

void Desktop::compose()
{
    CellGrid shown(screen.columns(), screen.rows());
    TextCursor cursor;
    composeScreen(shown, cursor);
    screen.present(shown, cursor);
}
