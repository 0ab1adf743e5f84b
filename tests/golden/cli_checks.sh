#!/usr/bin/env bash
# Checks the command line and start-up failures of the real program:
#   cli_checks.sh QORVANEL SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

expect() {  # expect DESCRIPTION EXPECTED_STATUS ACTUAL_STATUS [TEXT_THAT_MUST_APPEAR FILE]
  local what=$1 want=$2 got=$3
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: exit status $got, expected $want"; failures=$((failures + 1)); return
  fi
  if [ $# -ge 5 ] && ! grep -qF -- "$4" "$5"; then
    echo "FAIL: $what: \"$4\" not in $5:"; cat "$5"; failures=$((failures + 1)); return
  fi
  echo "ok: $what"
}

"$bin" --help >out.txt 2>err.txt; expect "--help" 0 $? "Usage: qorvanel [FILE]" out.txt
"$bin" --version >out.txt 2>err.txt; expect "--version" 0 $? "qorvanel " out.txt
# Without a file the interactive screen starts, after the settings; the timeouts catch a hang.
timeout 10 "$bin" </dev/null >out.txt 2>err.txt
expect "interactive without settings" 1 $? "Qorvanel.ini: cannot open" err.txt

echo 'x := 1' >run.sm
"$bin" run.sm >out.txt 2>err.txt; expect "missing settings" 1 $? "Qorvanel.ini: cannot open" err.txt
[ ! -e output ] || { echo "FAIL: output written without settings"; failures=$((failures + 1)); }

cp "$src/tests/golden/Qorvanel.ini" "$src/tests/golden/autorun.sm" .
timeout 10 "$bin" </dev/null >out.txt 2>err.txt
expect "interactive without a terminal" 1 $? "needs a terminal" err.txt
timeout 10 "$bin" " " "	" </dev/null >out.txt 2>err.txt
expect "blank command tail is interactive" 1 $? "needs a terminal" err.txt
grep -v '^windowcolor(3,' Qorvanel.ini >nocolour.ini
(mkdir nocolour && cd nocolour && cp ../nocolour.ini Qorvanel.ini &&
  timeout 10 "$bin" </dev/null >../out.txt 2>../err.txt)
expect "interactive without a window colour" 1 $? "windowcolor entry for window 3" err.txt
echo 'previous results' >output
"$bin" missing.sm >out.txt 2>err.txt
expect "missing statement file" 1 $? 'cannot open statement file "missing.sm"' err.txt
grep -qF 'previous results' output || { echo "FAIL: output lost"; failures=$((failures + 1)); }

mkdir adir
"$bin" adir >out.txt 2>err.txt; expect "directory as statement file" 1 $? "adir" err.txt

"$bin" run.sm >out.txt 2>err.txt; expect "batch run" 0 $? "IN:  x := 1" output
grep -qF "IN:  output := math" out.txt || { echo "FAIL: autorun echo not on the screen"; failures=$((failures + 1)); }

# Ctrl-C ends the endless loop in progress, and the run goes on with the next statement.
printf 'k := 0\nrepeat(k := k + 1, k < 0)\nz := 1\n' >endless.sm
"$bin" endless.sm >out.txt 2>err.txt &
pid=$!
for _ in $(seq 50); do grep -qF 'OUT: k := 0' output 2>/dev/null && break; sleep 0.1; done
sleep 0.3
kill -INT $pid
wait $pid; status=$?
expect "Ctrl-C ends the statement" 0 $status "IN:  z := 1" output
grep -qF "OUT: Interrupted" output || { echo "FAIL: no break message"; cat output; failures=$((failures + 1)); }

# The interactive screen in a real terminal (tmux, when installed): the menu line and the
# status line appear, File/Exit ends the program with status 0.
if command -v tmux >/dev/null 2>&1; then
  sock="$work/tmux.sock"
  tmux -S "$sock" new-session -d -x 80 -y 25 -c "$work" "\"$bin\"; echo \$? >status.txt; sleep 5"
  shown=no
  for _ in $(seq 50); do
    tmux -S "$sock" capture-pane -p >screen.txt 2>/dev/null
    grep -qF "File  Input  Run  Output" screen.txt && grep -qF "Esc: close" screen.txt && { shown=yes; break; }
    sleep 0.1
  done
  tmux -S "$sock" send-keys f e
  for _ in $(seq 50); do [ -s status.txt ] && break; sleep 0.1; done
  tmux -S "$sock" kill-server 2>/dev/null
  if [ "$shown" = yes ] && [ "$(cat status.txt 2>/dev/null)" = 0 ]; then
    echo "ok: interactive screen and File/Exit"
  else
    echo "FAIL: interactive screen (shown: $shown, status: $(cat status.txt 2>/dev/null))"
    cat screen.txt; failures=$((failures + 1))
  fi
fi

printf 'error(21, "ok")\nwindowcolor(1, 2)\n' >Qorvanel.ini
"$bin" run.sm >out.txt 2>err.txt; expect "invalid settings line" 1 $? "Qorvanel.ini:2:" err.txt

exit $failures
