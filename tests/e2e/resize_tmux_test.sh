#!/usr/bin/env bash
# The built zarvo2 in tmux with three windows open (the catalogue, a view
# of a list, the request window), the terminal resized from 80 x 25 to
# 132 x 43 and back, with the windows maximised, cascaded on the small
# screen and cascaded on the large one: after each resize every window is
# reached with Alt+F6, fills what it should, keeps its text inside its
# frame and answers keys. Every wait has a limit.
# Usage: resize_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
set -euo pipefail
zarvo2=$1
. "$(dirname "$0")/demo_workspace.sh" "$2" "$3"

columns=80 rows=25
# The character at column $2 of screen line $1 (both from 0).
cell() {
    local text
    text=$(line "$1")
    printf '%s' "${text:$2:1}"
}
wait_cell() {
    for _ in $(seq 50); do [ "$(cell "$1" "$2")" = "$3" ] && return 0; sleep 0.1; done
    fail "not '$3' at line $1, column $2 but '$(cell "$1" "$2")'"
}
# The terminal resized; the test goes on once the program has taken the
# new size and is at rest.
resize_screen() {
    columns=$1 rows=$2
    T resize-window -t app -x "$columns" -y "$rows"
    for _ in $(seq 50); do
        [ "$(T display -p -t app '#{pane_width} #{pane_height}')" = "$columns $rows" ] && break
        sleep 0.1
    done
    wait_rest
}
# The active window stands at the top left, $1 x $2 cells: its frame's
# corners there, and between its top and bottom line nothing but its left
# border and its scroll bar in its outer columns.
framed() {
    local right=$(($1 - 1)) bottom=$(($2 - 1)) k lines
    wait_cell 0 "$right" "╗"
    wait_cell 0 0 "╔"
    mapfile -t lines < <(screen)
    [ "${lines[bottom]:0:1}${lines[bottom]:right:1}" = "╚╝" ] || fail "the frame's bottom corners are not on line $bottom"
    for k in $(seq 2 $((bottom - 1))); do
        [ "${lines[k]:0:1}" = "║" ] || fail "line $k does not begin with the frame"
        case "${lines[k]:right:1}" in ▲ | █ | ░ | ▼) ;; *) fail "line $k does not end in the scroll bar" ;; esac
    done
}
# Maximised windows fill the screen; the view, not maximised, keeps the
# 80 x 25 cells it was given at the start.
maximised() { framed "$columns" "$rows"; }
view_framed() { framed 80 25; }
# The title line of the active window, which alone has a double frame;
# empty when there is none.
active_title() { screen | grep -F "╔[■]" | head -1 || true; }
# Keys in each window, with what they must show: the catalogue marks and
# unmarks its first list, the view goes to its end and back, the request
# window marks and unmarks its request.
catalogue_answers() {
    T send-keys -t app Home Space
    for _ in $(seq 50); do line_colours 3 | grep -q $'\e\[91m2:240/5' && break; sleep 0.1; done
    line_colours 3 | grep -q $'\e\[91m2:240/5' || fail "Space did not mark the first list"
    T send-keys -t app Home Space
    for _ in $(seq 50); do line_colours 3 | grep -q $'\e\[91m2:240/5' || return 0; sleep 0.1; done
    fail "Space did not unmark the first list"
}
view_answers() {
    T send-keys -t app End
    cursor_on "NODELIST, ABOUT)"
    T send-keys -t app Home
    cursor_on "Nordlicht Mailbox - Dateiliste"
}
# The view's cursor, cyan, stands on the line of $1.
cursor_on() {
    for _ in $(seq 50); do
        T capture-pane -p -e -t app | grep -q $'\e\\[106m *'"$1" && return 0
        sleep 0.1
    done
    fail "the cursor is not on the line of $1"
}
request_window_answers() {
    T send-keys -t app Home Space
    wait_for "1 Requests markiert mit insgesamt"
    T send-keys -t app Home Space
    wait_for "0 Requests markiert mit insgesamt"
}
# Each of the three windows in turn answers keys ($check first tells what
# it must look like), brought to the top by Alt+F6, which takes the bottom
# one; after the third the first is on top again.
all_three_answer() {
    local seen="" title now
    for _ in 1 2 3; do
        title=$(active_title)
        case "$title" in
        *Request-Fenster*) "$check"; request_window_answers; seen+=r ;;
        *"Zarvo/2 PM V1.1"*) "$check"; catalogue_answers; seen+=m ;;
        *"Nordlicht Mailbox (Textliste)"*) "${view_check:-$check}"; view_answers; seen+=v ;;
        *) fail "no known window is active: $title" ;;
        esac
        T send-keys -t app M-F6
        for _ in $(seq 50); do
            now=$(active_title)
            [ -n "$now" ] && [ "$now" != "$title" ] && break
            sleep 0.1
        done
        [ -n "$now" ] && [ "$now" != "$title" ] || fail "Alt+F6 did not change the active window"
    done
    [ "$(printf '%s' "$seen" | fold -w1 | sort | tr -d '\n')" = mrv ] || fail "not every window came to the top: $seen"
}

echo "80 x 25: the catalogue, a view with a requested line, the request window"
open_pane "$workspace" "$zarvo2"
wait_for "Nordlicht Mailbox (Textliste)"
T send-keys -t app Home Enter
wait_for "BINKD100.ZIP"
T send-keys -t app Down Down Down Enter
for _ in $(seq 50); do line_colours 6 | grep -q $'\e\[95mBINKD100.ZIP' && break; sleep 0.1; done
line_colours 6 | grep -q $'\e\[95mBINKD100.ZIP' || fail "the requested line is not pink"
T send-keys -t app F11
wait_for "2:240/5        BINKD100.ZIP"
maximised

echo "132 x 43: main and request window fill the screen, the view keeps its size until maximised"
resize_screen 132 43
wait_cell 0 131 "╗"
line 3 | grep -q "2:240/5        BINKD100.ZIP" || fail "the request is not shown after the resize"
check=maximised view_check=view_framed all_three_answer
T send-keys -t app M-F6 M-F6
wait_cell 0 79 "╗"
active_title | grep -q "Nordlicht Mailbox (Textliste)" || fail "the view is not on top"
screen | grep -qF "FTS-0001: das Protokoll und das Nachrichtenform█" || fail "the view's lines are not cut at its frame"
T send-keys -t app M-F10
wait_for "FTS-0001: das Protokoll und das Nachrichtenformat  "
maximised
T send-keys -t app M-F6
wait_for "╔[■]═════════════════════════════════════════════════════ Request-Fenster"

echo "back to 80 x 25, all three maximised"
resize_screen 80 25
wait_cell 0 79 "╗"
check=maximised all_three_answer

echo "cascaded at 80 x 25, then 132 x 43: the windows keep their places, nothing beside them"
T send-keys -t app F9
wait_cell 4 4 "╔"
wait_rest
before=$(screen)
resize_screen 132 43
check=true all_three_answer
[ "$(screen | head -25)" = "$before" ] || fail "the windows moved with the resize: $(screen)"
[ -z "$(screen | sed -n '26,43p' | tr -d ' \n')" ] || fail "something stands below the windows"

echo "back to 80 x 25, cascaded: as before"
resize_screen 80 25
check=true all_three_answer
[ "$(screen)" = "$before" ] || fail "the cascade is not as it was: $(screen)"

echo "cascaded at 132 x 43, then 80 x 25: each window shrinks to the screen, and gets its size back"
resize_screen 132 43
T send-keys -t app F9
wait_rest
top=$(line 4)
top=${top%%╗*}
width=$((${#top} - 4 + 1)) height=$((rows - 4))
[ "$width" -gt 80 ] || fail "the cascade at 132 x 43 is not wider than 80 x 25: $width"
resize_screen 80 25
wait_cell 0 79 "╗"
check=maximised all_three_answer
resize_screen 132 43
wait_cell 0 $((width - 1)) "╗"
mapfile -t lines < <(screen)
[ "${lines[height - 1]:0:1}${lines[height - 1]:width - 1:1}" = "╚╝" ] ||
    fail "the view is not $width x $height again: $(screen)"
for k in $(seq 0 $((height - 1))); do
    [ -z "$(printf '%s' "${lines[k]:width}" | tr -d ' ')" ] || fail "line $k goes on beside the windows"
done
[ -z "$(screen | sed -n "$((height + 1)),\$p" | tr -d ' \n')" ] || fail "something stands below the windows"
check=true all_three_answer

echo "Alt+X ends the program"
T send-keys -t app M-x
[ "$(wait_end)" = 0 ] || fail "the program did not end with 0"
terminal_restored
echo "PASS"
