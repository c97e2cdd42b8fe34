#!/bin/sh
# pack-lists.sh SOURCE DESTINATION: puts the demo catalogue's lists into
# DESTINATION, the packed ones packed by the archivers the program unpacks
# with. SOURCE is demo/lists of the sources; the catalogue that names these
# files is written by DemoConfiguration.cpp.
set -eu
source=$1
destination=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$destination"

plain() {
    cp "$source/$1" "$destination/"
}
# pack FORMAT ARCHIVE MEMBER: the member keeps its name inside the archive.
pack() {
    cp "$source/$3" "$work/"
    # A fixed time inside the archive: the same sources pack to the same bytes.
    touch -d 2024-01-01T00:00:00Z "$work/${3##*/}"
    (
        cd "$work"
        case $1 in
        zip) zip -q -X "$2" "${3##*/}" ;;
        arj) arj a -y -i "$2" "${3##*/}" >/dev/null ;;
        arc) arc a "$2" "${3##*/}" >/dev/null ;;
        esac
    )
    chmod 0644 "$work/$2"
    mv "$work/$2" "$destination/$2"
    rm "$work/${3##*/}"
}

# The four lists made for the project.
plain NORDLICH.LST
pack zip 02402000.ZIP FILES.BBS
pack arj 24480400.ARJ ALLFILES.TXT
plain BERGLAND.LST
# Published lists of real size (published/SOURCES.md).
pack zip BFDS.ZIP published/BFDS.BBS
pack arj DIR226.ARJ published/DIR226.PCB
pack arc SFFILES.ARC published/SFFILES.226
plain published/226.DIR
plain published/DIRUTL.BBS
plain published/KAYPRO.BBS
