#!/usr/bin/env bash
# Starts on damage a player's device can hold, each from its own data folder, and checks that the
# game still reaches the home screen (never hangs on the splash), says what was damaged, and keeps
# a damaged file of the player's aside instead of losing it:
#   save     the player's save file overwritten with garbage after a first run;
#   both     the save and its backup overwritten: both kept aside, and the player told;
#   tables   the packaged table archive cut short (a broken install);
#   catalog  the shipped catalog missing.
#   damaged_starts.sh GAME CONTENT_DIR WORK_DIR
set -u
game="$1"
content="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
failed=0
out=""

# Runs the game to the home scene, at most 20 s of frames, in a minute of wall time.
start() {
  local data="$1"
  shift
  out="$(mktemp)"
  env "$@" timeout 60 "$game" --headless --until-home --accept-consent --verbose --frames 1200 --data-dir "$data" >"$out" 2>&1
  code=$?
}
check() {
  local what="$1"
  if [ "$code" -ne 0 ]; then
    echo "$what: exit code $code"
    failed=1
  fi
  if ! grep -q "reached the home scene" "$out"; then
    echo "$what: never reached the home scene"
    failed=1
  fi
}
logged() {
  local what="$1" pattern="$2"
  if ! grep -q -E "$pattern" "$out"; then
    echo "$what: the damage was not reported (wanted /$pattern/)"
    failed=1
  fi
}
show() {
  if [ "$failed" -ne 0 ]; then cat "$out"; fi
  rm -f "$out"
}
# A copy of the content with one file damaged, so the built one stays whole.
content_copy() {
  local into="$1"
  mkdir -p "$(dirname "$into")"
  cp -r "$content" "$into"
}

# --- a damaged save ---
data="$work/save/data"
mkdir -p "$data"
start "$data"
check "save, first run"
show
save="$(find "$data" -name LinkRootAttr.buf -print -quit)"
if [ -z "$save" ]; then
  echo "save: the first run left no save file"
  exit 1
fi
printf 'this is not a save file' >"$save"
start "$data"
check "damaged save"
logged "damaged save" "LinkRootAttr"
if [ -z "$(find "$data" -name 'LinkRootAttr*.damaged*' -print -quit)" ]; then
  echo "damaged save: the damaged file was not kept aside"
  ls -R "$data"
  failed=1
fi
show

# --- the save and its backup both damaged: both kept aside, and the player told ---
data="$work/both/data"
mkdir -p "$data"
start "$data"
check "both, first run"
show
save="$(find "$data" -name LinkRootAttr.buf -print -quit)"
printf 'this is not a save file' >"$save"
printf 'nor is this a backup' >"$save.bak"
start "$data"
check "damaged save and backup"
logged "damaged save and backup" "Your progress could not be read"
for kept in 'LinkRootAttr.buf.damaged-*' 'LinkRootAttr.buf.bak.damaged-*'; do
  if [ -z "$(find "$data" -name "$kept" -print -quit)" ]; then
    echo "damaged save and backup: no $kept kept aside"
    ls -R "$data"
    failed=1
  fi
done
show

# --- a damaged table archive ---
copy="$work/tables/content"
content_copy "$copy"
archive="$copy/config/RemoteCSV.zip"
head -c 200 "$archive" >"$archive.part" && mv "$archive.part" "$archive"
mkdir -p "$work/tables/data"
start "$work/tables/data" CORVANE_CONTENT_DIR="$copy"
check "damaged table archive"
logged "damaged table archive" "RemoteCSV"
show

# --- a missing catalog ---
copy="$work/catalog/content"
content_copy "$copy"
rm -f "$copy/catalog.json"
mkdir -p "$work/catalog/data"
start "$work/catalog/data" CORVANE_CONTENT_DIR="$copy"
check "missing catalog"
logged "missing catalog" "catalog"
show

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "reached the home screen on a damaged save, a damaged table archive and a missing catalog"
