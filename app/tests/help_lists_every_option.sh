#!/usr/bin/env bash
# corvane --help: every option described below the synopsis is in the synopsis too, and the other
# way round.
set -u
game="$1"
help="$("$game" --help)" || { echo "--help failed"; exit 1; }
echo "$help"
synopsis="$(sed -n '/^usage:/,/^  --/p' <<<"$help" | grep -v '^  --')"
described="$(grep -o -E '^  --[a-z-]+' <<<"$help" | sed 's/^ *//' | sort -u)"
listed="$(grep -o -E '\[--[a-z-]+' <<<"$synopsis" | sed 's/^\[//' | sort -u)"
[ -n "$described" ] || { echo "no option is described"; exit 1; }
if [ "$described" != "$listed" ]; then
  echo "described but not in the synopsis: $(comm -23 <(echo "$described") <(echo "$listed") | tr '\n' ' ')"
  echo "in the synopsis but not described: $(comm -13 <(echo "$described") <(echo "$listed") | tr '\n' ' ')"
  exit 1
fi
