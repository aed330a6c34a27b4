#!/usr/bin/env bash
# Runs a command and passes only when it exits with the expected code AND its output (stdout and
# stderr together) matches every pattern (extended regular expressions, one line each).
#   expect_run.sh --code N [--match PATTERN]... -- COMMAND [ARGS...]
set -u
code_wanted=""
patterns=()
while [ $# -gt 0 ]; do
  case "$1" in
    --code) code_wanted="$2"; shift 2 ;;
    --match) patterns+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "expect_run: unknown option '$1'"; exit 2 ;;
  esac
done
if [ -z "$code_wanted" ] || [ $# -eq 0 ]; then
  echo "usage: expect_run.sh --code N [--match PATTERN]... -- COMMAND [ARGS...]"
  exit 2
fi

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
code=$?
cat "$out"
failed=0
if [ "$code" -ne "$code_wanted" ]; then
  echo "expect_run: exit code $code, expected $code_wanted"
  failed=1
fi
for pattern in "${patterns[@]}"; do
  if ! grep -Eq -- "$pattern" "$out"; then
    echo "expect_run: no line matches '$pattern'"
    failed=1
  fi
done
exit "$failed"
