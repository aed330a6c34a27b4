#!/usr/bin/env bash
# corvane --batch-bot (or the option given) over a job file of two packaged levels and a template
# that is not packaged, twice in one working folder on one data folder. Each batch counts its own
# runs: the progress line and the per-level table say 4 runs, the packaged variants each won once
# and the missing template's run stopped, counted in its runs and never won; the second batch's
# table is the first one's again, while the database copy keeps the runs of both batches.
#   batch_bot.sh CORVANE DIR [OPTION]
set -eu
corvane="$1"
dir="$2"
option="${3:---batch-bot}"
level_data="$(dirname "$corvane")/level_data"
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
cat >autobot.csv <<'CSV'
TemplateId,TileTypeRange,RandomSeedRange,TowerLuckyRange,TileTypeCountBRange,PlayTimes,ExpandOneInBag
string,string,string,string,string,int,string
-,-,-,-,-,-,-
T1,6-6,1-1,100-100,6-6,1,0-0
T2,6-6,1-2,100-100,6-6,1,0-0
NotPackaged,6-6,1-1,100-100,6-6,1,0-0
CSV

fail() {
  echo "batch_bot.sh: $*"
  exit 1
}

# The table's columns that do not depend on how the bot played: id, runs, wins, rate, stopped.
counts() {
  awk -F, 'NR > 1 { print $1 "," $2 "," $3 "," $4 "," $7 }' "$1"
}

expected="T1_6|1|100|6,1,1,1.000,0
T2_6|1|100|6,1,1,1.000,0
T2_6|2|100|6,1,1,1.000,0
NotPackaged_6|1|100|6,1,0,0.000,1"

for batch in 1 2; do
  "$corvane" "$option" autobot.csv --data-dir "$dir/data" >"batch$batch.log" 2>&1 ||
    { cat "batch$batch.log"; fail "batch $batch exited with $?"; }
  cat "batch$batch.log"
  grep -q "^batch bot: 4/4 runs, 3 wins (75.0%), 1 stopped, 0% left" "batch$batch.log" ||
    fail "batch $batch: the last progress line does not count 4 runs, 3 wins and 1 stop"
  table=Build/AutoBot/Output/level_data.csv
  [ -s "$table" ] || fail "batch $batch wrote no table"
  head -n 1 "$table" | grep -qx "LevelDupId,Runs,Wins,WinRate,MedianTaps,BoostersUsed,Stopped" ||
    fail "batch $batch: the table's header is $(head -n 1 "$table")"
  [ "$(counts "$table")" = "$expected" ] ||
    fail "batch $batch: the table counts $(counts "$table"), not $expected"
  # A won run taps; a stop before the first step has none.
  awk -F, 'NR > 1 && $3 == 1 && $5 <= 0 { exit 1 }' "$table" || fail "batch $batch: a won run without taps"
done

copies=(Build/AutoBot/Output/UserDatabase_*.db)
[ "${#copies[@]}" -eq 1 ] && [ -s "${copies[0]}" ] || fail "not one database copy: ${copies[*]}"
# The copy holds every run kept in the data folder: both batches, each run twice.
"$level_data" --filename "${copies[0]}" >all.log || fail "level_data over the whole copy failed"
expected_all="T1_6|1|100|6,2,2,1.000,0
T2_6|1|100|6,2,2,1.000,0
T2_6|2|100|6,2,2,1.000,0
NotPackaged_6|1|100|6,2,0,0.000,2"
[ "$(counts Build/AutoBot/Output/level_data.csv)" = "$expected_all" ] ||
  fail "the whole copy counts $(counts Build/AutoBot/Output/level_data.csv)"
echo "batch_bot.sh: both batches counted their own 4 runs; the copy keeps all 8"
