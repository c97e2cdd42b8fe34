#!/bin/sh
# page.sh SCDOC SOURCE PAGE CHANGELOG: makes the manual page PAGE and
# PAGE.gz from its scdoc SOURCE. The page is dated by the changelog's latest
# entry and gzipped without a time of its own, so that the same sources make
# the same page. Hyphenation goes off after .TH, which turns it on: the
# German texts it quotes stay unbroken.
set -eu
scdoc=$1 source=$2 page=$3 changelog=$4
date=$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n1)
SOURCE_DATE_EPOCH=$(date -d "$date" +%s)
export SOURCE_DATE_EPOCH
"$scdoc" <"$source" >"$page.scdoc"
sed '/^\.TH /a .nh' "$page.scdoc" >"$page"
rm "$page.scdoc"
gzip -9nkf "$page"
