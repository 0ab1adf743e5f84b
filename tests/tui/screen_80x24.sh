#!/usr/bin/env bash
# The full screen on a terminal of 80 x 24 in tmux: the layout (the Output window gives up a
# line, the menu and the status line stay), flow control off (Ctrl-S and Ctrl-Q reach the
# program), a status line that tells where the keys go, a help viewer that fills its window,
# File/Open with folders and every file; then a larger terminal and one too small.
#   screen_80x24.sh QORVANEL SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
socket="qv-screen24-$$"
source "$(dirname "$0")/tmux_support.sh"
cd "$work"
cp "$src/Qorvanel.ini" "$src/autorun.sm" .
ln -s "$src/lib" lib
ln -s "$src/help" help
mkdir folder
: >input.sm
: >notes.txt
failures=0

expect_screen() {  # expect_screen DESCRIPTION TEXT
  if wait_for "$2"; then echo "ok: $1"; else fail "$1: \"$2\" not on the screen"; fi
}
# expect_row DESCRIPTION ROW TEXT: screen row ROW (1 is the top) starts with TEXT.
expect_row() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | sed -n "$2p" | grep -qF -- "$3" && { echo "ok: $1"; return; }
    sleep 0.1
  done
  fail "$1: row $2 does not hold \"$3\""
}
keys() { tmux_ send-keys -t qv "$@"; sleep 0.3; }
# start COLUMNS LINES: the program in a terminal of that size.
start() {
  tmux_ kill-server 2>/dev/null
  socket="$socket-$1x$2"
  tmux_ new-session -d -s qv -x "$1" -y "$2" \
    "cd '$work' && LANG=C.UTF-8 TERM=xterm-256color '$bin'; echo \$? >'$work/status'; sleep 30"
}
status_text() { sed -n "s/^error($1, *\"\(.\{1,25\}\).*/\1/p" Qorvanel.ini; }

start 80 24
expect_row "menu line on the first row" 1 "  File  Input  Run  Output  Color"
expect_row "status line on the last row" 24 "$(status_text 62)"
expect_row "the Output window ends above it" 23 "└"

# Flow control is off: after Ctrl-S the screen still follows the keys, and Ctrl-Q is a key too.
keys i
expect_row "the editor's keys on the status line" 24 "$(status_text 63)"
keys C-s
keys -l 'x := 10!'
expect_screen "Ctrl-S does not stop the screen" "x := 10!"
keys C-q
keys Enter
keys Escape
expect_row "the menu's keys again after the editor" 24 "$(status_text 62)"

# After Run the keys go to the Output window's editor, and the status line says so.
keys r
expect_screen "Run shows the result" "OUT: x := 3628800"
expect_row "the status line tells the editor has the keys" 24 "$(status_text 63)"
keys Escape

# The help viewer fills the rows between the menu line and the status line.
keys h
keys Enter
expect_screen "help contents" "$(head -n 1 help/qorvanel.h01)"
expect_screen "help shows more than ten lines" "$(sed -n 19p help/qorvanel.h01 | cut -c1-30)"
expect_row "the help viewer's keys" 24 "$(status_text 64)"
keys Escape
keys Escape

# File/Open lists folders and every file, *.sm files before the others.
keys f
keys o
expect_screen "File/Open offers folders" "folder/"
expect_screen "File/Open offers every file" "notes.txt"
expect_row "the file chooser's keys" 24 "$(status_text 66)"
keys Escape
keys Escape

keys f
keys e
for _ in $(seq 50); do [ -s status ] && break; sleep 0.1; done
if [ "$(cat status 2>/dev/null)" = 0 ]; then echo "ok: exit status 0"; else fail "exit status '$(cat status 2>/dev/null)'"; fi

# A larger terminal shows the whole screen, the status line included.
rm -f status
start 100 30
expect_screen "a larger terminal shows the menu line" "File  Input  Run  Output  Color"
expect_screen "and the status line" "$(status_text 62)"
keys f
keys e

# A terminal smaller than 80 x 24 is refused with a reason.
rm -f status
start 80 23
for _ in $(seq 50); do [ -s status ] && break; sleep 0.1; done
if [ "$(cat status 2>/dev/null)" = 1 ]; then echo "ok: 80 x 23 is refused"; else fail "80 x 23: status '$(cat status 2>/dev/null)'"; fi

exit $failures
