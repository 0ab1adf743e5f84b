#!/usr/bin/env bash
# Drives the line console (qorvanel -i) in tmux: the prompt, a result, a statement over two
# lines, Ctrl-C at the prompt and during a statement, history recall within a run and in the
# next run, and Ctrl-D.
#   console_session.sh QORVANEL SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
socket="qv-console-$$"
source "$(dirname "$0")/tmux_support.sh"
# The session is started twice; each run has a server of its own.
next_server() {
  tmux_ kill-server 2>/dev/null
  socket="$socket-next"
}
cd "$work"
cp "$src/Qorvanel.ini" "$src/autorun.sm" .
ln -s "$src/lib" lib
mkdir home
failures=0

# expect_line DESCRIPTION LINE: waits until a whole screen line is LINE.
expect_line() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qxF -- "$2" && { echo "ok: $1"; return; }
    sleep 0.1
  done
  fail "$1: no line \"$2\""
}
keys() { tmux_ send-keys -t qv "$@"; sleep 0.3; }
start() {
  tmux_ new-session -d -s qv -x 80 -y 24 \
    "cd '$work' && HOME='$work/home' LANG=C.UTF-8 TERM=xterm-256color '$bin' -i; echo \"status \$?\"; sleep 30"
}

start
# (tmux drops the blank that ends a prompt)
if wait_for "qorvanel>"; then echo "ok: prompt"; else fail "no prompt"; fi

keys -l '10! - 3628799'
keys Enter
expect_line "a result on a line of its own" "1"

keys -l 'f(a,'
keys Enter
if wait_for "      ..."; then echo "ok: continuation prompt after a comma"; else fail "no continuation prompt"; fi
keys -l 'b)'
keys Enter
expect_line "a statement over two lines" "f(a, b)"

keys -l '(1 +'
keys Enter
keys -l '2)'
keys Enter
expect_line "an open bracket continues the statement" "3"

keys -l 'pi'
keys Enter
expect_line "results in UTF-8" "π"

# Ctrl-C at the prompt drops the statement being typed, over as many lines as it has.
keys -l '(forgotten'
keys Enter
keys C-c
keys -l 'after := 1'
keys Enter
expect_line "Ctrl-C drops the statement being typed" "after := 1"
screen_text | grep -q "forgotten)" && fail "the dropped statement ran"

# Ctrl-C during a statement ends it, not the console.
keys -l 'k := 0'
keys Enter
keys -l 'repeat(k := k + 1, k < 0)'
keys Enter
sleep 0.5
keys C-c
expect_line "Ctrl-C ends the running statement" "Interrupted by the user (Ctrl-C)"
keys -l 'ok := 2'
keys Enter
expect_line "the console goes on after Ctrl-C" "ok := 2"

# Up brings back the statement before.
keys Up
keys Enter
if [ "$(screen_text | grep -cxF 'ok := 2')" -ge 2 ]; then echo "ok: history recall"; else fail "history recall"; fi

keys C-d
if wait_for "status 3"; then echo "ok: Ctrl-D ends the console (3: a statement was interrupted)"; else fail "Ctrl-D"; fi
next_server

# The history is kept for the next run.
start
wait_for "qorvanel>" >/dev/null
keys Up
if wait_for "qorvanel> ok := 2" 5; then echo "ok: history kept between runs"; else fail "history of the last run"; fi
keys C-u
keys C-d
if wait_for "status 0"; then echo "ok: exit status 0 after a clean run"; else fail "exit status of a clean run"; fi

exit $failures
