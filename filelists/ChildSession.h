#pragma once

#include "filelists/ArchiverCommandLine.h"
#include "platform/dos/DosSession.h"

#include <string>

// One archiver run: an invisible child session whose end is announced on the
// termination queue. The queue's name is system-wide, so only one extraction
// runs at a time; another one started meanwhile fails at once.
class ChildSession {
public:
    static constexpr const char* TerminationQueue = "\\QUEUES\\RETRIEVE\\CONTROL.QUE";

    // The session runs in `directory`, or in the current directory when it is null.
    ChildSession(const char* title, const char* program, const ArchiverCommandLine& commandLine,
        const char* directory = nullptr);

    // The session's result code; 1 when it could not be started or waited
    // for, or when the queue brought something other than its end.
    int run();

    STARTDATA startData{};
    std::string title;
    std::string program;
    std::string arguments; // the words, each ended by a NUL, the list by an empty word
    std::string outputFile;
    std::string directory;
    ULONG sessionId = 0;
    PID processId = 0;

private:
    int awaitResult(HQUEUE queue);
};
