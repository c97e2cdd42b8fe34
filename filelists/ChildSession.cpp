/*
 * Runs a program in a background session and waits for its result code. The constructor packs the
 * arguments; run creates the queue first, starts the session with it as termination queue, and
 * awaitResult then blocks until an element arrives.
 */
#include "filelists/ChildSession.h"

#include "platform/dos/DosQueue.h"

ChildSession::ChildSession(const char* title, const char* program, const ArchiverCommandLine& commandLine,
    const char* directory)
    : title(title), program(program), outputFile(commandLine.outputFile()), directory(directory ? directory : "")
{
    for (const auto& word : commandLine.arguments()) {
        arguments += word;
        arguments += '\0';
    }
    // The words x and a.zip become "x\0a.zip\0\0"; this last NUL is the empty word.
    arguments += '\0';
}

int ChildSession::run()
{
    HQUEUE queue = 0;
    if (DosCreateQueue(&queue, QUE_LIFO | QUE_CONVERT_ADDRESS, TerminationQueue) != NO_ERROR)
        return 1;
    startData.Length = 50;
    startData.Related = SSF_RELATED_CHILD;
    startData.FgBg = SSF_FGBG_BACK;
    startData.TraceOpt = SSF_TRACEOPT_NONE;
    // The pointers lead into the object's own strings, so these must stay unchanged while the
    // session is started.
    startData.PgmTitle = title.c_str();
    startData.PgmName = program.c_str();
    startData.PgmInputs = arguments.c_str();
    startData.TermQ = TerminationQueue;
    startData.Environment = nullptr;
    startData.InheritOpt = SSF_INHERTOPT_PARENT;
    startData.SessionType = SSF_TYPE_WINDOWABLEVIO;
    startData.IconFile = nullptr;
    startData.PgmHandle = 0;
    startData.PgmControl = SSF_CONTROL_INVISIBLE;
    startData.OutputFile = outputFile.empty() ? nullptr : outputFile.c_str();
    startData.WorkingDirectory = directory.empty() ? nullptr : directory.c_str();
    int result = 1;
    if (DosStartSession(&startData, &sessionId, &processId) == NO_ERROR)
        result = awaitResult(queue);
    DosCloseQueue(queue);
    return result;
}

int ChildSession::awaitResult(HQUEUE queue)
{
    REQUESTDATA request{};
    ULONG length = 0;
    void* element = nullptr;
    UCHAR priority = 0;
    if (DosReadQueue(queue, &request, &length, &element, 0, DCWW_WAIT, &priority, 0) != NO_ERROR)
        return 1;
    int result = 1;
    // The length test keeps a shorter element from being read as a notice. The code is copied out
    // before DosFreeMem releases the element.
    if (request.ulData == 0 && length >= sizeof(TerminationNotice))
        result = static_cast<const TerminationNotice*>(element)->resultCode;
    DosFreeMem(element);
    return result;
}
