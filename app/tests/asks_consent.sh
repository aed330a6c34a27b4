#!/usr/bin/env bash
# The packaged game asks for consent at the first start: a headless run with nobody to answer
# keeps the dialog open, and neither the log uploads, the ads, the attribution nor the game
# server's check-in start; --accept-consent answers it, and a later plain start remembers that.
#   asks_consent.sh GAME DIR
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
. "$(dirname "$0")/run_output.sh"
# A player in a listed region, with no terminal to answer on.
run() { env LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 "$game" --headless --verbose --data-dir "$data" "$@" </dev/null >"$out" 2>&1; }

run --until-home --frames 300
code=$?
[ "$code" -eq 0 ] || fail "first start: exit code $code"
grep -q "dialog 'Privacy Policy Updates' left unanswered" "$out" || fail "first start: the consent dialog was not asked"
grep -q "^corvane: reached the home scene " "$out" && fail "first start: reached home without an answer"
for uid in Gdpr EnableDkThreadLoopModule QxAdSDK AppsFlyerLaunchModule AppTrackingRequest LogicBootstrap; do
  grep -q "^corvane: launch module $uid ended" "$out" && fail "first start: $uid ended before the answer"
done

run --until-home --accept-consent --frames 1200
grep -q "^corvane: reached the home scene " "$out" || fail "accepted start: never reached the home scene"
grep -q "left unanswered" "$out" && fail "accepted start: a dialog was still asked"

run --until-home --frames 1200
grep -q "^corvane: reached the home scene " "$out" || fail "later start: never reached the home scene"
grep -q "Privacy Policy Updates" "$out" && fail "later start: asked again"
echo "asked at the first start, answered by --accept-consent, remembered later"
