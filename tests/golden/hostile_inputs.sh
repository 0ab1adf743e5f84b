#!/usr/bin/env bash
# Hostile statement files and a damaged installation: every run must end normally, keep going
# after the bad statement and leave a complete "output".
#   hostile_inputs.sh QORVANEL SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$src/tests/golden/Qorvanel.ini" "$src/tests/golden/autorun.sm" .
ln -s "$src/lib" lib
failures=0

fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# run DESCRIPTION FILE TEXT...: runs FILE in batch mode with a time bound and checks that it
# ends normally (status 0, or 3 after a statement with a syntax error or a run-time fault) and
# that every TEXT stands in "output".
run() {
  local what=$1 file=$2
  shift 2
  rm -f output
  timeout 120 "$bin" "$file" >out.txt 2>err.txt
  local status=$?
  if [ $status -ne 0 ] && [ $status -ne 3 ]; then fail "$what: exit status $status"; cat err.txt; return; fi
  for text in "$@"; do
    grep -qF -- "$text" output || { fail "$what: \"$text\" not in output"; return; }
  done
  echo "ok: $what"
}

python3 - <<'PY'
ten_mb = 10_000_000
# One 10 MB name, and 10 MB of sums and powers that nest too deep to simplify.
open("long_name.sm", "w").write("x" * ten_mb + "\nq := 2\n")
open("long_sum.sm", "w").write("x+" * (ten_mb // 2) + "1\nq := 2\n")
open("long_power.sm", "w").write("a^" * (ten_mb // 2) + "1\nq := 2\n")
open("long_string.sm", "w").write('"' + "s" * ten_mb + "\nq := 2\n")
# NUL and other binary bytes inside and between statements.
open("binary.sm", "wb").write(b"a := 1\0junk\n\x01\x02\xff\xfe := 3\n\0\n\x1a\x7f\x80\nq := a + 1\n")
PY

run "10 MB name" long_name.sm "IN:  q := 2" "OUT: q := 2"
run "10 MB sum" long_sum.sm "OUT: Error: recursion too deep" "OUT: q := 2"
run "10 MB of powers" long_power.sm "OUT: Error: recursion too deep" "OUT: q := 2"
run "10 MB string without its end" long_string.sm "Syntax error" "OUT: q := 2"
run "NUL and binary bytes" binary.sm "OUT: a := 1" "OUT: q := 2"

# Without the library directory, library functions stay unevaluated.
printf 'binomial(5, 2)\nq := 2\n' >library.sm
run "library directory present" library.sm "OUT: 10"
rm lib
run "library directory missing" library.sm "OUT: binomial(5, 2)" "OUT: q := 2"

# A missing autorun file is reported, and the statement file still runs.
sed 's/autorun("autorun.sm")/autorun("missing_autorun.sm")/' "$src/tests/golden/Qorvanel.ini" >Qorvanel.ini
printf 'q := 2\n' >plain.sm
run "missing autorun file" plain.sm "OUT: q := 2"
grep -qF 'missing_autorun.sm' err.txt || fail "missing autorun file not reported"

exit $failures
