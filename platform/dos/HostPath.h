#pragma once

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

// hostPath with the process environment, then resolveExistingPath: what every
// open, stat, remove and directory search uses.
std::string mapPath(std::string_view os2Path);
