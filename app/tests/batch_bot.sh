#!/usr/bin/env bash
# corvane --batch-bot (or the option given) over a job file of two packaged levels, in a fresh
# working folder: the runs are counted on the progress line, and the database copy and the
# per-level table are written.
#   batch_bot.sh CORVANE DIR [OPTION]
set -eu
corvane="$1"
dir="$2"
option="${3:---batch-bot}"
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
cat >autobot.csv <<'CSV'
TemplateId,TileTypeRange,RandomSeedRange,TowerLuckyRange,TileTypeCountBRange,PlayTimes,ExpandOneInBag
string,string,string,string,string,int,string
-,-,-,-,-,-,-
T1,6-6,1-1,100-100,6-6,1,0-0
T2,6-6,1-1,100-100,6-6,1,0-0
CSV
"$corvane" "$option" autobot.csv --data-dir "$dir/data"
ls Build/AutoBot/Output/UserDatabase_*.db
test -s Build/AutoBot/Output/level_data.csv
