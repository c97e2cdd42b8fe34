#pragma once

#include "platform/dos/DosTypes.h"
#include "platform/pm/PmTypes.h"

// Modal dialogs of different threads take turns: while one thread runs a
// dialog (or several, one inside the other), a dialog of another thread
// waits unseen until the first thread's last one has closed; threads that
// wait get their turn in the order they came. So a question on the screen
// is never hidden by another thread's and is answered before the next one
// appears. A thread waiting its turn goes on handling its messages, and
// the frame of its dialog's owner takes no input meanwhile.
class ModalTurn {
public:
    // Waits for the calling thread's turn. It is not given when the
    // thread has no queue, when WM_QUIT comes meanwhile (it is posted again
    // for the thread's own loop), when nobody answers any more (Dialog.h),
    // or when the questions are reserved for another thread.
    explicit ModalTurn(HWND owner);
    ~ModalTurn();
    ModalTurn(const ModalTurn&) = delete;
    ModalTurn& operator=(const ModalTurn&) = delete;

    bool taken() const { return holding; }

private:
    bool holding = false;
};

// The program is ending: from now on only the calling thread asks the user.
// A dialog or message box of any other thread that is not on the screen
// yet is not shown; it ends at once as if cancelled. One already shown is
// answered first.
void reserveQuestionsForThisThread();
// True when the questions are reserved for another thread than the caller.
bool questionsReservedElsewhere();

// Wakes every thread that waits its turn, to look again.
void wakeWaitingTurns();
