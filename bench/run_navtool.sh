#!/usr/bin/env bash
# navtool's commands against its plain dump of the same file, and the dump
# against cat of its own output: the world sample (examples/world.csv,
# loaded here) counted by stats, asked for what is near a point, found by
# filters, drawn as the SVG map and the HTML page; and the import of the
# same records from a nav.dat of the world's size (bench/world_navdat.awk
# writes it, ILS and DME rows too) beside the load of the CSV, and the same
# for a list of three rows, where what an import costs before its first row
# (the outlines and the magnetic model) shows; diff and delta of two files
# that hold one key 2,000 and 8,000 times (bench/one_key.awk writes them),
# where the pairing of a key's records shows how it grows (4 x is linear,
# 16 x the square). Then the page of the world in a browser: its load and
# the time a frame takes as it zooms into Europe (bench/page_frames.py).
#
#   bench/run_navtool.sh NAVTOOL WORLD.CSV DIR
#
# It measures as bench/run_programs.sh does: a warm-up run of every case,
# then RUNS rounds (default 31), each running every case once in an order
# shuffled anew every round (the same orders every run); every ratio is taken within a round and
# the median of the per-round ratios is quoted with its quartiles, with the
# load average at the start and the end. Each program is started directly,
# its output to /dev/null. Peak resident memory of each case comes from one
# more run under /usr/bin/time. Beside them stand a program that does
# nothing (true) and navtool --version: what any run costs before its
# work. The aim is "well under a second" for find
# --near and the page, half a second for the import, and an import at most
# 4 times the load of its records for the world's list and 3 times for
# three rows; a figure never fails the run.
set -euo pipefail -f # -f: the commands' words are not file patterns
export LC_ALL=C

if [ $# -ne 3 ]; then
  echo "usage: $0 NAVTOOL WORLD.CSV DIR" >&2
  exit 2
fi
navtool=$(realpath "$1")
csv=$(realpath "$2")
dir=$3
runs=${RUNS:-31}
here=$(realpath "$(dirname "$0")")
# shellcheck source=bench/shuffled_order.sh
. "$here/shuffled_order.sh"
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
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
"$navtool" dump WORLD.DAT >DUMP.CSV # what cat reads: dump's own output

declare -A commands=(
  [dump]="$navtool dump WORLD.DAT"
  [cat]="cat DUMP.CSV"
  [no_work]="$(type -P true)"
  [version]="$navtool --version"
  [stats]="$navtool stats WORLD.DAT"
  [find_filters]="$navtool find WORLD.DAT --type V* --box 30,60,-10,40 --freq 108-112"
  [find_near_radius]="$navtool find WORLD.DAT --near 47.45,-122.31 --radius 200"
  [find_near_ident]="$navtool find WORLD.DAT --near SEA --nearest 25 -f kml"
  [map_svg]="$navtool map WORLD.DAT -o map.svg"
  [map_html]="$navtool map WORLD.DAT -o map.html"
  [load]="$navtool load WORLD.CSV LOADED.DAT"
  [import]="$navtool import navdat NAV.DAT -o IMPORTED.DAT"
  [load_3]="$navtool load SMALL.CSV LOADED3.DAT"
  [import_3]="$navtool import navdat SMALL.NAV -o IMPORTED3.DAT"
  [diff_key_2000]="$navtool diff OLD2000.DAT NEW2000.DAT"
  [diff_key_8000]="$navtool diff OLD8000.DAT NEW8000.DAT"
  [delta_key_2000]="$navtool delta OLD2000.DAT NEW2000.DAT -o DELTA2000.DAT"
  [delta_key_8000]="$navtool delta OLD8000.DAT NEW8000.DAT -o DELTA8000.DAT"
)
cases=(dump cat no_work version stats find_filters find_near_radius find_near_ident map_svg map_html load import
  load_3 import_3 diff_key_2000 diff_key_8000 delta_key_2000 delta_key_8000)

declare -A times
for name in "${cases[@]}"; do
  # shellcheck disable=SC2086  # the words of the command line
  ${commands[$name]} >/dev/null 2>&1 || (($? == 1)) # 1: differences found
  times[$name]=""
done
RANDOM=1
for ((r = 0; r < runs; r++)); do
  shuffled_order
  for name in "${order[@]}"; do
    start=$EPOCHREALTIME
    # shellcheck disable=SC2086  # as above
    ${commands[$name]} >/dev/null 2>&1 || (($? == 1)) # as above
    end=$EPOCHREALTIME
    times[$name]+="$((${end/./} - ${start/./})) "
  done
done
load_at_end=$(cut -d' ' -f1-3 /proc/loadavg)

declare -A peak
for name in "${cases[@]}"; do
  peak[$name]=-
  if [ -x /usr/bin/time ]; then
    # shellcheck disable=SC2086  # as above
    /usr/bin/time -f %M -o peak.txt ${commands[$name]} >/dev/null 2>&1 || (($? == 1)) # as above
    peak[$name]=$(tail -n 1 peak.txt)
  fi
done

# The median and the quartiles of the numbers on standard input.
summary() {
  sort -g | awk '{ v[NR] = $1 }
    function at(p,   x, i) { x = 1 + (NR - 1) * p; i = int(x); return v[i] + (x - i) * (v[i + 1] - v[i]) }
    END { v[NR + 1] = v[NR]; printf "%.4f %.4f %.4f\n", at(0.5), at(0.25), at(0.75) }'
}
column_of() { tr ' ' '\n' <<<"${times[$1]}" | grep -v '^$'; }
per_round() { paste <(column_of "$1") <(column_of "$2") | awk '{ print $1 / $2 }' | summary; }

echo
echo "navtool on $(($(wc -l <"$csv") - 1)) rows of $(basename "$csv"), $runs rounds (the cases in a new" \
  "order each round); load average at the start $load_at_start, at the end $load_at_end"
echo "Median wall time, its ratio to dump per round (median [first quartile, third quartile]), peak memory:"
for name in "${cases[@]}"; do
  read -r ms _ <<<"$(column_of "$name" | awk '{ print $1 / 1000 }' | summary)"
  read -r med q1 q3 <<<"$(per_round "$name" dump)"
  printf '  %-17s %8.2f ms %7.3fx dump [%.3f, %.3f]  peak %6s KiB   %s\n' "$name" "$ms" "$med" \
    "$q1" "$q3" "${peak[$name]}" "${commands[$name]#"$navtool" }"
done
echo "Goals, by the median:"
# label, case, anchor case, at most.
goal() {
  read -r med q1 q3 <<<"$(per_round "$2" "$3")"
  awk -v l="$1" -v m="$med" -v a="$q1" -v b="$q3" -v g="$4" 'BEGIN {
    printf "  %-36s %7.3fx [%.3f, %.3f]  at most %sx  %s\n", l, m, a, b, g, (m <= g) ? "PASS" : "MISSED" }'
}
goal "dump / cat of its output" dump cat 5
goal "stats / dump" stats dump 0.3
goal "find with filters / dump" find_filters dump 0.2
# What a run costs before any work, which the two goals above include:
# a program that does nothing, and navtool reading its command line.
read -r med q1 q3 <<<"$(per_round no_work dump)"
printf '  %-36s %7.3fx [%.3f, %.3f]  (a figure)\n' "a program doing nothing / dump" "$med" "$q1" "$q3"
read -r med q1 q3 <<<"$(per_round version dump)"
printf '  %-36s %7.3fx [%.3f, %.3f]  (a figure)\n' "navtool --version / dump" "$med" "$q1" "$q3"
goal "import of the world list / its load" import load 4
goal "import of three rows / their load" import_3 load_3 3
read -r import_ms _ <<<"$(column_of import | awk '{ print $1 / 1000 }' | summary)"
awk -v rows="$(($(wc -l <NAV.DAT) - 3))" -v ms="$import_ms" 'BEGIN {
  printf "  import of %d nav.dat rows: %.1f ms; at most 500 ms  %s\n", rows, ms, (ms > 500) ? "MISSED" : "PASS" }'
if [ "${peak[import]}" != - ]; then
  awk -v kib="${peak[import]}" 'BEGIN {
    printf "  import of the world list: peak %d KiB; at most 64 MiB  %s\n", kib, (kib >= 65536) ? "MISSED" : "PASS" }'
fi
for command in diff delta; do
  read -r med q1 q3 <<<"$(per_round "${command}_key_8000" "${command}_key_2000")"
  awk -v c="$command" -v m="$med" -v a="$q1" -v b="$q3" 'BEGIN {
    printf "  %s of one key 8000 against 2000 times: %.2fx [%.2f, %.2f] (4x is linear)\n", c, m, a, b }'
done
python3 "$here/page_frames.py" map.html "#0/50/10"
