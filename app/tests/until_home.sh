#!/usr/bin/env bash
# corvane --until-home: the run goes past the home scene's first frame until the home page has
# shown (its counters filled), and ends at the frame after it, so that the last frame, the one
# --screenshot writes, is the page the player sees.
#   until_home.sh GAME DIR
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
. "$(dirname "$0")/run_output.sh"
"$game" --headless --until-home --accept-consent --verbose --frames 1200 --data-dir "$data" >"$out" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
scene=$(sed -n -E 's/^corvane: reached the home scene .* \(frame ([0-9]+)\)$/\1/p' "$out")
page=$(sed -n -E 's/^corvane: the home page has shown \(frame ([0-9]+)\)$/\1/p' "$out")
ran=$(sed -n -E 's/^corvane: ran ([0-9]+) frames in .*$/\1/p' "$out")
[ -n "$scene" ] || fail "never reached the home scene"
[ -n "$page" ] || fail "the home page never said it had shown"
[ -n "$ran" ] || fail "did not quit cleanly"
[ "$page" -gt "$scene" ] || fail "the page showed at frame $page, not after the scene's first frame $scene"
[ "$ran" -eq $((page + 1)) ] || fail "ran $ran frames, not the $((page + 1)) up to the frame after the page showed"
echo "stopped at frame $ran, a frame after the home page showed (frame $page; the scene came at $scene)"
