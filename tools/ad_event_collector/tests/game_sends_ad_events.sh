#!/usr/bin/env bash
# game_sends_ad_events.sh COLLECTOR CORVANE: a headless run of the game against the local
# ad-event collector fills the collector's file: the ads launch module starts the ad-event
# helper, whose device event reaches the collector two seconds later, and the ads the game loads
# at its start (over the local ads network) reach it as their request summaries.
set -euo pipefail
collector="$1"
game="$2"
work="$(mktemp -d)"
: >"$work/collector.out"
"$collector" --out "$work/ad_events.jsonl" >"$work/collector.out" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
url=""
for _ in $(seq 1 200); do
  url="$(head -n 1 "$work/collector.out")"
  [ -n "$url" ] && break
  sleep 0.05
done
[ -n "$url" ] || { echo "no address from the ad-event collector"; exit 1; }
# The frames after the launch run at the frame rate: 600 of them are some ten seconds.
CORVANE_AD_EVENT_URL="$url" "$game" --headless --accept-consent --data-dir "$work/data" --frames 600 \
  >"$work/game.out" 2>&1 || { cat "$work/game.out"; exit 1; }
grep -q '"event_name":"device_event"' "$work/ad_events.jsonl" || {
  echo "the collector took no device event:"
  cat "$work/ad_events.jsonl" "$work/collector.out" 2>/dev/null || true
  tail -n 40 "$work/game.out"
  exit 1
}
grep -q '"event_name":"request_summary"' "$work/ad_events.jsonl" || {
  echo "the collector took no record of a loaded ad:"
  cat "$work/ad_events.jsonl"
  tail -n 40 "$work/game.out"
  exit 1
}
grep -c . "$work/ad_events.jsonl"
