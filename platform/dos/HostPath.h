#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The system keeps OS/2 path rules; these functions turn such a path into
// the POSIX path the host file system understands.
//
//   C:\FIDO\OUT\   ->  $ZARVO2_DRIVE_C/FIDO/OUT/
//   C:FILE.TXT     ->  $ZARVO2_DRIVE_C/FILE.TXT   (a drive's current directory is its root)
//   out\list.zip   ->  out/list.zip
//   /srv/fido      ->  /srv/fido                  (POSIX paths pass unchanged)
//
// Without ZARVO2_DRIVE_<letter> a drive maps to $HOME/.zarvo2/drives/<letter>
// (the letter in lower case; without HOME, relative to the current directory).
// ".." never climbs above a drive's root, as on OS/2.

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Pure mapping: no file-system access.
std::string hostPath(std::string_view os2Path, const EnvironmentLookup& environment);

// The directory a drive letter maps to, without a trailing slash (unless "/").
std::string driveRoot(char driveLetter, const EnvironmentLookup& environment);

// When the exact path does not exist, looks each missing component up
// without regard to ASCII case. Components that match nothing stay as given.
std::string resolveExistingPath(const std::string& path);

// While one stands, the thread that made it reads a directory once for the
// names it looks up without regard to case, and uses that reading again
// while the directory stands as it was read (its identity and times
// unchanged): a thread that opens many files of one directory whose names
// are not there as written (an index beside every list, say) then reads the
// directory once instead of once per name. A directory changed within the
// last second or two is read again on every lookup: where the file system's
// times are as coarse as its clock's tick, a name made within the same tick
// as the reading would not show in them. A second one on the same thread
// while one stands changes nothing.
class DirectoryReadingReuse {
public:
    DirectoryReadingReuse();
    ~DirectoryReadingReuse();
    DirectoryReadingReuse(const DirectoryReadingReuse&) = delete;
    DirectoryReadingReuse& operator=(const DirectoryReadingReuse&) = delete;

    // How often a directory was read on the thread while this one stood
    // (none for a second one).
    std::size_t directoriesRead() const;

    struct Reading;

private:
    Reading* reading;
};

// hostPath with the process environment, then resolveExistingPath: what every
// open, stat, remove and directory search uses.
std::string mapPath(std::string_view os2Path);
