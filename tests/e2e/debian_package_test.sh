#!/usr/bin/env bash
# The Debian package as cpack builds it: its name, its declared
# dependencies, its files, what lintian says of it, its manual pages, its
# copyright and changelog, the program in it finding its archiver adapters
# beside itself once unpacked, and its demo in tmux.
# Usage: debian_package_test.sh SOURCE-DIRECTORY BUILD-DIRECTORY VERSION
set -euo pipefail
sources=$1
build=$2
version=$3
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
. "$(dirname "$0")/tmux_support.sh"

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
package=$work/zarvo2_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "no $package; made: $(ls "$work")"

echo "the dependencies: the libraries it links, the archivers, nothing else"
depends=$(dpkg-deb -f "$package" Depends)
expected="libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6, libre2-9, unzip, arj, arc, unar, libarchive-tools"
[ "$depends" = "$expected" ] || fail "Depends: $depends"
for library in $(ldd "$build/zarvo2" | awk '$1 ~ /^lib/ {print $1}'); do
    file=$(readlink -f "$(ldconfig -p | awk -v l="$library" '$1 == l {print $NF; exit}')")
    owner=$(dpkg -S "*${file#/usr}" | head -n1 | cut -d: -f1)
    case ", $depends," in *", $owner,"*) ;; *) fail "$library comes from $owner, which is not declared" ;; esac
done

echo "the files: the programs, every adapter, the pages, the papers, the demo, nothing else"
dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files"
{
    echo ./usr/bin/zarvo2
    echo ./usr/bin/zarvo2-cli
    echo ./usr/bin/zarvo2-demo
    for adapter in adapter.sh arc.exe lh2.exe rar.exe unarj.exe unzip.exe zoo.exe; do
        echo "./usr/libexec/zarvo2/archivers/$adapter"
    done
    echo ./usr/share/man/man1/zarvo2.1.gz
    echo ./usr/share/man/man1/zarvo2-cli.1.gz
    echo ./usr/share/man/man1/zarvo2-demo.1.gz
    echo ./usr/share/doc/zarvo2/copyright
    echo ./usr/share/doc/zarvo2/changelog.gz
    echo ./usr/share/zarvo2/demo/zarvo2.cfg
    for list in NORDLICH.LST 02402000.ZIP 24480400.ARJ BERGLAND.LST BFDS.ZIP DIR226.ARJ SFFILES.ARC 226.DIR \
        DIRUTL.BBS KAYPRO.BBS; do
        echo "./usr/share/zarvo2/demo/lists/$list"
    done
} | sort >"$work/expected"
diff "$work/expected" "$work/files" || fail "the package's files differ"

echo "lintian: no error, no warning"
lintian --display-info --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reported the lines above"
grep -E '^[IPX]: ' "$work/lintian.log" || true

dpkg-deb -x "$package" "$work/root"
echo "every page renders without a warning, and every program has one"
for page in "$work"/root/usr/share/man/man1/*.gz; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns of ${page##*/}: $warnings"
done
for program in "$work"/root/usr/bin/*; do
    [ -f "$work/root/usr/share/man/man1/${program##*/}.1.gz" ] || fail "no manual page for ${program##*/}"
done

echo "the changelog is of this version; the copyright names every published list's licence"
top=$(zcat "$work/root/usr/share/doc/zarvo2/changelog.gz" | head -n1)
[ "$top" = "zarvo2 ($version) unstable; urgency=medium" ] || fail "the changelog begins: $top"
copyright=$work/root/usr/share/doc/zarvo2/copyright
for list in "$sources"/demo/lists/published/*; do
    name=${list##*/}
    [ "$name" = SOURCES.md ] && continue
    grep -qE "^(Files:)? +demo/lists/published/$name\$" "$copyright" ||
        fail "the copyright file does not name $name"
done

echo "unpacked, the program unpacks a ZIP list through its own adapter"
cd "$work"
printf 'FILE.ZIP 1 Eine Datei\r\n' >FILES.BBS
zip -q -X LIST.ZIP FILES.BBS
rm FILES.BBS
mkdir unpacked
(cd unpacked && "$work/root/usr/libexec/zarvo2/archivers/unzip.exe" -o "$work/LIST.ZIP" FILES.BBS) ||
    fail "the packaged adapter failed"
[ "$(cat unpacked/FILES.BBS)" = $'FILE.ZIP 1 Eine Datei\r' ] || fail "the adapter unpacked something else"
"$work/root/usr/bin/zarvo2" -x </dev/null >/dev/null 2>&1 && fail "the packaged program accepted -x"

echo "the packaged companion searches the packed list, as cron runs it"
"$build/tests/e2e/e2e_configuration_tool" "$work/zarvo2.cfg" lists="$work/" "list=2:240/5|Liste|LIST.ZIP|FILES.BBS"
found=$(env -i PATH=/usr/bin:/bin HOME="$work" "$work/root/usr/bin/zarvo2-cli" search '@FILE.ZIP' </dev/null) ||
    fail "the packaged companion found nothing"
[ "$found" = "$(printf '2:240/5\tLIST.ZIP\t\tFILE.ZIP 1 Eine Datei')" ] || fail "the companion found $found"

echo "the demo of the package: its catalogue, a search over every list, its packed real lists opened"
export HOME=$work/home
mkdir "$HOME"
unset ZARVO2_DEMO ZARVO2_DRIVE_D ZARVO2_ARCHIVER_DIR
demo_lists=$HOME/.zarvo2/demo/drive-d/FIDO/LISTS
open_pane "$HOME" "$work/root/usr/bin/zarvo2-demo"
wait_for "Nordlicht Mailbox (Textliste)"
wait_for "CP/M Kaypro-Dateien (Textliste)"
T send-keys -t app +
T send-keys -t app F7
enter_in_dialog "Suche nach..." '*unzip*'
wait_for "Es wurden 6 Übereinstimmungen gefunden."
T send-keys -t app Escape
wait_gone "Übereinstimmungen"
# Rows 4 to 6 of the catalogue, under the four lists made for the project.
open_row() {
    T send-keys -t app F12 Home
    for _ in $(seq "$1"); do T send-keys -t app Down; done
    T send-keys -t app Enter
    wait_for "$2"
}
open_row 4 "2all.zip  12/15/2010 06:34 PM  11258 Bytes"
open_row 5 "BDSCPAT.LBR      5248  06-07-93  There is a bug in BDS C 1.6 and BDS Z 2.0"
open_row 6 "BDSCPAT.LBR     5,248  06-07-93  There is a bug"
T send-keys -t app M-x
[ "$(wait_end)" = 0 ] || fail "the demo did not end with status 0"

echo "a second run keeps the workspace"
rm "$demo_lists/KAYPRO.BBS"
cp "$HOME/.zarvo2/demo/zarvo2.cfg" "$work/saved.cfg"
T kill-session -t app
open_pane "$HOME" "$work/root/usr/bin/zarvo2-demo"
wait_for "CP/M Kaypro-Dateien (Textliste)"
T send-keys -t app M-x
[ "$(wait_end)" = 0 ] || fail "the second run did not end with status 0"
[ ! -e "$demo_lists/KAYPRO.BBS" ] || fail "the second run made the workspace anew"
cmp -s "$work/saved.cfg" "$HOME/.zarvo2/demo/zarvo2.cfg" || fail "the second run changed the configuration"
echo PASS
