#!/usr/bin/env bash
# game_checks_in.sh GAME_SERVER CORVANE: two launches of one install against the local game
# server make one user, checked in twice (the second time recognised by its stored id), and every
# request the game sent was answered.
set -euo pipefail
server="$1"
game="$2"
work="$(mktemp -d)"
magic="0x2a17"
# Made before the server starts, so the first look for its address finds a file.
: >"$work/server.out"
"$server" --magic "$magic" >"$work/server.out" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
url=""
for _ in $(seq 1 200); do
  url="$(head -n 1 "$work/server.out")"
  [ -n "$url" ] && break
  sleep 0.05
done
[ -n "$url" ] || { echo "no address from the game server"; exit 1; }
for launch in 1 2; do
  CORVANE_GAME_SERVER_URL="$url" CORVANE_GAME_SERVER_MAGIC="$magic" \
    "$game" --headless --accept-consent --data-dir "$work/data" --frames 200 >"$work/game$launch.out" 2>&1 ||
    { cat "$work/game$launch.out"; exit 1; }
done
kill -TERM "$pid"
wait "$pid" || true
trap 'rm -rf "$work"' EXIT
summary="$(tail -n 1 "$work/server.out")"
echo "$summary"
case "$summary" in
  "game_server: 1 users made, 2 check-ins, "*", 0 unanswered") ;;
  *) cat "$work/server.out"; exit 1 ;;
esac
