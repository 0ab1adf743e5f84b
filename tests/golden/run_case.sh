#!/usr/bin/env bash
# Runs one golden case through the real program in a fresh directory and compares the results
# file "output" (and, when CASE.screen exists, what the program wrote to the terminal) with the
# expected text.
#   run_case.sh QORVANEL SOURCE_DIR CASE_NAME [--update]
set -euo pipefail
bin=$1
src=$2
name=$3
update=${4:-}
here="$src/tests/golden"
case_file="$here/cases/$name.sm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$here/Qorvanel.ini" "$here/autorun.sm" "$work/"
ln -s "$src/lib" "$work/lib"
cp "$case_file" "$work/"
status=0
(cd "$work" && timeout 120 "$bin" "$name.sm" >screen.txt 2>stderr.txt) || status=$?

if [ "$update" = "--update" ]; then
  cp "$work/output" "$here/cases/$name.out"
  if [ -f "$here/cases/$name.screen" ]; then cp "$work/screen.txt" "$here/cases/$name.screen"; fi
  echo "updated $name"
  exit 0
fi

fail=0
if [ "$status" -ne 0 ]; then
  echo "exit status $status"; cat "$work/stderr.txt"; fail=1
fi
if ! diff -u "$here/cases/$name.out" "$work/output"; then fail=1; fi
if [ -f "$here/cases/$name.screen" ] && ! diff -u "$here/cases/$name.screen" "$work/screen.txt"; then
  fail=1
fi
exit $fail
