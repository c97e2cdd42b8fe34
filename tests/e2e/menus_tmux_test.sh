#!/usr/bin/env bash
# The built zarvo2 in tmux at 80 x 25: the "Fenster" menus of the main
# window (a view's item makes it wide) and of the request window (little
# room on either side) and their "Fenster anordnen" submenus lie whole on
# the screen, the submenu beside its menu; tiled windows keep their frame
# buttons whole; the pop-up menu's shared letter E moves the highlight and
# runs nothing, and the arrows move between a question's buttons.
# Every wait has a limit.
# Usage: menus_tmux_test.sh PATH/TO/zarvo2 PATH/TO/zarvo2_demo_configuration PATH/TO/demo/lists
set -euo pipefail
zarvo2=$1
. "$(dirname "$0")/demo_workspace.sh" "$2" "$3"

# Every menu row of the screen that holds $1 ends in its border inside the
# 80 columns: "…F11 │".
whole_row() {
    local found
    found=$(screen | grep -F -- "$1") || fail "no menu row with $1"
    printf '%s\n' "$found" | grep -q -- "$2 │" || fail "the row of $1 is cut: $found"
}
# The submenu "Fenster anordnen" is open beside its menu: its two items whole,
# and the menu's row of the item shows the submenu's right border just left of
# the menu's own left border.
submenu_beside() {
    wait_for "Überlappen"
    wait_rest
    whole_row "Überlappen" "F9"
    whole_row "Kacheln" "F10"
    screen | grep -F "Überlappen" | grep -q "F9 ││ Fenster anordnen" ||
        fail "the submenu does not stand beside its menu: $(screen | grep -F 'Überlappen')"
}

echo "a view opened; the main window's Fenster menu and its submenu"
open_pane "$workspace" "$zarvo2"
wait_for "Nordlicht Mailbox (Textliste)"
T send-keys -t app Enter
wait_for "BINKD100.ZIP"
T send-keys -t app F12
T send-keys -t app M-f
wait_for "Requestfenster"
wait_rest
whole_row "Requestfenster" "F11"
whole_row "Request-Verlauf" "STRG+R"
T send-keys -t app Down Down Right
submenu_beside
T send-keys -t app Escape Escape Escape
wait_gone "Requestfenster"

echo "the request window's Fenster menu and its submenu"
T send-keys -t app F11
wait_for "Request-Fenster"
T send-keys -t app M-f
wait_for "Hauptfenster"
wait_rest
whole_row "FileListe" "F11"
T send-keys -t app Down Down Down Right
submenu_beside
T send-keys -t app Enter
wait_gone "Überlappen"

echo "tiled, every title bar keeps its buttons whole"
T send-keys -t app F10
wait_rest
[ "$(screen | grep -o '\[■\]' | wc -l)" = 3 ] || fail "not three windows tiled"
while IFS= read -r bar; do
    [ "$(printf '%s' "$bar" | grep -o '\[■\]' | wc -l)" = "$(printf '%s' "$bar" | grep -oE '\[↓\]\[(↑|↕)\]' | wc -l)" ] ||
        fail "a title runs over its buttons: $bar"
done < <(screen | grep -F "[■]")
T send-keys -t app F12

echo "the pop-up menu: E moves to Einfügen and runs nothing; Enter runs it"
click 10 3 2
wait_for "Entfernen"
T send-keys -t app e Enter
wait_for "Konfiguration - Fileliste Editieren"
T send-keys -t app Escape
wait_gone "Konfiguration - Fileliste Editieren"

echo "E twice is Entfernen; Right, Enter answers Abbrechen and the list stays"
# Beside the first click: on its cell, within the double-click time, this
# press would be the second click of a double click.
click 14 3 2
wait_for "Entfernen"
T send-keys -t app e e Enter
wait_for "Soll diese Fileliste wirklich"
T send-keys -t app Right Enter
wait_gone "Soll diese Fileliste wirklich"
screen | grep -q "2:240/5 *Nordlicht Mailbox" || fail "the list was removed"

echo "Alt+X ends it"
T send-keys -t app M-x
[ "$(wait_end)" = 0 ] || fail "zarvo2 did not end with status 0"
terminal_restored
echo PASS
