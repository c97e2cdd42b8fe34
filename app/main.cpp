// zarvo2: the program's entry. The command line first, then the terminal;
// nothing is read or written before both are found good.

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/dos/OwnFiles.h"
#include "platform/pm/Desktop.h"
#include "platform/screen/TerminalDevice.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// An installed zarvo2 finds its archiver adapters beside itself; from the
// build tree they are those of the sources, which the archive code knows.
void useInstalledArchivers()
{
    if (std::getenv("ZARVO2_ARCHIVER_DIR"))
        return;
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return;
    std::filesystem::path archivers = program.parent_path().parent_path() / "libexec" / "zarvo2" / "archivers";
    if (std::filesystem::is_directory(archivers, error))
        setenv("ZARVO2_ARCHIVER_DIR", archivers.c_str(), 1);
}

} // namespace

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
