#!/usr/bin/env bash
# Every library of the program and of navtool links with only the libraries
# it names and theirs: a symbol that one of its objects needs and that
# another of these libraries defines must be defined in the library itself
# or in one it links, so that a binary using only that library and those
# beneath it links, whichever of its objects it pulls in. A symbol no
# library of ours defines is the system's (the C++ and C libraries, the
# sanitizers', a Debian package's). Only strong definitions count: the weak
# copies of inline functions and templates are anyone's to give.
#
#   tests/library_links.sh NAME=ARCHIVE=LINKED ...
#
# NAME is a library target, ARCHIVE its file, LINKED the libraries its
# target links, comma-separated (names of others, such as the system's
# or a package's, are passed over). Lists each symbol needed across an edge
# the targets do not draw, and exits 1 if there is one.
set -euo pipefail
export LC_ALL=C

declare -A archive direct
for entry in "$@"; do
  name=${entry%%=*}
  rest=${entry#*=}
  archive[$name]=${rest%%=*}
  direct[$name]=${rest#*=}
done

# The libraries NAME links, its own and theirs, one per line.
linked() {
  local -A seen=()
  local -a todo=("$1")
  local at next
  while [ ${#todo[@]} -gt 0 ]; do
    at=${todo[-1]}
    unset 'todo[-1]'
    IFS=, read -ra nexts <<<"${direct[$at]}"
    for next in "${nexts[@]}"; do
      [ -n "${archive[$next]:-}" ] || continue
      [ -n "${seen[$next]:-}" ] && continue
      seen[$next]=1
      todo+=("$next")
    done
  done
  printf '%s\n' "${!seen[@]}"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# strong: "symbol library" for each symbol a library defines strongly;
# NAME.needed: "symbol object" for each symbol an object of NAME needs and
# NAME does not define.
for name in "${!archive[@]}"; do
  nm -A -g --defined-only "${archive[$name]}" >"$work/$name.nm"
  awk -v lib="$name" '$2 ~ /^[TDBRGSC]$/ { print $3, lib }' "$work/$name.nm" >>"$work/strong"
  awk 'NF == 3 { print $3 }' "$work/$name.nm" | sort -u >"$work/$name.defined"
  nm -A -u "${archive[$name]}" | awk '{ split($1, at, ":"); print $NF, at[2] }' | sort -u |
    join -v 1 - "$work/$name.defined" >"$work/$name.needed"
done
sort -u -o "$work/strong" "$work/strong"

breaches=0
for name in $(printf '%s\n' "${!archive[@]}" | sort); do
  # "symbol object owner" for each needed symbol another library defines;
  # the symbol is amiss when no owner is the library or one it links.
  join "$work/$name.needed" "$work/strong" |
    awk -v allowed=" $name $(linked "$name" | tr '\n' ' ')" -v lib="$name" '
      { key = $1 " " $2; if (index(allowed, " " $3 " ")) ok[key] = 1; else owners[key] = owners[key] " " $3 }
      END { for (key in owners) if (!(key in ok)) { split(key, k, " "); print lib, k[2], k[1], owners[key] } }' |
    sort >"$work/$name.amiss"
  while read -r lib object symbol owners; do
    echo "$lib ($object) needs $(echo "$symbol" | c++filt), defined in $owners, which it does not link"
    breaches=1
  done <"$work/$name.amiss"
done
exit $breaches
