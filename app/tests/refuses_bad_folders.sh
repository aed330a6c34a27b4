#!/usr/bin/env bash
# Folders the game cannot run on: it refuses to start, before the launch, with exit code 1 and a
# message that names the folder, instead of playing on without saving or showing a black window.
#   refuses_bad_folders.sh GAME SOURCE_CONTENT_DIR WORK_DIR
set -u
game="$1"
sources="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
failed=0

# refused WHAT PATTERN [VAR=VALUE...] -- ARGS...: the start ends at once, with code 1, a line
# matching PATTERN and no boot.
refused() {
  local what="$1" pattern="$2"
  shift 2
  local vars=()
  while [ "$1" != "--" ]; do
    vars+=("$1")
    shift
  done
  shift
  local out
  out="$(mktemp)"
  env "${vars[@]}" timeout 60 "$game" --headless --frames 300 "$@" >"$out" 2>&1
  local code=$?
  if [ "$code" -ne 1 ]; then
    echo "$what: exit code $code, not 1"
    failed=1
  fi
  if ! grep -q -E -- "$pattern" "$out"; then
    echo "$what: no line matches /$pattern/"
    failed=1
  fi
  if grep -q "booted" "$out"; then
    echo "$what: the game started"
    failed=1
  fi
  if [ "$failed" -ne 0 ]; then cat "$out"; fi
  rm -f "$out"
}

# --- the data folder ---
printf 'not a folder' >"$work/file"
refused "data folder is a file" "^corvane: the data folder $work/file cannot hold the player's files: it is not a folder" \
  -- --data-dir "$work/file"
refused "data folder under a file" "^corvane: the data folder $work/file/data cannot hold the player's files: it cannot be made" \
  -- --data-dir "$work/file/data"
mkdir -p "$work/nocache"
printf 'not a folder' >"$work/nocache/cache"
refused "cache folder is a file" "^corvane: the cache folder $work/nocache/cache cannot hold the game's downloads: it is not a folder" \
  -- --data-dir "$work/nocache"
mkdir -p "$work/readonly"
chmod 0555 "$work/readonly"
if touch "$work/readonly/probe" 2>/dev/null; then
  # Permission bits do not hold this user back; a read-only folder cannot be made here.
  rm -f "$work/readonly/probe"
else
  refused "read-only data folder" "^corvane: the data folder $work/readonly cannot hold the player's files: it cannot be written" \
    -- --data-dir "$work/readonly"
fi
chmod 0755 "$work/readonly"

# --- the content folder ---
mkdir -p "$work/data" "$work/empty"
refused "missing content folder" "^corvane: CORVANE_CONTENT_DIR names $work/missing, which is not a content folder \\(it does not exist\\)" \
  CORVANE_CONTENT_DIR="$work/missing" -- --data-dir "$work/data"
refused "empty content folder" "^corvane: the content folder $work/empty is not a built one: it lacks BasicModuleConfig/InfrastructureConfig.json, config/RemoteCSV.zip, CorvaneLevelData/AllTemplates.json, PlaceholderArt/atlases.json" \
  CORVANE_CONTENT_DIR="$work/empty" -- --data-dir "$work/data"
refused "unbuilt content folder" "^corvane: the content folder $sources is not a built one: it lacks config/RemoteCSV.zip, CorvaneLevelData/AllTemplates.json, PlaceholderArt/atlases.json \\(" \
  CORVANE_CONTENT_DIR="$sources" -- --data-dir "$work/data"

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "refused a data folder it cannot write and a content folder it cannot start on"
