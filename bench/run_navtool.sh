#!/usr/bin/env bash
# navtool's questions and maps against its plain dump of the same file: the
# world sample (examples/world.csv, loaded here) asked for what is near a
# point, found by filters, and drawn as the SVG map and the HTML page; and
# the import of the same records from a nav.dat of the world's size
# (bench/world_navdat.awk writes it, ILS and DME rows too) beside the load
# of the CSV, and the same for a list of three rows, where what an import
# costs before its first row (the outlines and the magnetic model) shows;
# and diff and delta of two files that hold one key 2,000 and 8,000 times
# (bench/one_key.awk writes them), where the pairing of a key's records
# shows how it grows (4 x is linear, 16 x the square). Each case runs RUNS times (default 11) after one warm-up, the cases in turn in
# every round; the median wall time is quoted with its ratio to dump. The
# aim is "well under a second" for find --near, the page and the import, and
# an import at most 3 times the load of its records for three rows and 4
# times for the world's; a figure never fails the run. Then the page of the
# world in a browser: its load and the time a frame takes as it zooms into
# Europe (bench/page_frames.py).
#
#   bench/run_navtool.sh NAVTOOL WORLD.CSV DIR
set -euo pipefail -f  # -f: the commands' words are not file patterns
export LC_ALL=C

navtool=$(realpath "$1")
csv=$(realpath "$2")
dir=$3
runs=${RUNS:-11}
here=$(realpath "$(dirname "$0")")
mkdir -p "$dir"
cd "$dir"
"$navtool" load "$csv" WORLD.DAT
cp "$csv" WORLD.CSV
awk -f "$here/world_navdat.awk" WORLD.CSV >NAV.DAT
head -n 4 WORLD.CSV >SMALL.CSV
# Its first three navaids (no ILS rows), with the list's head and end.
{ head -n 2 NAV.DAT; awk '($1 == 2 || $1 == 3) && n++ < 3' NAV.DAT; echo 99; } >SMALL.NAV
for n in 2000 8000; do
  awk -v n=$n -v old=OLD$n.CSV -v new=NEW$n.CSV -f "$here/one_key.awk"
  "$navtool" load OLD$n.CSV OLD$n.DAT
  "$navtool" load NEW$n.CSV NEW$n.DAT
done

declare -A commands=(
  [dump]="dump WORLD.DAT"
  [find_near_radius]="find WORLD.DAT --near 47.45,-122.31 --radius 200"
  [find_near_ident]="find WORLD.DAT --near SEA --nearest 25 -f kml"
  [find_filters]="find WORLD.DAT --type V* --box 30,60,-10,40 --freq 108-112"
  [map_svg]="map WORLD.DAT -o map.svg"
  [map_html]="map WORLD.DAT -o map.html"
  [load]="load WORLD.CSV LOADED.DAT"
  [import]="import navdat NAV.DAT -o IMPORTED.DAT"
  [load_3]="load SMALL.CSV LOADED3.DAT"
  [import_3]="import navdat SMALL.NAV -o IMPORTED3.DAT"
  [diff_key_2000]="diff OLD2000.DAT NEW2000.DAT"
  [diff_key_8000]="diff OLD8000.DAT NEW8000.DAT"
  [delta_key_2000]="delta OLD2000.DAT NEW2000.DAT -o DELTA2000.DAT"
  [delta_key_8000]="delta OLD8000.DAT NEW8000.DAT -o DELTA8000.DAT"
)
cases=(dump find_near_radius find_near_ident find_filters map_svg map_html load import load_3 import_3
  diff_key_2000 diff_key_8000 delta_key_2000 delta_key_8000)

now_ns() { date +%s%N; }
declare -A times
for name in "${cases[@]}"; do
  # shellcheck disable=SC2086  # the words of the command line
  "$navtool" ${commands[$name]} >/dev/null 2>&1 || (($? == 1)) # 1: differences found
  times[$name]=""
done
for ((round = 0; round < runs; ++round)); do
  for name in "${cases[@]}"; do
    start=$(now_ns)
    # shellcheck disable=SC2086  # as above
    "$navtool" ${commands[$name]} >/dev/null 2>&1 || (($? == 1)) # 1: differences found
    times[$name]+="$(( ($(now_ns) - start) / 1000 )) "
  done
done

median_us() { tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
base=$(median_us "${times[dump]}")
echo "navtool on $(wc -l <"$csv") rows of $(basename "$csv"), median of $runs runs"
for name in "${cases[@]}"; do
  us=$(median_us "${times[$name]}")
  awk -v n="$name" -v c="${commands[$name]}" -v us="$us" -v base="$base" \
    'BEGIN { printf "%-18s %8.1f ms  %5.2f x dump   navtool %s\n", n, us / 1000, us / base, c }'
done
# goal NAME RATIO_GOAL WHAT: the import case NAME against the load of the
# same records.
goal() {
  awk -v what="$3" -v us="$(median_us "${times[$1]}")" -v load="$(median_us "${times[$2]}")" \
    -v ratio="$4" -v budget="${5:-0}" \
    'BEGIN { printf "%s: %.1f ms, %.2f x load of its records (goal %s x: %s)", what, us / 1000,
             us / load, ratio, (us > ratio * load ? "MISSED" : "met")
             if (budget > 0) printf "; goal %d ms: %s", budget / 1000, (us > budget ? "MISSED" : "met")
             printf "\n" }'
}
goal import load "import of $(($(wc -l <NAV.DAT) - 3)) nav.dat rows" 4 500000
goal import_3 load_3 "import of 3 nav.dat rows" 3
for command in diff delta; do
  awk -v c=$command -v small="$(median_us "${times[${command}_key_2000]}")" \
    -v large="$(median_us "${times[${command}_key_8000]}")" \
    'BEGIN { printf "%s of one key 8000 against 2000 times: %.1f x (4 x is linear)\n", c, large / small }'
done
python3 "$here/page_frames.py" map.html "#0/50/10"
