/*
 * Resolves the running executable through /proc and exports its adapter directory only if that
 * exists; any failure leaves the environment as it was.
 */
#include "app/InstalledArchivers.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

void useInstalledArchivers()
{
    if (std::getenv("ZARVO2_ARCHIVER_DIR"))
        return;
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return;
    // /usr/bin/zarvo2 gives /usr/libexec/zarvo2/archivers.
    std::filesystem::path archivers = program.parent_path().parent_path() / "libexec" / "zarvo2" / "archivers";
    if (std::filesystem::is_directory(archivers, error))
        setenv("ZARVO2_ARCHIVER_DIR", archivers.c_str(), 1);
}
