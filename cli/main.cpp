// zarvo2-cli: the program's jobs from a shell or cron, on the same
// configuration and libraries as zarvo2, with no terminal and no windows.

#include "app/InstalledArchivers.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/Signals.h"
#include "filelists/Unpacking.h"
#include "platform/dos/OwnFiles.h"
#include "resources/StringTable.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const Invocation call = parseInvocation(argc, argv, commandSyntaxes());
    if (call.help) {
        printHelp(findCommand(call.command));
        return finishOutput() ? exitSuccess : exitError;
    }
    if (!call.error.empty())
        return usageError(call);
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    guardHeldResources();
    registerStringTable();
    bindArchiveFormats();
    useInstalledArchivers();
    startOwnFileRecord(defaultOwnFileDirectory());
    int status = findCommand(call.command)->run(call);
    if (!finishOutput()) {
        complainUtf8("die Ausgabe konnte nicht geschrieben werden");
        status = exitError;
    }
    endOwnFileRecord();
    return status;
}
