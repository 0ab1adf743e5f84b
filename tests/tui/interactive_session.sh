#!/usr/bin/env bash
# Drives the real program in tmux as a new user would: the menu, the Input window's editor, Run,
# the results in the Output window, a help topic, a colour change and Exit.
#   interactive_session.sh QORVANEL SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
socket="qv-tui-$$"
source "$(dirname "$0")/tmux_support.sh"
cd "$work"
cp "$src/Qorvanel.ini" "$src/autorun.sm" .
ln -s "$src/lib" lib
ln -s "$src/help" help
: >input.sm
failures=0

expect_screen() {  # expect_screen DESCRIPTION TEXT
  if wait_for "$2"; then echo "ok: $1"; else fail "$1: \"$2\" not on the screen"; fi
}
keys() { tmux_ send-keys -t qv "$@"; sleep 0.3; }

tmux_ new-session -d -s qv -x 80 -y 25 \
  "cd '$work' && LANG=C.UTF-8 TERM=xterm-256color '$bin'; echo \$? >'$work/status'; sleep 30"

expect_screen "menu line" "File  Input  Run  Output  Color"
expect_screen "status line" "$(sed -n 's/^error(62, *"\(.\{1,20\}\).*/\1/p' Qorvanel.ini)"

# The Input title has no items: its hot key opens the editor at once.
keys i
expect_screen "Input window editor" "input.sm"
keys -l 'x := 3'
keys Enter
keys -l 'x^2 + 1'
keys Enter
keys Escape
wait_for "File  Input" 5
if grep -qF 'x^2 + 1' input.sm; then echo "ok: input saved"; else fail "input.sm not saved"; fi

# Run shows the results in the Output window's editor.
keys r
expect_screen "Run echoes the statement" "IN:  x^2 + 1"
expect_screen "Run shows the result" "OUT: 10"
keys Escape

# Help, Contents.
keys h
keys Enter
expect_screen "help contents" "$(head -n 1 help/qorvanel.h01 | cut -c1-30)"
keys Escape
keys Escape

# Color, Menu line: the menu line's colours change.
before=$(tmux_ capture-pane -e -p -t qv | head -n 1)
keys c
keys m
keys Right
keys Down
keys Enter
keys Escape
after=$(tmux_ capture-pane -e -p -t qv | head -n 1)
if [ "$before" != "$after" ]; then echo "ok: menu line recoloured"; else fail "menu line colours unchanged"; fi

# A Run that draws shows the picture while readchar waits, then the windows come back and the
# picture is kept as a file.
printf 'graph\nsetcolor(15)\nline(0, 240, 639, 240)\nreadchar\ntext\n' >input.sm
keys r
# The line is a row of upper or lower half blocks, depending on where the scaling puts it.
if wait_for "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀" 5 || wait_for "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄" 1; then
  echo "ok: picture shown while readchar waits"
else
  fail "no picture while readchar waits"
fi
keys x
expect_screen "windows back after the picture" "IN:  line(0, 240, 639, 240)"
expect_screen "picture file named" "graph.png"
if [ -s graph.png ]; then echo "ok: picture saved"; else fail "graph.png not written"; fi
keys Escape

# File, Exit ends the program with status 0.
keys f
keys e
for _ in $(seq 50); do [ -s status ] && break; sleep 0.1; done
if [ "$(cat status 2>/dev/null)" = 0 ]; then echo "ok: exit status 0"; else fail "exit status '$(cat status 2>/dev/null)'"; fi

exit $failures
