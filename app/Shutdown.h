#pragma once

class Application;

// Once the program is told to end (its main window was closed): only this
// thread may still ask the user (the save question), the search is told to
// stop, and a batch of requests being written stops before its next request.
void announceEnd(Application& application);

// Ends what the start-up made, in order, each part only when it exists:
// the main window, then the request window's thread, the search (told to
// stop) and every view are waited for; then the text window and the
// request window objects and the pending requests are released. When
// nobody answers any more (after a signal), child sessions are ended
// rather than waited for. The Application itself is left to the caller.
void shutDown(Application& application);
