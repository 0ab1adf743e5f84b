#!/usr/bin/env bash
# Installs the build to a temporary prefix and uses the installed program from another folder,
# as a user would: the installed settings, library and help are found beside the program.
#   install_check.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
for installed in bin/qorvanel share/qorvanel/Qorvanel.ini share/qorvanel/autorun.sm \
                 share/qorvanel/lib/binomial.LI share/qorvanel/help/qorvanel.h01 \
                 share/qorvanel/examples/tour.sm share/man/man1/qorvanel.1; do
  [ -e "$prefix/$installed" ] || fail "not installed: $installed"
done

# Another folder, and no settings of the user's own.
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
bin="$prefix/bin/qorvanel"

result=$(printf '10! - 3628799\nbinomial(5, 2)\n' | "$bin")
status=$?
if [ $status -eq 0 ] && [ "$result" = $'1\n10' ]; then
  echo "ok: piped statements with the installed settings and library"
else
  fail "piped statements: status $status, results: $result"
fi

"$bin" "$prefix/share/qorvanel/examples/tour.sm" >screen.txt 2>err.txt
status=$?
if [ $status -eq 0 ] && grep -q '^OUT: ' output; then
  echo "ok: an installed example runs from another folder"
else
  fail "the tour example: status $status"; cat err.txt
fi

if "$bin" -o - -e 'pi' | grep -qxF 'OUT: π'; then
  echo "ok: results on standard output in UTF-8"
else
  fail "pi on standard output"
fi

exit $failures
