#!/usr/bin/env bash
# corvane --batch-bot without a job file, in a working folder that holds the shipped job
# (Packages/tile.env/CorvaneEditor/AutoBot/autobot.csv): the bot plays every part of every packaged
# level. Fails unless each level part of the level table is in the job, every run of the job is in
# the batch's table, the bot won every part at least once (stopped runs count as not won), and the levels are
# harder by type: the win rate of the hard levels' runs lies at least HARD_GAP below the normal
# levels' and the super hard levels' at least HARD_GAP below the hard levels'.
#   batch_bot_levels.sh CORVANE SOURCE_DIR DIR
set -eu
corvane="$1"
source_dir="$2"
dir="$3"
job=Packages/tile.env/CorvaneEditor/AutoBot/autobot.csv
tables="$source_dir/content/config_tables"
HARD_GAP=0.05
rm -rf "$dir"
mkdir -p "$dir/$(dirname "$job")"
cp "$source_dir/$job" "$dir/$job"
cd "$dir"
"$corvane" --batch-bot --data-dir "$dir/data" >batch.log 2>&1 || { cat batch.log; echo "batch_bot_levels.sh: the batch failed"; exit 1; }
tail -n 1 batch.log | grep -q "^batch bot: " || { cat batch.log; exit 1; }
grep "^batch bot: " batch.log | tail -n 1

# Level table: LevelId -> TemplateId; level list: LevelId of each part -> LevelType; job: the
# runs of each template; batch table: runs, wins and stops by template (the LevelDupId less its
# last "_" and dup parameter).
awk -F, -v gap="$HARD_GAP" '
  FILENAME ~ /config_level\.csv$/ { if (FNR > 3) template[$1] = $2; next }
  FILENAME ~ /config_level_list\.csv$/ {
    if (FNR > 3) { n = split($2, ids, "|"); for (i = 1; i <= n; ++i) if (ids[i] != "") type[template[ids[i]]] = $8 }
    next
  }
  FILENAME ~ /autobot\.csv$/ {
    if (FNR > 3) {
      runs = $6
      for (c = 2; c <= 5; ++c) { split($c, r, "-"); runs *= r[2] - r[1] + 1 }
      split($7, r, "-"); runs *= r[2] - r[1] + 1
      want[$1] += runs
    }
    next
  }
  FNR > 1 {
    t = $1; sub(/_[^_]*$/, "", t)
    got[t] += $2; won[t] += $3; stopped[t] += $7
  }
  END {
    bad = 0
    for (t in type) if (!(t in want)) { print "not in the job: " t; bad = 1 }
    for (t in want) {
      if (got[t] != want[t]) { print t ": " got[t] + 0 " runs in the table, " want[t] " in the job"; bad = 1 }
      if (won[t] < 1) { print t ": never won by the bot"; bad = 1 }
      if (stopped[t] > 0) print t ": " stopped[t] " of its runs stopped (counted as not won)"
      runs_of[type[t]] += got[t]; wins_of[type[t]] += won[t]; parts[type[t]]++
    }
    split("normal hard super_hard", name, " ")
    for (k = 0; k <= 2; ++k) {
      rate[k] = runs_of[k] ? wins_of[k] / runs_of[k] : 0
      printf "%s: %d parts, %d runs, win rate %.3f\n", name[k + 1], parts[k], runs_of[k], rate[k]
    }
    if (!(rate[1] <= rate[0] - gap)) { print "hard levels are not harder than normal ones"; bad = 1 }
    if (!(rate[2] <= rate[1] - gap)) { print "super hard levels are not harder than hard ones"; bad = 1 }
    if (bad) exit 1
    print "batch_bot_levels.sh: every packaged level part won; harder by type"
  }
' "$tables/config_level.csv" "$tables/config_level_list.csv" "$job" Build/AutoBot/Output/level_data.csv
