#!/usr/bin/env bash
# The built zarvo2 in tmux, with files a sysop does not mean to lose and
# files that are no files: a list that is a named pipe and one that is a
# link to /dev/zero are refused at once (Alt+X and Ctrl+C end the program),
# so is a configuration that is a pipe; a save-as onto a file that is there
# asks first (F2 in a view, F2 in the request window), a save onto the
# shown list is refused; a program killed with a packed list open leaves
# its private directory, and the next start removes it and nothing of the
# user's. Every wait has a limit.
# Usage: files_tmux_test.sh PATH/TO/zarvo2 PATH/TO/e2e_configuration_tool
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
zarvo2=$1
configuration_tool=$2
work=$(mktemp -d)
. "$(dirname "$0")/tmux_support.sh"

workspace=$work/workspace
lists=$workspace/lists
export HOME=$work/home
mkdir -p "$lists" "$workspace/outbound" "$HOME"
printf 'EINS.ZIP 1k die erste Datei\r\nZWEI.ZIP 2k die zweite Datei\r\n' >"$work/FILES.BBS"
(cd "$work" && zip -q -X "$lists/PACKED.ZIP" FILES.BBS)
printf 'PLAIN.ZIP 3k eine Liste\r\n' >"$lists/PLAIN.LST"
mkfifo "$lists/PIPE.LST"
ln -s /dev/zero "$lists/ZERO.LST"
"$configuration_tool" "$workspace/zarvo2.cfg" "lists=$lists/" "outbound=$workspace/outbound/" aka=2:240/1 \
    "list=2:240/10|Pipe|PIPE.LST|" "list=2:240/20|Geraet|ZERO.LST|" "list=2:240/30|Gepackt|PACKED.ZIP|" \
    "list=2:240/40|Einfach|PLAIN.LST|"

start() {
    T kill-session -t app 2>/dev/null || true
    open_pane "$workspace" "$@"
}
ended_with() {
    local status
    status=$(wait_end)
    [ "$status" = "$1" ] || fail "the program ended with $status, not $1"
    terminal_restored
}
# The file dialog titled $1 answered with the path $2; it stays while it asks.
answer_dialog() {
    wait_for "$1"
    T send-keys -t app -l "$2"
    T send-keys -t app Enter
}
# The text of the active box (inside its double border) as one line, so
# that a phrase is found however the box breaks it at this terminal size.
box_words() { screen | sed -n 's/^[^║]*║\(.*\)║.*$/\1/p' | tr -s ' \n' '  '; }
wait_for_box() {
    for _ in $(seq 100); do
        box_words | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "no box says: $1"
}
# Enter on catalogue row $1 (0 the first) gives the error box for the list $2.
refused() {
    T send-keys -t app Home
    for _ in $(seq "$1"); do T send-keys -t app Down; done
    T send-keys -t app Enter
    wait_for_box "Konnte Datei \"$lists/$2\" nicht öffnen!"
    T send-keys -t app Enter
    wait_gone "Konnte Datei"
}

echo "a list that is a named pipe or a link to /dev/zero is refused at once; Alt+X ends"
start "$zarvo2"
wait_for "2:240/10"
refused 0 PIPE.LST
refused 1 ZERO.LST
[ -p "$lists/PIPE.LST" ] && [ -L "$lists/ZERO.LST" ] || fail "the pipe or the link was touched"
T send-keys -t app M-x
ended_with 0

echo "the same with Ctrl+C"
start "$zarvo2"
wait_for "2:240/10"
refused 0 PIPE.LST
T send-keys -t app C-c
ended_with 0

echo "a configuration that is a named pipe is refused, the program runs on the defaults; Ctrl+C ends"
mkfifo "$workspace/pipe.cfg"
start "$zarvo2" "-c$workspace/pipe.cfg"
wait_for "Fehler beim Lesen der Konfigurationsdatei!"
T send-keys -t app Enter
wait_gone "Fehler beim Lesen"
T send-keys -t app C-c
ended_with 0
[ -p "$workspace/pipe.cfg" ] || fail "the pipe was replaced"

echo "F2 in a view onto a file that is there asks first; No and Escape keep it"
printf 'the sysop'"'"'s own list\r\n' >"$lists/OWN.TXT"
start "$zarvo2"
wait_for "2:240/30"
T send-keys -t app Home Down Down Enter
wait_for "EINS.ZIP 1k die erste Datei"
unpacked=$(echo "$workspace"/.zarvo2-list.*/FILES.BBS)
[ -f "$unpacked" ] || fail "the list was not unpacked into a directory of its own"
T send-keys -t app F2
answer_dialog "Liste speichern unter..." "$lists/OWN.TXT"
wait_for_box "Die Datei \"$lists/OWN.TXT\" existiert bereits. Soll sie ersetzt werden?"
T send-keys -t app Escape
wait_gone "Soll sie ersetzt werden?"
wait_for "Liste speichern unter..."
T send-keys -t app Escape
wait_gone "Liste speichern unter..."
[ "$(cat "$lists/OWN.TXT")" = $'the sysop\'s own list\r' ] || fail "the file was replaced without consent"

echo "Yes replaces it with the list"
T send-keys -t app F2
answer_dialog "Liste speichern unter..." "$lists/OWN.TXT"
wait_for "Soll sie ersetzt werden?"
T send-keys -t app j
for _ in $(seq 50); do cmp -s "$lists/OWN.TXT" "$work/FILES.BBS" && break; sleep 0.1; done
cmp "$lists/OWN.TXT" "$work/FILES.BBS" || fail "the list was not saved"

echo "a save onto the list the view shows is refused and says so"
T send-keys -t app F2
answer_dialog "Liste speichern unter..." "$unpacked"
wait_for "Soll sie ersetzt werden?"
T send-keys -t app j
wait_for_box "Die Datei \"$unpacked\" wird in diesem Fenster angezeigt und kann nicht überschrieben werden!"
T send-keys -t app Enter
wait_gone "in diesem Fenster angezeigt"
cmp "$unpacked" "$work/FILES.BBS" || fail "the shown list changed"

echo "F2 in the request window onto a request list that is there asks first"
T send-keys -t app F11
wait_for "Request-Fenster"
printf 'not a request list' >"$lists/default.rql"
T send-keys -t app F2
wait_for "Gesamte Request-Liste speichern unter..."
T send-keys -t app Enter
wait_for_box "Die Datei \"$lists/default.rql\" existiert bereits. Soll sie ersetzt werden?"
T send-keys -t app Escape
wait_gone "Soll sie ersetzt werden?"
T send-keys -t app Escape
wait_gone "Gesamte Request-Liste speichern unter..."
[ "$(cat "$lists/default.rql")" = "not a request list" ] || fail "the request list was replaced without consent"

echo "killed with the packed list open, the next start removes its directory and nothing else"
mkdir "$workspace/.zarvo2-list.99999-1"
printf 'the user'"'"'s' >"$workspace/.zarvo2-list.99999-1/FILES.BBS"
printf 'the user'"'"'s' >"$lists/ZS000001.TMP"
pid=$(T display -p -t app '#{pane_pid}')
program=$(pgrep -P "$pid" -x zarvo2) || fail "the program's process is not found"
kill -KILL "$program"
[ "$(wait_end)" = 137 ] || fail "the program did not end by the kill"
[ -f "$unpacked" ] || fail "the kill did not leave the unpacked list (the test proves nothing)"
start "$zarvo2"
wait_for "2:240/30"
[ -e "$unpacked" ] && fail "the unpacked list of the killed run is still there"
[ -z "$(ls -A "$workspace" | grep -v '99999' | grep zarvo2-list)" ] || fail "a private directory was left"
[ -f "$workspace/.zarvo2-list.99999-1/FILES.BBS" ] && [ -f "$lists/ZS000001.TMP" ] ||
    fail "a file of the user's was removed"
T send-keys -t app M-x
ended_with 0
[ -z "$(ls -A "$HOME/.zarvo2/own")" ] || fail "a record was left after a clean end: $(ls -A "$HOME/.zarvo2/own")"
echo "PASS"
