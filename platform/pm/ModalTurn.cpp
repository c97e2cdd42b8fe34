/*
 * Lets one thread at a time put modal questions to the user. A ModalTurn takes the turn at once or
 * joins a line and handles its thread's messages until it reaches the front; its destructor gives
 * the turn back. Holder, depth, line and reservation are shared by all threads and guarded by the
 * window manager's lock. Changes that may let a waiter go on are followed by wakeWaitingTurns,
 * which makes the waiters check again.
 */
#include "platform/pm/ModalTurn.h"

#include "platform/dos/Threads.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <algorithm>

namespace {

WindowManager::ModalTurns& turns()
{
    return windowManager().modalTurns;
}

// Under the window manager's lock.
bool reservedElsewhere(TID thread)
{
    return turns().reservedFor && turns().reservedFor != thread;
}

void forget(uint64_t ticket)
{
    std::erase_if(turns().waiting, [ticket](const auto& waiter) { return waiter.first == ticket; });
}

HWND frameOfOwner(HWND owner)
{
    std::lock_guard hold(windowManager().lock);
    Window* frame = windowManager().frameOf(owner);
    return frame ? frame->handle : NULLHANDLE;
}

// A thread that leaves the line may have stood before the next one.
void leaveLine(uint64_t ticket)
{
    {
        std::lock_guard hold(windowManager().lock);
        forget(ticket);
    }
    wakeWaitingTurns();
}

// Handles the thread's messages until it is its turn; false when the turn
// is not to be had.
bool waitForTurn(uint64_t ticket, TID thread)
{
    for (;;) {
        bool given = false, refused = false;
        {
            std::lock_guard hold(windowManager().lock);
            // Checked before the line, so a refused thread never takes a turn, even from the
            // front.
            if (reservedElsewhere(thread) || nobodyAnswers()) {
                refused = true;
            } else if (!turns().holder && turns().waiting.front().first == ticket) {
                turns().waiting.pop_front();
                turns().holder = thread;
                turns().depth = 1;
                given = true;
            }
        }
        if (given)
            return true;
        QMSG message;
        // A WM_QUIT taken here was meant for the caller's own loop, so it is posted again. After a
        // refusal no message was read, and there is nothing to put back.
        if (refused || !WinGetMsg(NULLHANDLE, &message, NULLHANDLE, 0, 0)) {
            leaveLine(ticket);
            if (!refused)
                WinPostQueueMsg(pmThread().queue->handle(), WM_QUIT, 0, 0);
            return false;
        }
        WinDispatchMsg(NULLHANDLE, &message);
    }
}

} // namespace

ModalTurn::ModalTurn(HWND owner)
{
    const TID thread = currentThreadId();
    if (!pmThread().queue)
        return;
    uint64_t ticket;
    {
        std::lock_guard hold(windowManager().lock);
        if (reservedElsewhere(thread))
            return;
        // A nested box only adds depth: two on one thread count to 2 and back to 0 before the turn
        // is free. With others in line a newcomer queues even if there is no holder, so nobody is
        // overtaken.
        if (turns().holder == thread || (!turns().holder && turns().waiting.empty())) {
            turns().holder = thread;
            ++turns().depth;
            holding = true;
            return;
        }
        ticket = turns().nextTicket++;
        turns().waiting.emplace_back(ticket, pmThread().queue->handle());
    }
    HWND ownerFrame = frameOfOwner(owner);
    // Only a frame that was enabled is disabled, so one disabled by someone else is not enabled
    // afterwards.
    bool disabled = ownerFrame && WinIsWindowEnabled(ownerFrame);
    if (disabled)
        WinEnableWindow(ownerFrame, FALSE);
    holding = waitForTurn(ticket, thread);
    if (disabled)
        WinEnableWindow(ownerFrame, TRUE);
}

ModalTurn::~ModalTurn()
{
    if (!holding)
        return;
    {
        std::lock_guard hold(windowManager().lock);
        if (--turns().depth > 0)
            return;
        turns().holder = 0;
    }
    wakeWaitingTurns();
}

// A turn already held elsewhere is not taken away; waiting threads wake up and are refused.
void reserveQuestionsForThisThread()
{
    {
        std::lock_guard hold(windowManager().lock);
        turns().reservedFor = currentThreadId();
    }
    wakeWaitingTurns();
}

bool questionsReservedElsewhere()
{
    std::lock_guard hold(windowManager().lock);
    return reservedElsewhere(currentThreadId());
}

// The handles are copied first because WinPostQueueMsg takes the manager's lock itself. WM_NULL
// has no window and does nothing but end the wait in WinGetMsg.
void wakeWaitingTurns()
{
    std::vector<HMQ> waiting;
    {
        std::lock_guard hold(windowManager().lock);
        for (const auto& waiter : turns().waiting)
            waiting.push_back(waiter.second);
    }
    for (HMQ queue : waiting)
        WinPostQueueMsg(queue, WM_NULL, 0, 0);
}
