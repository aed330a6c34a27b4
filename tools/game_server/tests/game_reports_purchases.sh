#!/usr/bin/env bash
# game_reports_purchases.sh GAME_SERVER CORVANE: a purchase the sandbox store delivers at the start
# of a launch is reported to the local game server with the store's transaction, which the server
# prints once it stops.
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
printf 'deliver coin_pack_1\n' >"$work/store.script"
# The second launch sends what the first one still had queued.
for launch in 1 2; do
  script=()
  [ "$launch" -eq 1 ] && script=(--store-script "$work/store.script")
  CORVANE_GAME_SERVER_URL="$url" CORVANE_GAME_SERVER_MAGIC="$magic" \
    "$game" --headless --accept-consent --data-dir "$work/data" --frames 200 "${script[@]}" \
    >"$work/game$launch.out" 2>&1 || { cat "$work/game$launch.out"; exit 1; }
done
kill -TERM "$pid"
wait "$pid" || true
trap 'rm -rf "$work"' EXIT
transaction="$(grep -o '"transactionId": *"[^"]*"' "$work/data/sandbox_store/ledger.json" | sed 's/.*"\([^"]*\)"$/\1/')"
[ -n "$transaction" ] || { echo "the store charged nothing"; cat "$work/game1.out"; exit 1; }
grep -qx "game_server: gs_iap_request_succeed receipt_id $transaction" "$work/server.out" ||
  { echo "no purchase report with $transaction"; cat "$work/server.out"; exit 1; }
echo "gs_iap_request_succeed with $transaction"
