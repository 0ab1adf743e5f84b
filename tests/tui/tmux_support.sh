# Shared by the tmux tests: sourced after they set $socket (the tmux server's name) and $work
# (their scratch folder). The program runs in the tmux window "qv".
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $1"; screen_text | sed 's/^/  | /'; failures=$((failures + 1)); }
screen_text() { tmux_ capture-pane -p -t qv; }
# wait_for TEXT [SECONDS]: waits until TEXT is on the screen.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
