#!/bin/sh
# The man pages as a user gets them: `make install` puts orvane(1) and
# navtool(1) side by side in man1, and mandoc, which reads them as man
# readers do, has nothing to say about either, style included.
# Usage: tests/man_pages.sh BUILD_DIR   (exits 1 when it does not hold)
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" > /dev/null
pages="$prefix/share/man/man1/orvane.1 $prefix/share/man/man1/navtool.1"
for page in $pages; do
  [ -f "$page" ] || { echo "not installed: $page"; exit 1; }
done
# shellcheck disable=SC2086  # the list is a set of words
if ! report=$(mandoc -Tlint -Wall $pages 2>&1) || [ -n "$report" ]; then
  echo "$report"
  exit 1
fi
