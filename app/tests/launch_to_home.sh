#!/usr/bin/env bash
# The real launch, headless, from an empty data folder to the home scene and then again on the
# data the first run saved: both runs end at home with exit code 0 and quit cleanly, each of the
# game's 25 launch modules says once that it ended in Success or Fail (a failure with its reason)
# and no other module line appears, the home scene comes after the last of them, the feature
# modules' host ("ZurTile") is filled, and the player's save file is there after the first.
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
# The launch graph's modules, by their ids.
uids=(Gdpr Basic Brindex EnableDkThreadLoopModule AppTrackingRequest DurnelSync Upgrade BonusSystem UI
      CommonManager Activity MainStory QxAdSDK AppsFlyerLaunchModule ResourcesLoad TeamModule
      MainStoryLaunchPrepareModule ArtAssets ArtAudio LogicBootstrap ConfigAndDurnelReady MiniGame
      AppBootstrap Zur ZurTile)
fail() {
  echo "$1"
  cat "$out"
  rm -f "$out"
  exit 1
}
for run in first second; do
  out="$(mktemp)"
  "$game" --headless --until-home --accept-consent --verbose --data-dir "$data" >"$out" 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "$run run: exit code $code"
  for uid in "${uids[@]}"; do
    ends=$(grep -c -E "^corvane: launch module $uid ended (Success|Fail: .+) in [0-9.]+ ms$" "$out")
    [ "$ends" -eq 1 ] || fail "$run run: launch module $uid ended $ends times, not once"
  done
  modules=$(grep -c "^corvane: launch module " "$out")
  [ "$modules" -eq "${#uids[@]}" ] || fail "$run run: $modules launch module lines, not ${#uids[@]}"
  grep -q "^corvane: launch module ZurTile ended Success" "$out" || fail "$run run: the modules' host was not filled"
  home=$(grep -n -m1 "^corvane: reached the home scene " "$out" | cut -d: -f1)
  [ -n "$home" ] || fail "$run run: never reached the home scene"
  last=$(grep -n "^corvane: launch module " "$out" | tail -n1 | cut -d: -f1)
  [ "$home" -gt "$last" ] || fail "$run run: the home scene came before every module had ended"
  grep -q -E "^corvane: ran [0-9]+ frames in [0-9.]+ s, quit cleanly$" "$out" || fail "$run run: did not quit cleanly"
  save="$(find "$data" -name LinkRootAttr.buf -print -quit)"
  [ -n "$save" ] || fail "$run run: no save file in $data"
  rm -f "$out"
done
echo "launched to the home scene twice (${#uids[@]} modules each time)"
