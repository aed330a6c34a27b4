# Sourced by the start scripts: "$out" collects the game's output, and fail MESSAGE prints the
# message with that output and ends the script.
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
fail() {
  echo "$1"
  cat "$out"
  exit 1
}
