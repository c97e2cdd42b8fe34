// zarvo2: the program's entry. The command line first, then the terminal;
// nothing is read or written before both are found good.

#include "app/CommandLine.h"
#include "app/InstalledArchivers.h"
#include "app/Startup.h"
#include "platform/dos/OwnFiles.h"
#include "platform/pm/Desktop.h"
#include "platform/screen/TerminalDevice.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    CommandLine line = parseCommandLine(argc, argv);
    if (!line.valid) {
        std::fputs(usageText, stdout);
        return 1;
    }
    if (!TerminalDevice::available()) {
        std::fputs("zarvo2: Standardeingabe und -ausgabe müssen ein Terminal sein.\n", stderr);
        return 1;
    }
    TerminalDevice terminal;
    prepareProgram();
    if (!startDesktop(terminal)) {
        const char* name = std::getenv("TERM");
        std::fprintf(stderr, "zarvo2: Das Terminal \"%s\" kann nicht benutzt werden.\n", name ? name : "");
        return 1;
    }
    useInstalledArchivers();
    startOwnFileRecord(defaultOwnFileDirectory());
    int result = runProgram(line);
    stopDesktop();
    endOwnFileRecord();
    return result;
}
