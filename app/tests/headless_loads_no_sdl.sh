#!/usr/bin/env bash
# A headless start to the home page loads no SDL: the window and sound backends load it when they
# open, so a machine without it still runs the game headless, and a start does not pay for the
# display, sound and codec libraries it pulls in.
#   headless_loads_no_sdl.sh GAME DIR
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data/loader"
. "$(dirname "$0")/run_output.sh"
env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT="$data/loader/trace" \
  "$game" --headless --until-home --accept-consent --frames 1200 --data-dir "$data/game" >"$out" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
grep -q 'quit cleanly' "$out" || fail "did not quit cleanly"
# The trace names what was loaded; a library the game always needs shows that it was written.
grep -qs 'libsqlite3' "$data/loader"/trace* || fail "the loader wrote no trace of the libraries it loaded"
if grep -qs 'libSDL2' "$data/loader"/trace*; then
  grep -hs 'libSDL2' "$data/loader"/trace* | head -3 >>"$out"
  fail "the headless start loaded SDL"
fi
echo "the headless start loaded no SDL"
