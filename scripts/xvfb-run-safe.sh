#!/usr/bin/env bash
# Runs a command under an Xvfb of its own. "xvfb-run -a" looks for a free display and starts
# the server later, so two runs started at once can pick the same one and one of them fails;
# here a display taken in between only makes this try the next one. The server is ready when
# it writes its display number (-displayfd), and only clients holding its cookie may connect.
#   xvfb-run-safe.sh [-a] [-s "SERVER ARGS"] COMMAND [ARGS...]
# -a is accepted and ignored (a free display is always looked for), so that the arguments of
# xvfb-run carry over.
set -euo pipefail
server_args="-screen 0 1280x720x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) server_args=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [-s \"SERVER ARGS\"] COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
first=$((100 + RANDOM % 800))
display=
for n in $(seq "$first" $((first + 200))); do
  [ -e "/tmp/.X$n-lock" ] && continue
  : >"$work/auth"
  xauth -q -f "$work/auth" add ":$n" . "$cookie"
  : >"$work/ready"
  # shellcheck disable=SC2086 # the server's arguments are words
  Xvfb ":$n" -auth "$work/auth" -nolisten tcp $server_args -displayfd 3 \
    3>"$work/ready" 2>"$work/xvfb.log" &
  server=$!
  while kill -0 "$server" 2>/dev/null && [ ! -s "$work/ready" ]; do sleep 0.05; done
  if [ -s "$work/ready" ]; then
    display=$n
    break
  fi
  wait "$server" 2>/dev/null || true
  server=
done
if [ -z "$display" ]; then
  echo "xvfb-run-safe: no display could be started from :$first on" >&2
  cat "$work/xvfb.log" >&2 || true
  exit 1
fi

status=0
DISPLAY=":$display" XAUTHORITY="$work/auth" "$@" || status=$?
exit "$status"
