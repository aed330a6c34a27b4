#!/usr/bin/env bash
# Installs the built game into a fresh prefix and starts it from elsewhere, with no hint where its
# content is: it must find the installed content on its own.
set -euo pipefail
build="$1"
dir="$2"
rm -rf "$dir"
mkdir -p "$dir/elsewhere"
cmake --install "$build" --prefix "$dir/prefix" >/dev/null
cd "$dir/elsewhere"
out="$(env -u CORVANE_CONTENT_DIR -u CORVANE_CATALOG "$dir/prefix/bin/corvane" --headless --until-home --accept-consent --verbose \
       --frames 600 --data-dir "$dir/data")"
echo "$out"
grep -q "reached the home scene" <<<"$out"
grep -q "quit cleanly" <<<"$out"
# Moved away from its content, it says so and fails.
mv "$dir/prefix/share" "$dir/prefix/moved"
if env -u CORVANE_CONTENT_DIR "$dir/prefix/bin/corvane" --headless --frames 1 --data-dir "$dir/data" 2>"$dir/err"; then
  echo "started without its content" >&2
  exit 1
fi
grep -q "no content folder" "$dir/err"
