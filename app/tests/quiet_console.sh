#!/usr/bin/env bash
# A normal start prints no error line: from an empty data folder to the home page, then again on
# what it saved, and one level played by the bot in the batch-run scene (the packaged tables, a
# packaged level). Every table row the game reads ships, so nothing is "not found".
#   quiet_console.sh GAME DIR
set -u
game="$(realpath "$1")"
dir="$2"
rm -rf "$dir"
mkdir -p "$dir"
failed=0
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
quiet() {
  local what="$1" code="$2"
  if [ "$code" -ne 0 ]; then
    echo "$what: exit code $code"
    failed=1
  fi
  if grep -q -E '^(error|exception): ' "$out"; then
    echo "$what: error lines on the console:"
    grep -E '^(error|exception): ' "$out" | sort | uniq -c | sort -rn | head -20
    failed=1
  fi
}
for run in first second; do
  "$game" --headless --until-home --accept-consent --frames 1200 --data-dir "$dir/data" >"$out" 2>&1
  quiet "$run start" $?
done
cd "$dir"
cat >autobot.csv <<'CSV'
TemplateId,TileTypeRange,RandomSeedRange,TowerLuckyRange,TileTypeCountBRange,PlayTimes,ExpandOneInBag
string,string,string,string,string,int,string
-,-,-,-,-,-,-
T1,6-6,1-1,100-100,6-6,1,0-0
CSV
"$game" --batch-bot-scene autobot.csv --data-dir "$dir/bot_data" >"$out" 2>&1
quiet "a level played by the bot" $?
grep -q "batch bot: 1/1 runs" "$out" || { echo "the bot did not play its level"; cat "$out"; failed=1; }
[ "$failed" -eq 0 ] || exit 1
echo "no error line at a first start, a second start and a level played by the bot"
