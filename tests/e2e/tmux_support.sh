# Shared by the tmux tests: a tmux server on a socket of its own in $work,
# every wait limited, the screen read back, mouse reports injected in the
# form the program asked the terminal for. The caller sets $work and
# `set -euo pipefail`, and defines start().

# Each test is a system of its own: the system-wide lock that lets one
# archiver run at a time lies in its work directory, so that tests running
# at once never find each other's.
export ZARVO2_LOCK_DIR=$work

T() { timeout 10 tmux -S "$work/tmux.sock" "$@"; }
cleanup() {
    local pids
    pids=$(pane_processes 2>/dev/null || true)
    T kill-server >/dev/null 2>&1 || true
    # The program ends on the hang-up in its own time and still writes and
    # removes its files meanwhile; its work directory goes once it has.
    for _ in $(seq 100); do
        still_running $pids || break
        sleep 0.1
    done
    rm -rf "$work"
}
still_running() {
    local pid
    for pid in "$@"; do
        kill -0 "$pid" 2>/dev/null && return 0
    done
    return 1
}
trap cleanup EXIT

cat >"$work/tui.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g remain-on-exit on
set -g status off
set -g escape-time 0
set -s exit-empty off
CONF

screen() { T capture-pane -p -t app; }
fail() {
    echo "FAIL: $*"
    screen || true
    exit 1
}
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "not on the screen: $1"
}
wait_gone() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    fail "still on the screen: $1"
}
# The processes of the pane: its status wrapper and everything below it.
pane_processes() {
    local pids k=0
    pids=("$(T display -p -t app '#{pane_pid}')")
    while [ "$k" -lt "${#pids[@]}" ]; do
        mapfile -t -O "${#pids[@]}" pids < <(pgrep -P "${pids[k]}" || true)
        k=$((k + 1))
    done
    printf '%s\n' "${pids[@]}"
}
# How often the threads of the pane's processes were switched out so far,
# and 1 when one of them is running or waiting to run, else 0. A thread
# asleep for a set time (nanosleep, clock_nanosleep) is left out: the
# program waits for events, and a sanitizer's own thread wakes ten times a
# second.
activity() {
    local pid task
    for pid in $(pane_processes); do
        for task in /proc/"$pid"/task/*; do
            case "$(cut -d' ' -f1 "$task/syscall" 2>/dev/null)" in 35 | 230) continue ;; esac
            cat "$task/status" 2>/dev/null || true
        done
    done | awk '$1 == "State:" && $2 == "R" {running = 1} /ctxt_switches/ {n += $2} END {print n + 0, running + 0}'
}
# Waits until the program is at rest: for 0.3 s no thread of it (or of a
# process it started) ran. A look at the screen cannot tell that on a slow
# or loaded machine; a timer still to fire or input still to handle wakes
# a thread, and a thread that works or waits for the processor is seen.
wait_rest() {
    local before now
    before=$(activity)
    for _ in $(seq 100); do
        sleep 0.3
        now=$(activity)
        [ "$now" = "$before" ] && [ "${now#* }" = 0 ] && return 0
        before=$now
    done
    fail "the program did not come to rest"
}
# Waits for the program to end and prints its exit status (128 + the
# signal when a signal ended it), or "running" when it did not end. The
# wrapper in the pane writes it: tmux may be slow to reap a pane's process.
wait_end() {
    for _ in $(seq 100); do
        [ -s "$work/status" ] && cat "$work/status" && return 0
        sleep 0.1
    done
    echo running
}
# One mouse report at a 0-based cell, in the form the program asked the
# terminal for: b is 0 left, 2 right, +32 while moving; release ends a press.
report() {
    local kind=$1 column=$2 row=$3 button=$4
    if [ "$(T display -p -t app '#{mouse_sgr_flag}')" = 1 ]; then
        local end=M
        [ "$kind" = release ] && end=m
        T send-keys -t app -l $'\e'"[<$button;$((column + 1));$((row + 1))$end"
    else
        [ "$kind" = release ] && button=3
        T send-keys -t app -H 1b 5b 4d "$(printf '%02x' $((32 + button)))" \
            "$(printf '%02x' $((33 + column)))" "$(printf '%02x' $((33 + row)))"
    fi
}
click() {
    report press "$1" "$2" "${3:-0}"
    report release "$1" "$2" "${3:-0}"
}
# Two clicks of button 1, each press and release in one write as a slow line
# delivers them, nothing between the clicks, so that a slow machine does not
# stretch them beyond the double-click time.
double_click() {
    local column=$(($1 + 1)) row=$(($2 + 1)) click
    if [ "$(T display -p -t app '#{mouse_sgr_flag}')" = 1 ]; then
        click=$'\e'"[<0;$column;${row}M"$'\e'"[<0;$column;${row}m"
        T send-keys -t app -l "$click"
        T send-keys -t app -l "$click"
    else
        click=(1b 5b 4d 20 "$(printf '%02x' $((32 + column)))" "$(printf '%02x' $((32 + row)))"
               1b 5b 4d 23 "$(printf '%02x' $((32 + column)))" "$(printf '%02x' $((32 + row)))")
        T send-keys -t app -H "${click[@]}"
        T send-keys -t app -H "${click[@]}"
    fi
}
cat >"$work/run.sh" <<'RUN'
"$@"
echo $? >"$STATUS.new" && mv "$STATUS.new" "$STATUS"
RUN
# Runs a command in a fresh pane in directory $1, of 80 x 25 unless
# PANE_SIZE says "COLUMNS LINES"; its status goes to $work/status.
open_pane() {
    local directory=$1 size
    shift
    read -r -a size <<<"${PANE_SIZE:-80 25}"
    rm -f "$work/status"
    T -f "$work/tui.conf" new-session -d -s app -x "${size[0]}" -y "${size[1]}" -c "$directory" \
        "STATUS=$(printf '%q' "$work/status") sh $(printf '%q ' "$work/run.sh" "$@")"
}
# The program left the terminal as it found it: no alternate screen, no
# mouse reports.
terminal_restored() {
    [ "$(T display -p -t app '#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}')" = 000 ] ||
        fail "the terminal was left in the program's modes"
}
# Screen line n (0 the first), as text and with its escapes.
line() { screen | sed -n "$(($1 + 1))p"; }
line_colours() { T capture-pane -p -e -t app | sed -n "$(($1 + 1))p"; }
# The dialog titled $1: its first field replaced by $2, then OK.
enter_in_dialog() {
    wait_for "$1"
    T send-keys -t app -l "$2"
    T send-keys -t app Enter
    wait_gone "$1"
}
# The file $1 holds exactly the bytes of the printf format $2.
expect_file() {
    [ "$(od -An -tx1 -v "$1")" = "$(printf "$2" | od -An -tx1 -v)" ] ||
        fail "$1 holds $(od -An -c "$1" 2>&1), not $2"
}
wait_file() {
    for _ in $(seq 50); do [ -e "$1" ] && return 0; sleep 0.1; done
    fail "no file $1"
}
# A file the program writes in steps (a request file, a message) stands
# before its bytes do, and the request's other steps (its busy flag, the
# rescan semaphore) come after it: all is done once the program is at rest.
wait_written() {
    wait_file "$1"
    wait_rest
}
# The catalogue entry on 0-based screen row $1 told to scan its areas,
# through its pop-up menu and the edit dialog.
scan_areas_of_row() {
    click 10 "$1" 2
    wait_for "Ändern"
    T send-keys -t app Enter
    wait_for "Konfiguration - Fileliste Editieren"
    T send-keys -t app Tab Tab Tab Tab Tab Tab Tab Tab Space
    wait_for "[X] Areas scannen"
    T send-keys -t app Enter
    wait_gone "Konfiguration - Fileliste Editieren"
}
