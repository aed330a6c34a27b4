#!/usr/bin/env bash
# The real launch, headless, from an empty data folder to the home scene and then again on the
# data the first run saved: both runs end at home with exit code 0, every launch module ends in
# Success or Fail (a failure with its reason), the feature modules' host ("ZurTile") is filled,
# and the player's save file is there after the first.
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
fail() {
  echo "$1"
  cat "$out"
  rm -f "$out"
  exit 1
}
for run in first second; do
  out="$(mktemp)"
  "$game" --headless --until-home --verbose --data-dir "$data" >"$out" 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "$run run: exit code $code"
  grep -q "reached the home scene" "$out" || fail "$run run: never reached the home scene"
  modules=$(grep -c "^corvane: launch module .* ended " "$out")
  [ "$modules" -gt 0 ] || fail "$run run: no launch module ended"
  if grep "^corvane: launch module " "$out" | grep -v -E " ended (Success|Fail: .+) in [0-9.]+ ms$"; then
    fail "$run run: a launch module ended without Success or Fail with a reason"
  fi
  grep -q "^corvane: launch module ZurTile ended Success" "$out" || fail "$run run: the modules' host was not filled"
  if grep -q -E "^corvane: launch module .* still (Waiting|Ongoing)" "$out"; then
    fail "$run run: a launch module never ended"
  fi
  save="$(find "$data" -name LinkRootAttr.buf -print -quit)"
  [ -n "$save" ] || fail "$run run: no save file in $data"
  rm -f "$out"
done
echo "launched to the home scene twice ($modules modules)"
