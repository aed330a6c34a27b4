#!/usr/bin/env bash
# libcurl and the libraries it pulls in are not mapped before main: the program loads it on a
# thread of its own once it runs, so --help never maps it and a headless start loads it with
# dlopen, beside the launch, rather than as a library the program needs.
#   start_loads_curl_beside_the_launch.sh GAME DIR
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data/help" "$data/start"
. "$(dirname "$0")/run_output.sh"
LD_DEBUG=files LD_DEBUG_OUTPUT="$data/help/trace" "$game" --help >"$out" 2>&1 || fail "--help failed"
# A library the program always needs shows that the trace was written.
grep -qs 'libsqlite3' "$data/help"/trace* || fail "the loader wrote no trace of --help"
if grep -qs 'libcurl' "$data/help"/trace*; then
  grep -hs 'libcurl' "$data/help"/trace* | head -3 >>"$out"
  fail "--help loaded libcurl"
fi
env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT="$data/start/trace" \
  "$game" --headless --until-home --accept-consent --frames 1200 --data-dir "$data/game" >"$out" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
grep -q 'quit cleanly' "$out" || fail "did not quit cleanly"
if grep -qs 'file=libcurl\.so[^;]*; *needed by' "$data/start"/trace*; then
  grep -hs 'file=libcurl' "$data/start"/trace* | head -3 >>"$out"
  fail "the program needs libcurl at its start"
fi
grep -qs 'file=libcurl\.so[^;]*; *dynamically loaded by' "$data/start"/trace* ||
  fail "the headless start never loaded libcurl"
echo "libcurl was loaded beside the launch, not before main"
