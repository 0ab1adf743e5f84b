#!/usr/bin/env bash
# Checks the command line, its exit statuses and the start-up failures of the real program:
#   cli_checks.sh QORVANEL SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

# Nothing of the user's own settings may leak in.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
mkdir -p "$HOME" run
cd run
cp "$src/Qorvanel.ini" .
printf 'output := math\nnumeric := off\nq := 7\n' >autorun.sm
ln -s "$src/lib" lib

fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# check DESCRIPTION STATUS STDIN OUT_TEXT ERR_TEXT -- ARGUMENTS...
# Runs the program with the arguments and STDIN as its standard input; the exit status must be
# STATUS and OUT_TEXT (ERR_TEXT) must stand in what it wrote to standard output (error); an
# empty text checks nothing.
check() {
  local what=$1 want=$2 input=$3 out_text=$4 err_text=$5
  shift 6
  printf '%s' "$input" | timeout 60 "$bin" "$@" >out.txt 2>err.txt
  local got=$?
  if [ "$got" -ne "$want" ]; then
    fail "$what: exit status $got, expected $want"; cat err.txt; return
  fi
  if [ -n "$out_text" ] && ! grep -qF -- "$out_text" out.txt; then
    fail "$what: \"$out_text\" not on standard output:"; cat out.txt; return
  fi
  if [ -n "$err_text" ] && ! grep -qF -- "$err_text" err.txt; then
    fail "$what: \"$err_text\" not on standard error:"; cat err.txt; return
  fi
  echo "ok: $what"
}

printf 'a := 1\nb := 2\n2x\nc := 3\n' >syntax.sm
printf 'y := 1\nx := x + 1\nx\ny\n' >fault.sm
printf 'first := 1\n' >one.sm
printf 'second := 2\n' >two.sm
printf '\xEF\xBB\xBFp := \xCF\x80 + 1\n' >utf8.sm
printf 'p := \xE3\n' >cp437.sm
mkdir adir

#     description                          status stdin        standard output          standard error
check "--help"                                 0 ""            "Usage: qorvanel [OPTIONS] [FILE...]" "" -- --help
check "--help names the exit statuses"         0 ""            "3 a statement gave"     "" -- -h
check "--version"                              0 ""            "qorvanel "              "" -- --version
check "an unknown option"                      2 ""            ""                       "-v" -- -v
check "-o without a file name"                 2 ""            ""                       "--output" -- one.sm -o
check "-o without statements"                  2 ""            ""                       "-o is for the results" -- -o r.txt
check "-i cannot read from -"                  2 ""            ""                       "-i reads" -- -i -
check "a missing statement file"               1 ""            ""                       'cannot open statement file "missing.sm"' -- one.sm missing.sm
check "a directory as statement file"          1 ""            ""                       "adir" -- adir
check "statements from -"                      0 "1 + 1"       "OUT: 2"                 "" -- -
check "-e, echoed as typed"                    0 ""            "IN:  10! - 3628799"     "" -- -e '10! - 3628799'
check "-e results in UTF-8"                    0 ""            "OUT: π"                 "" -- -e pi
check "-e statements in order"                 0 ""            "OUT: 3628800"           "" -- -e 'n := 10' -e 'n!'
check "the autorun file runs first"            0 ""            "OUT: 7"                 "" -- -e q
check "-q leaves out the autorun file"         0 ""            "OUT: q"                 "" -- -q -e q
check "a syntax error in -e"                   3 ""            "OUT: Syntax error"      "-e:2: Syntax error" -- -e 'a := 1' -e '(1 + 2'
check "a syntax error in a file"               3 ""            ""                       "syntax.sm:3: Syntax error, unexpected token: x" -- syntax.sm
check "a run-time fault in a file"             3 ""            ""                       "fault.sm:3: Error: recursion too deep" -- fault.sm
check "-o - with a file"                       0 ""            "OUT: first := 1"        "" -- -o - one.sm
check "a UTF-8 file with a byte order mark"    0 ""            "OUT: p := 1 + π"        "" -- -o - utf8.sm
check "a byte that is no UTF-8"                0 ""            "OUT: p := π"            "" -- -o - cp437.sm
check "piped statements without a file"        0 $'x := 2\nx^2' "4"                     "" --
check "piped statements, a syntax error"       3 $'(1 +\n2'    "Syntax error"           "" --
check "nothing piped in"                       0 ""            ""                       "" --

# Files run in order into "output"; results on standard output leave it alone.
rm -f output
check "two files into output"                  0 ""            "IN:  output := math"    "" -- one.sm two.sm
if [ "$(grep -c '^IN:' output)" = 2 ] && grep -q 'first' <(head -n 1 output) &&
   grep -q 'second' <(tail -n 1 output); then echo "ok: both files' results in order"; else fail "output: $(cat output)"; fi
grep -qF "IN:  output := math" output && fail "the autorun echo went into output"
echo 'previous results' >output
check "-o FILE"                                0 ""            ""                       "" -- -o results.txt one.sm
grep -qF 'OUT: first := 1' results.txt || fail "-o FILE: $(cat results.txt)"
grep -qF 'previous results' output || fail "-o FILE: output changed"
check "-o FILE with -e"                        0 ""            ""                       "" -- -o results.txt -e 'r := 5'
grep -qF 'OUT: r := 5' results.txt || fail "-o FILE with -e: $(cat results.txt)"
[ -s out.txt ] && fail "-o FILE with -e wrote to the screen: $(cat out.txt)"
check "a missing file leaves output alone"     1 ""            ""                       "missing.sm" -- missing.sm
grep -qF 'previous results' output || fail "output lost"
check "a syntax error keeps the run going"     3 ""            ""                       "syntax.sm:3:" -- syntax.sm
grep -qF 'OUT: c := 3' output || fail "the run stopped at the syntax error: $(cat output)"

# Settings wherever the user is: the user's own, with the library relative to them.
mkdir -p "$XDG_CONFIG_HOME/qorvanel" ../elsewhere
cp "$src/Qorvanel.ini" "$XDG_CONFIG_HOME/qorvanel/"
cp "$src/autorun.sm" "$XDG_CONFIG_HOME/qorvanel/"
ln -s "$src/lib" "$XDG_CONFIG_HOME/qorvanel/lib"
cd ../elsewhere
check "settings from XDG_CONFIG_HOME" 0 "" "OUT: 10" "" -- -e 'binomial(5, 2)'
rm -rf "$XDG_CONFIG_HOME/qorvanel"
check "no settings anywhere" 1 "" "" "Qorvanel.ini: cannot open" -- -e 1
printf 'error(21, "ok")\nwindowcolor(1, 2)\n' >Qorvanel.ini
check "an invalid settings line" 1 "" "" "Qorvanel.ini:2:" -- -e 1
cd ../run

# Batch mode shows the autorun file's echo on the screen.
check "batch run" 0 "" "IN:  output := math" "" -- one.sm
grep -qF "IN:  first := 1" output || fail "batch run: $(cat output)"

# Ctrl-C ends the endless loop in progress, and the run goes on with the next statement; the
# user break counts as a fault.
printf 'k := 0\nrepeat(k := k + 1, k < 0)\nz := 1\n' >endless.sm
rm -f output
"$bin" endless.sm >out.txt 2>err.txt &
pid=$!
for _ in $(seq 50); do grep -qF 'OUT: k := 0' output 2>/dev/null && break; sleep 0.1; done
sleep 0.3
kill -INT $pid
wait $pid
status=$?
if [ $status -eq 3 ] && grep -qF "IN:  z := 1" output && grep -qF "OUT: Interrupted" output; then
  echo "ok: Ctrl-C ends the statement"
else
  fail "Ctrl-C: status $status"; cat output
fi

# The interactive screen in a real terminal (tmux, when installed): the menu line and the
# status line appear, File/Exit ends the program with status 0; settings without a window
# colour stop it with status 1.
if command -v tmux >/dev/null 2>&1; then
  sock="$work/tmux.sock"
  tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 -c "$PWD" \
    "\"$bin\"; echo \$? >status.txt; sleep 5"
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
    fail "interactive screen (shown: $shown, status: $(cat status.txt 2>/dev/null))"; cat screen.txt
  fi

  mkdir nocolour
  grep -v '^windowcolor(3,' Qorvanel.ini >nocolour/Qorvanel.ini
  tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 -c "$PWD/nocolour" \
    "\"$bin\" 2>err.txt; echo \$? >status.txt; sleep 5"
  for _ in $(seq 50); do [ -s nocolour/status.txt ] && break; sleep 0.1; done
  tmux -S "$sock" kill-server 2>/dev/null
  if [ "$(cat nocolour/status.txt 2>/dev/null)" = 1 ] &&
     grep -qF "windowcolor entry for window 3" nocolour/err.txt; then
    echo "ok: interactive without a window colour"
  else
    fail "interactive without a window colour: $(cat nocolour/status.txt nocolour/err.txt 2>/dev/null)"
  fi
fi

# The polynomial kernel's libraries are loaded by the first statement that uses them, not at
# start (where the build loads them lazily: ldd does not list them).
if ! LD_TRACE_LOADED_OBJECTS=1 "$bin" | grep -q libflint; then
  : >empty.sm
  printf 'factor(x^2 - 1, x)\n' >factor.sm
  if ! LD_DEBUG=files "$bin" empty.sm >/dev/null 2>loading.txt; then
    fail "an empty run:"; cat loading.txt
  elif grep -q 'file=libflint' loading.txt; then
    fail "an empty run loads the kernel's libraries"
  else
    echo "ok: an empty run does not load the kernel's libraries"
  fi
  LD_DEBUG=files "$bin" factor.sm >/dev/null 2>loading.txt
  if grep -q 'file=libflint.*dynamically loaded' loading.txt &&
     grep -qF '(-1 + x) (1 + x)' output; then
    echo "ok: factor loads the kernel's libraries"
  else
    fail "factor and the kernel's libraries:"; cat output
  fi
fi

exit $failures
