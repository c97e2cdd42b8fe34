#pragma once

#include "platform/pm/PmTypes.h"

class Application;
class FileListView;

// The pending requests kept beside the configuration (RequestJournal)
// across runs of the program.

// At start, once the configuration is read: takes the journal for this run,
// puts the requests it holds at the front of the pending requests and keeps
// every change in it from now on. A journal another zarvo2 keeps, one that
// cannot be made, read or written is named in a box owned by `owner`; the
// program then keeps its requests only while it runs.
void takeKeptRequests(Application& application, HWND owner);

// On the main window's thread, after WMU_JOURNAL_FAILED: the box.
void reportJournalFailure(Application& application, HWND owner);

// When a view has opened its list: the pending requests that were made
// from lines of the same list (and kept since, or left by a view of it
// that closed) are marked in the view again, as long as the list's text
// has the size it had then.
void markKeptRequests(Application& application, FileListView& view);
