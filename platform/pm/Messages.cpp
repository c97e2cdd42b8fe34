// Anchor blocks, message queues, posting, sending and the message loop.

#include "platform/dos/ThreadActivity.h"
#include "platform/dos/Threads.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/PresentationSpace.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"


namespace {

// The returned pointer keeps the queue alive even if its thread destroys it meanwhile; post and
// send on it then fail.
std::shared_ptr<MessageQueue> queueOfWindow(HWND handle)
{
    std::shared_ptr<Window> window = windowManager().find(handle);
    return window ? window->queue : nullptr;
}

// A WM_SIZE posted from another thread tells the size of its moment; the
// window's own thread may have sized it again before taking it, and a
// window that took the older size last would keep it.
MPARAM currentSize(HWND handle, MPARAM posted)
{
    SWP now;
    // A window that can no longer be queried keeps the posted size.
    return WinQueryWindowPos(handle, &now) ? MPFROM2SHORT(USHORT(now.cx), USHORT(now.cy)) : posted;
}

// Builds WM_PAINT from the state of the windows and changes nothing, so a window is found again
// for as long as it stays invalid and shown.
bool findPaint(const std::shared_ptr<MessageQueue>& queue, QMSG& message)
{
    std::lock_guard hold(windowManager().lock);
    for (auto& [handle, window] : windowManager().windows)
        if (window->queue == queue && window->hasInvalid && windowManager().isShown(*window)) {
            message = QMSG{handle, WM_PAINT, 0, 0, 0, {0, 0}};
            return true;
        }
    return false;
}

// Destroys what the thread still owns, children before their parents are
// looked at again, so a frame takes its client and controls with it.
void destroyWindowsOf(const std::shared_ptr<MessageQueue>& queue)
{
    for (;;) {
        HWND victim = NULLHANDLE;
        {
            std::lock_guard hold(windowManager().lock);
            for (auto& [handle, window] : windowManager().windows)
                if (window->queue == queue) {
                    // Climbs to the topmost ancestor that belongs to the same queue and stops
                    // below a parent of another thread. If a client is found first, its frame is
                    // still the one destroyed.
                    Window* top = window.get();
                    while (Window* parent = windowManager().window(top->parent))
                        if (parent->queue == queue)
                            top = parent;
                        else
                            break;
                    victim = top->handle;
                    break;
                }
        }
        // Destroying one window can remove others, so the search starts afresh each round. A
        // failure ends the loop, which could otherwise pick the same victim forever.
        if (!victim || !WinDestroyWindow(victim))
            return;
    }
}

} // namespace

// The message lives on the stack of the sender, which may return as soon as it is answered, so
// nothing may touch it after that.
void handleSentMessage(SentMessage& message)
{
    message.answer(callWindowProcedure(message.hwnd, message.msg, message.mp1, message.mp2));
}

// Repeated calls on a thread return the same handle; without a desktop there is none.
HAB WinInitialize(ULONG)
{
    PmThread& thread = pmThread();
    if (thread.anchorBlock)
        return thread.anchorBlock;
    if (!currentDesktop())
        return NULLHANDLE;
    std::lock_guard hold(windowManager().lock);
    thread.anchorBlock = windowManager().nextAnchorBlock++;
    return thread.anchorBlock;
}

BOOL WinTerminate(HAB anchorBlock)
{
    PmThread& thread = pmThread();
    if (!anchorBlock || anchorBlock != thread.anchorBlock)
        return FALSE;
    // The queue takes the thread's windows with it, so none outlives the anchor block.
    if (thread.queue)
        WinDestroyMsgQueue(thread.queue->handle());
    thread.anchorBlock = NULLHANDLE;
    return TRUE;
}

// A thread has at most one queue; a second call fails until the first queue is destroyed.
HMQ WinCreateMsgQueue(HAB anchorBlock, LONG)
{
    PmThread& thread = pmThread();
    if (!anchorBlock || anchorBlock != thread.anchorBlock || thread.queue)
        return NULLHANDLE;
    {
        std::lock_guard hold(windowManager().lock);
        HMQ handle = windowManager().nextQueue++;
        thread.queue = std::make_shared<MessageQueue>(handle, currentThreadId());
        windowManager().queues[handle] = thread.queue;
    }
    if (!ThreadActivity::isCountedThread())
        ThreadActivity::enterCountedThread();
    // The waiter is a plain pointer to the queue, so WinDestroyMsgQueue must clear it before it
    // lets the queue go.
    setThreadWaiter(thread.queue.get());
    return thread.queue->handle();
}

BOOL WinDestroyMsgQueue(HMQ queueHandle)
{
    PmThread& thread = pmThread();
    if (!thread.queue || thread.queue->handle() != queueHandle)
        return FALSE;
    publishDrawing();
    // The windows go while the queue is still open and still the thread's own, so their procedures
    // can use it to the end. Closing it afterwards releases senders that still wait.
    destroyWindowsOf(thread.queue);
    setThreadWaiter(nullptr);
    thread.queue->close();
    {
        std::lock_guard hold(windowManager().lock);
        windowManager().queues.erase(queueHandle);
    }
    thread.queue.reset();
    // A thread the layer did not start stops counting with its queue.
    if (currentThreadId() == 1 && ThreadActivity::isCountedThread())
        ThreadActivity::leaveCountedThread();
    return TRUE;
}

// Looks for work in a fixed order: sent messages, posted ones, paint, then timers. Sent messages
// are answered here and never returned to the caller. FALSE means WM_QUIT, or a missing queue or
// message buffer. The window and range filters are ignored.
BOOL WinGetMsg(HAB, QMSG* message, HWND, ULONG, ULONG)
{
    std::shared_ptr<MessageQueue> queue = pmThread().queue;
    if (!queue || !message)
        return FALSE;
    Desktop* desktop = currentDesktop();
    queue->beginGet();
    for (;;) {
        publishDrawing();
        if (SentMessage* sent = queue->takeSent()) {
            handleSentMessage(*sent);
            continue;
        }
        if (queue->takePosted(*message))
            return message->msg != WM_QUIT;
        // Must come before the look for paint and timers: a wake that arrives between that look
        // and the wait would otherwise be lost, and the thread would sleep with work pending.
        queue->beginScan();
        uint64_t now = desktop ? desktop->now() : 0;
        if (findPaint(queue, *message) || queue->takeDueTimer(*message, now))
            return TRUE;
        queue->waitForWork(now, desktop && desktop->clockRunsByItself());
    }
}

MRESULT WinDispatchMsg(HAB, const QMSG* message)
{
    // Messages posted to a queue have no window, so a loop must act on them itself before
    // dispatching.
    if (!message || !message->hwnd)
        return 0;
    if (message->msg == WM_SIZE)
        return callWindowProcedure(message->hwnd, WM_SIZE, message->mp1, currentSize(message->hwnd, message->mp2));
    if (message->msg != WM_PAINT)
        return callWindowProcedure(message->hwnd, message->msg, message->mp1, message->mp2);
    // Each LockedWindow lasts only for its own if, so it is not held while the procedure runs. The
    // second one looks the handle up again, since the procedure may have destroyed the window.
    if (LockedWindow window(message->hwnd); window)
        window->beginPaint();
    MRESULT result = callWindowProcedure(message->hwnd, message->msg, message->mp1, message->mp2);
    // A window that does not paint must not be asked again and again.
    if (LockedWindow window(message->hwnd); window)
        window->endPaint();
    return result;
}

BOOL WinPostMsg(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<MessageQueue> queue = queueOfWindow(window);
    return queue && queue->post(QMSG{window, message, mp1, mp2, 0, {0, 0}});
}

// Like WinPostMsg, but also hands the queue and the message's serial to the input pacing, which
// can then tell by hasHandled when the owner is done with it.
BOOL postInput(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<MessageQueue> queue = queueOfWindow(window);
    uint64_t serial = 0;
    if (!queue || !queue->post(QMSG{window, message, mp1, mp2, 0, {0, 0}}, &serial))
        return FALSE;
    if (Desktop* desktop = currentDesktop())
        desktop->pacing().posted(queue, serial, InputPacing::Clock::now());
    return TRUE;
}

BOOL WinPostQueueMsg(HMQ queueHandle, ULONG message, MPARAM mp1, MPARAM mp2)
{
    // Only the lookup runs under the manager's lock; the shared pointer keeps the queue alive for
    // the post that follows.
    std::shared_ptr<MessageQueue> queue;
    {
        std::lock_guard hold(windowManager().lock);
        auto found = windowManager().queues.find(queueHandle);
        if (found != windowManager().queues.end())
            queue = found->second.lock();
    }
    return queue && queue->post(QMSG{NULLHANDLE, message, mp1, mp2, 0, {0, 0}});
}

// Returns 0 for an unknown window or a closed queue, which a caller cannot tell from a procedure
// that answered 0.
MRESULT WinSendMsg(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<MessageQueue> target = queueOfWindow(window);
    if (!target)
        return 0;
    std::shared_ptr<MessageQueue> own = pmThread().queue;
    // A thread's own window is called directly; no one else would take the message from the queue.
    if (target == own)
        return callWindowProcedure(window, message, mp1, mp2);

    // Stays on this stack while the other thread uses it, so after a successful send the function
    // may not return before done is set.
    SentMessage sent{window, message, mp1, mp2};
    if (own) {
        sent.replyLock = &own->lock;
        sent.replySignal = &own->signal;
        if (!target->send(sent))
            return 0;
        // The answer is written under the own queue's lock (replyLock).
        own->waitUntil([&] { return sent.done; });
        return sent.result;
    }
    // A thread without a queue has nothing to answer while it waits.
    std::mutex replyLock;
    std::condition_variable replySignal;
    sent.replyLock = &replyLock;
    sent.replySignal = &replySignal;
    if (!target->send(sent))
        return 0;
    std::unique_lock<std::mutex> hold(replyLock);
    // The condition is checked before sleeping, so an answer that came before the wait is not
    // missed.
    replySignal.wait(hold, [&] { return sent.done; });
    return sent.result;
}
