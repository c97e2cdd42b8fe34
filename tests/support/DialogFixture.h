#pragma once

// Runs modal dialogs on the headless device: each on a thread of its own
// with an anchor block and a queue, driven by scripted input from the test.

#include "support/PmFixture.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/DialogTemplate.h"

#include <atomic>
#include <functional>

// A thread that makes one modal call (a dialog) and keeps its result.
class ModalRun {
public:
    explicit ModalRun(std::function<ULONG()> call) : body(std::move(call))
    {
        started = DosCreateThread(&id, entry, this, CREATE_READY, 16384) == NO_ERROR;
    }
    ~ModalRun() { finish(); }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    // Waits for the call to return. When it does not within the watchdog
    // time the dialog is ended with WM_QUIT, and the answer is false.
    bool finish()
    {
        if (!started)
            return true;
        started = false;
        if (waitForThread(id))
            return true;
        WinPostQueueMsg(queue.load(), WM_QUIT, 0, 0);
        waitForThread(id);
        return false;
    }

    ULONG result() const { return answer.load(); }
    HMQ messageQueue() const { return queue.load(); }

private:
    static void entry(void* self)
    {
        auto* run = static_cast<ModalRun*>(self);
        HAB anchorBlock = WinInitialize(0);
        run->queue = WinCreateMsgQueue(anchorBlock, 0);
        run->answer = run->body();
        WinDestroyMsgQueue(run->queue);
        WinTerminate(anchorBlock);
    }

    std::function<ULONG()> body;
    TID id = 0;
    bool started = false;
    std::atomic<HMQ> queue{NULLHANDLE};
    std::atomic<ULONG> answer{0};
};

class DialogFixture : public PmFixture {
protected:
    // The screen cell of a template position inside a dialog of `columns`
    // x `rows` (inside its border), centred on the device as dialogs are.
    static POINTL cellIn(LONG columns, LONG rows, LONG column, LONG row)
    {
        LONG left = (80 - (columns + 2)) / 2, top = (25 - (rows + 2)) / 2;
        return POINTL{left + 1 + column, top + 1 + row};
    }

    static USHORT focusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }
};
