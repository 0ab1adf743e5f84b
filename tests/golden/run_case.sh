#!/usr/bin/env bash
# Runs one golden case through the real program in a fresh directory and compares the results
# file "output" (and, when CASE.screen exists, what the program wrote to the terminal) with the
# expected text; when CASE.png exists, the picture the run saved (graph.png) must have the same
# pixels, compared by the program named in QV_PNG_SAME.
# The statements of case NAME are cases/NAME.sm; those of example_NAME are the program's own
# example examples/NAME.sm, so the examples a user reads are the ones tested.
#   run_case.sh QORVANEL SOURCE_DIR CASE_NAME [--update]
set -euo pipefail
bin=$1
src=$2
name=$3
update=${4:-}
here="$src/tests/golden"
case "$name" in
  example_*) case_file="$src/examples/${name#example_}.sm" ;;
  *) case_file="$here/cases/$name.sm" ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$here/Qorvanel.ini" "$here/autorun.sm" "$work/"
ln -s "$src/lib" "$work/lib"
cp "$case_file" "$work/$name.sm"
status=0
# Standard input is empty, so that readchar and readline find nothing to read and go on.
(cd "$work" && timeout 120 "$bin" "$name.sm" </dev/null >screen.txt 2>stderr.txt) || status=$?

if [ "$update" = "--update" ]; then
  cp "$work/output" "$here/cases/$name.out"
  if [ -f "$here/cases/$name.screen" ]; then cp "$work/screen.txt" "$here/cases/$name.screen"; fi
  if [ -f "$work/graph.png" ]; then cp "$work/graph.png" "$here/cases/$name.png"; fi
  echo "updated $name"
  exit 0
fi

fail=0
# 3: a statement gave a syntax error or a run-time fault; the run still went to the end, and
# its results are what is compared.
if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
  echo "exit status $status"; cat "$work/stderr.txt"; fail=1
fi
if ! diff -u "$here/cases/$name.out" "$work/output"; then fail=1; fi
if [ -f "$here/cases/$name.screen" ] && ! diff -u "$here/cases/$name.screen" "$work/screen.txt"; then
  fail=1
fi
if [ -f "$here/cases/$name.png" ]; then
  if [ ! -f "$work/graph.png" ]; then
    echo "the run saved no picture graph.png"; fail=1
  elif ! "${QV_PNG_SAME:?QV_PNG_SAME names the picture comparison program}" \
      "$here/cases/$name.png" "$work/graph.png"; then
    fail=1
  fi
fi
exit $fail
