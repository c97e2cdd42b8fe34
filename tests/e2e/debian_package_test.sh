#!/usr/bin/env bash
# The Debian package as cpack builds it: its name, its declared
# dependencies, its files, and the program in it finding its archiver
# adapters beside itself once unpacked.
# Usage: debian_package_test.sh BUILD-DIRECTORY VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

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

echo "the files: the program and every adapter, nothing else"
dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files"
{
    echo ./usr/bin/zarvo2
    echo ./usr/bin/zarvo2-cli
    for adapter in adapter.sh arc.exe lh2.exe rar.exe unarj.exe unzip.exe zoo.exe; do
        echo "./usr/libexec/zarvo2/archivers/$adapter"
    done
} | sort >"$work/expected"
diff "$work/expected" "$work/files" || fail "the package's files differ"

echo "unpacked, the program unpacks a ZIP list through its own adapter"
dpkg-deb -x "$package" "$work/root"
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
echo PASS
