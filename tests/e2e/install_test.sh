#!/usr/bin/env bash
# zarvo2 installed as a sysop installs it: `cmake --install` into a fresh
# prefix, then the road of a request through binkd (request_road_test.sh,
# BinkleyTerm style) with the installed program, started from a directory
# of its own. The installed ZIP adapter is wrapped so that the test sees
# the program unpack with it, not with those of the sources.
# Usage: install_test.sh CMAKE BUILD-DIRECTORY CONFIGURATION-TOOL REQUEST-TOOL
set -euo pipefail
cmake=$1
build=$2
configuration_tool=$3
request_tool=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

output=$("$cmake" --install "$build" --prefix "$prefix" 2>&1) || fail "cmake --install failed: $output"
archivers=$prefix/libexec/zarvo2/archivers
[ -x "$prefix/bin/zarvo2" ] || fail "no program in $prefix/bin"
for adapter in unzip.exe unarj.exe rar.exe lh2.exe zoo.exe arc.exe; do
    [ -x "$archivers/$adapter" ] || fail "the adapter $adapter was not installed"
done
[ -f "$archivers/adapter.sh" ] || fail "the adapters' shared part was not installed"
for file in bin/zarvo2-demo share/man/man1/zarvo2.1.gz share/man/man1/zarvo2-cli.1.gz \
    share/man/man1/zarvo2-demo.1.gz share/doc/zarvo2/copyright \
    share/doc/zarvo2/changelog.gz share/zarvo2/demo/zarvo2.cfg share/zarvo2/demo/lists/BFDS.ZIP; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
gzip -t "$prefix/share/man/man1/zarvo2.1.gz" || fail "the manual page is not gzipped"

mv "$archivers/unzip.exe" "$archivers/unzip-installed.exe"
cat >"$archivers/unzip.exe" <<SH
#!/bin/sh
: >"$prefix/unzip-used"
exec "\$(dirname "\$0")/unzip-installed.exe" "\$@"
SH
chmod +x "$archivers/unzip.exe"

env -u ZARVO2_ARCHIVER_DIR bash "$(dirname "$0")/request_road_test.sh" "$prefix/bin/zarvo2" \
    "$configuration_tool" "$request_tool" binkley || fail "the installed program did not bring the file"
[ -e "$prefix/unzip-used" ] || fail "the installed program did not unpack with its installed adapter"
echo "PASS"
