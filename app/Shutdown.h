#pragma once

class Application;

// Ends what the start-up made, in order, each part only when it exists:
// the main window, then the request window's thread, the search (told to
// stop) and every view are waited for; then the text window and the request
// window objects and the pending requests are released. The Application
// itself is left to the caller.
void shutDown(Application& application);
