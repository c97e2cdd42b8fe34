# Shared part of the archiver adapters; each adapter sources it, defines
# extract_into and calls run_adapter ARCHIVE MEMBER.
#
# The archivers of Debian exit 0 having extracted nothing, and some leave a
# corrupt file or delete the old one after a CRC error. So the member is
# extracted into a fresh directory beside its destination, and only when the
# archiver succeeded and exactly that one file came out is it put into the
# current directory under the last component of the member's name.
#
# What comes out is the archive author's choice, mode and owner included: the
# list that is put in place is a fresh copy of it, a plain file of the user
# with mode 0644 (less the umask), and it never replaces anything standing
# there, whatever appeared since the caller looked.

set -u
adapter=${0##*/}

fail() {
    echo "$adapter: $*" >&2
    exit 1
}

# A wildcard-matching archiver takes the member as a pattern: escape it.
literal_pattern() {
    printf '%s\n' "$1" | sed 's/[][\\*?]/\\&/g'
}

# run_adapter ARCHIVE MEMBER: extract_into is called in the work directory
# with the absolute archive path and the member name.
run_adapter() {
    archive=$1
    member=$2
    name=${member##*[/\\:]}
    [ -n "$name" ] && [ "$name" != . ] && [ "$name" != .. ] || fail "no file name in member \"$member\""
    [ -f "$archive" ] || fail "archive \"$archive\" not found"
    case $archive in /*) ;; *) archive=$PWD/$archive ;; esac

    work=$(mktemp -d ./.zarvo2-unpack.XXXXXX) || fail "cannot make a work directory in $PWD"
    trap 'rm -rf "$work"' EXIT
    trap 'exit 1' HUP INT TERM
    mkdir "$work/out" || fail "cannot make a work directory in $PWD"
    (cd "$work/out" && extract_into "$archive" "$member") || fail "extracting \"$member\" from \"$archive\" failed"

    found=$(find "$work/out" ! -type d -exec printf x \; | wc -c)
    [ "$found" -eq 1 ] || fail "\"$member\" not found in \"$archive\" ($found files extracted)"
    file=$(find "$work/out" ! -type d)
    [ -f "$file" ] && [ ! -L "$file" ] || fail "\"$member\" is not a regular file"
    [ "${file##*/}" = "$name" ] || fail "the archiver extracted \"${file##*/}\" instead of \"$name\""
    put_in_place "$file" "$name"
}

# put_in_place FILE NAME: a plain copy of FILE becomes ./NAME. A link is
# made only where no name stands, so nothing is ever replaced.
put_in_place() {
    cat -- "$1" >"$work/plain" || fail "cannot copy \"$2\""
    chmod go-w -- "$work/plain" || fail "cannot set the mode of \"$2\""
    ln -T -- "$work/plain" "./$2" 2>/dev/null || fail "cannot put \"$2\" into $PWD: something of that name is there"
}

# The last two arguments are the archive and the member; the words before
# them are the archiver options of the command line.
run_with_last_two() {
    [ $# -ge 2 ] || fail "usage: $adapter [OPTIONS...] ARCHIVE MEMBER"
    while [ $# -gt 2 ]; do shift; done
    run_adapter "$1" "$2"
}

# A member name that arj or arc would read as an option, a list file ("!")
# or a wildcard never reaches them.
is_pattern_for_arj_or_arc() {
    case $1 in -* | !* | *[*?]*) return 0 ;; esac
    return 1
}

# unar reads RAR, ZOO, ARJ and ARC, and takes an escaped name literally:
# paths are kept, nothing is asked.
extract_with_unar() {
    unar -q -f -D -nr -o . -- "$1" "$(literal_pattern "$2")" </dev/null
}
