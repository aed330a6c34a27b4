#!/usr/bin/env bash
# The game ends with exit code 0 on SIGINT and on SIGTERM, after running its quit callbacks.
set -u
game="$1"
data="$2"
for sig in INT TERM; do
  out="$(mktemp)"
  "$game" --headless --frames 0 --data-dir "$data" >"$out" 2>&1 &
  pid=$!
  # Wait until it has booted, so the signal reaches the frame loop.
  for _ in $(seq 1 200); do
    grep -q "booted" "$out" && break
    sleep 0.05
  done
  kill "-$sig" "$pid"
  wait "$pid"
  code=$?
  if [ "$code" -ne 0 ] || ! grep -q "quit cleanly" "$out"; then
    echo "SIG$sig: exit code $code"
    cat "$out"
    rm -f "$out"
    exit 1
  fi
  rm -f "$out"
done
echo "quit cleanly on SIGINT and SIGTERM"
