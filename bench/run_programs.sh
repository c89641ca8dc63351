#!/usr/bin/env bash
# Whole-program benchmark: times the program's commands with scripted
# answers against what a user would run instead (sort, cp) and against the
# floors of bench/paged_floor.cpp, on a generated master and on the world
# sample, in one interleaved run.
#
#   bench/run_programs.sh PROGRAM BENCH_DATA FLOOR DIR WORLD
#
# PROGRAM is an optimised orvane, BENCH_DATA the tool that writes the data
# into DIR (bench/bench_data.cpp), FLOOR the floors (bench/paged_floor.cpp),
# WORLD the world sample as a data file (navtool load of
# examples/world.csv, as build/demo/WORLD.DAT is made).
#
# How it measures: after a warm-up run of every case, RUNS rounds (default
# 31) each run every case once, in an order shuffled anew every round (the
# same orders every run), so that a change in the machine's load falls on
# all the cases alike and no case always follows the same one: what the
# case before leaves behind (the file system's journal and discards after
# a big synced output, the caches) falls on every case alike too. Every
# ratio is taken within a round, case against anchor, and the median of the per-round ratios is
# quoted with its middle half (the first to the third quartile): a ratio of
# two medians would put figures of different moments over each other. The
# load average is printed at the start and at the end. Each program is
# started directly (no shell in between); wall time comes from bash's
# EPOCHREALTIME.
#
# The floors make the page transfers the program makes on the same data,
# counted in the warm-up with strace (the pread64 and pwrite64 calls on the
# work file SOWRK.$$$), and the sync calls: when the program syncs its
# outputs (fsync, fdatasync), the floors do it too (ORVANE_FLOOR_DURABLE=1)
# and the counts of both are printed. Peak resident memory comes from one
# more run under /usr/bin/time (Debian's time package); the instructions of
# S by F,S,L are counted by valgrind's callgrind (the same count whatever
# the machine's load). A figure never fails the run; a case that does not
# run through, a minimal E whose AIRPORTS.EXT is not E's, or a floor by the
# engine whose AIRPORTS.NEW is not the world's S's, does.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/shuffled_order.sh
. "$(dirname "$0")/shuffled_order.sh"

# Other work on the machine falls less on the figures at a higher priority
# (root may raise it; anyone else runs as they are).
renice -n -10 $$ >/dev/null 2>&1 || true

if [ $# -ne 5 ]; then
  echo "usage: $0 PROGRAM BENCH_DATA FLOOR DIR WORLD" >&2
  exit 2
fi
program=$(realpath "$1")
bench_data=$(realpath "$2")
floor=$(realpath "$3")
dir=$4
world=$(realpath "$5")
runs=${RUNS:-31}

load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
mkdir -p "$dir"
dir=$(realpath "$dir")
cp "$world" "$dir/WORLD.DAT"
"$bench_data" "$dir" "$dir/WORLD.DAT"

have_time=true
if [ ! -x /usr/bin/time ]; then
  have_time=false
  echo "bench: /usr/bin/time is missing (Debian package time): peak memory is not measured" >&2
fi
have_strace=true
if ! command -v strace >/dev/null 2>&1; then
  have_strace=false
  echo "bench: strace is missing (Debian package strace): the floors take the page" \
    "transfers of the generated master as they were counted, and the world's S has no floor" >&2
fi

# The program's cases: the answers typed, one per line, from the menu
# letter on; every listing goes nowhere except where the case says so.
# E selects by state codes and a box, as the minimal E (floor_E) does.
extract_states="TX OK NM AZ CA CO QL NT"
extract_box=(-40 50 -125 150)
declare -A answers=(
  [S_FSL_index]=$'S\n../MASTER.DAT\nY\nFSL\nN\nQ'
  [S_I]=$'S\n../MASTER.DAT\nN\nI\nN\nQ'
  [L_L]=$'L\n../MASTER.DAT\nL\nN\nQ'
  [L_L_screen]=$'L\n../MASTER.DAT\nL\nS\nQ'
  [L_L_printer]=$'L\n../MASTER.DAT\nL\nP\nQ'
  [U_index]=$'U\n../UPDATE.DAT\n../MASTER.DAT\nY\nN\nQ'
  [E_states_box]=$(printf 'E\n../MASTER.DAT\nN\nSL\n%s\n%s\n%s\n%s\n%s\nN\nQ' "$extract_states" \
    "${extract_box[@]}")
  [I]=$'I\n../MASTER.DAT\nN\nQ'
  [S_1000]=$'S\n../MASTER1K.DAT\nY\nFSL\nN\nQ'
  [world_S]=$'S\n../WORLD.DAT\nY\nFSL\nN\nQ'
  [Q]=$'Q'
)
# The anchors: the system's sort of the items as 75-byte lines on the F,S,L
# key (characters 51 to 74), a lighter sort of the same lines on their
# first six characters (of the master's and of the world's items), and a
# copy of the master file. The floors: S and U of the master and S of the
# world with the program's page transfers and held in memory (_memory),
# and the minimal E; U, the world's S and E also writing beside their
# outputs and renaming them over the names as the program does
# (_replacing): what that rule costs; and the world's S done by the
# program's sort engine (_engine): what the engine's rules cost.
cases=(sort light world_light cp floor floor_memory floor_U floor_U_replacing floor_E
  floor_E_replacing world_floor world_floor_memory world_floor_replacing world_floor_engine
  S_FSL_index S_I L_L L_L_screen L_L_printer U_index E_states_box I S_1000 world_S Q)

# Page transfers (written, read) of the floors, counted below with strace;
# these are the counts on the generated master where it is missing.
declare -A pages_written=([floor]=212 [floor_U]=255) pages_read=([floor]=202 [floor_U]=245)
declare -A syncs=()

# Runs case $2 once in its own folder, standard output to a file, with the
# words of $1 in front of the command (a measuring tool, or none).
run_case() {
  local -a before
  read -r -a before <<<"$1"
  case $2 in
    sort) "${before[@]}" sort -s -t '~' -k1.51,1.74 -o sorted.txt ../MASTER.TXT </dev/null >out.txt 2>&1 ;;
    light) "${before[@]}" sort -k1,1.6 -o sorted.txt ../MASTER.TXT </dev/null >out.txt 2>&1 ;;
    world_light) "${before[@]}" sort -k1,1.6 -o sorted.txt ../WORLD.TXT </dev/null >out.txt 2>&1 ;;
    cp) "${before[@]}" cp ../MASTER.DAT copy.dat </dev/null >out.txt 2>&1 ;;
    floor) "${before[@]}" "$floor" S ../MASTER.DAT "${pages_written[floor]}" "${pages_read[floor]}" \
      </dev/null >out.txt 2>&1 ;;
    floor_memory) "${before[@]}" "$floor" S ../MASTER.DAT 0 0 </dev/null >out.txt 2>&1 ;;
    floor_U) "${before[@]}" "$floor" U ../UPDATE.DAT ../MASTER.DAT "${pages_written[floor_U]}" \
      "${pages_read[floor_U]}" </dev/null >out.txt 2>&1 ;;
    floor_U_replacing) ORVANE_FLOOR_REPLACE=1 "${before[@]}" "$floor" U ../UPDATE.DAT ../MASTER.DAT \
      "${pages_written[floor_U]}" "${pages_read[floor_U]}" </dev/null >out.txt 2>&1 ;;
    floor_E) "${before[@]}" "$floor" E ../MASTER.DAT SL "$extract_states" "${extract_box[@]}" \
      </dev/null >out.txt 2>&1 ;;
    floor_E_replacing) ORVANE_FLOOR_REPLACE=1 "${before[@]}" "$floor" E ../MASTER.DAT SL \
      "$extract_states" "${extract_box[@]}" </dev/null >out.txt 2>&1 ;;
    world_floor) "${before[@]}" "$floor" S ../WORLD.DAT "${pages_written[world_floor]}" "${pages_read[world_floor]}" \
      </dev/null >out.txt 2>&1 ;;
    world_floor_memory) "${before[@]}" "$floor" S ../WORLD.DAT 0 0 </dev/null >out.txt 2>&1 ;;
    world_floor_replacing) ORVANE_FLOOR_REPLACE=1 "${before[@]}" "$floor" S ../WORLD.DAT \
      "${pages_written[world_floor]}" "${pages_read[world_floor]}" </dev/null >out.txt 2>&1 ;;
    world_floor_engine) "${before[@]}" "$floor" SE ../WORLD.DAT </dev/null >out.txt 2>&1 ;;
    *) "${before[@]}" "$program" <answers.txt >console.txt 2>&1 ;;
  esac
}

# Readies case $1's folder for a run, outside its time: the printer file
# the listing appends to starts empty every time, and the screen's listing
# goes to a new file rather than one the run before filled (emptying it
# would be timed with the run).
prepare_case() {
  case $1 in
    L_L_printer) rm -f LPT1 ;;
    L_L_screen) rm -f console.txt ;;
  esac
}

# Counts, in the strace output $1, the calls of $2 (an extended pattern).
calls() { grep -cE "$2" "$1" || true; }

# Runs case $1 under strace: its sync calls go to syncs, and with $2 its
# page transfers to pages_written[$2] and pages_read[$2].
trace_case() {
  cd "$dir/$1"
  strace -f -y -o trace.txt -e trace=pread64,pwrite64,fsync,fdatasync,sync_file_range \
    "$program" <answers.txt >console.txt 2>&1
  syncs[$1]=$(calls trace.txt '^[0-9]+ +(fsync|fdatasync|sync_file_range)\(')
  if [ -n "${2:-}" ]; then
    pages_written[$2]=$(calls trace.txt 'pwrite64\([0-9]+<[^>]*SOWRK')
    pages_read[$2]=$(calls trace.txt 'pread64\([0-9]+<[^>]*SOWRK')
  fi
  cd "$dir"
}

for name in "${cases[@]}"; do
  mkdir -p "$dir/$name"
  rm -f "$dir/$name/times.txt"
  [ -n "${answers[$name]:-}" ] && printf '%s\n' "${answers[$name]}" >"$dir/$name/answers.txt"
done
if $have_strace; then
  trace_case S_FSL_index floor
  trace_case U_index floor_U
  trace_case world_S world_floor
  trace_case E_states_box
fi
# The durable commit: the floors sync what they write when the program does.
durable=0
for name in S_FSL_index U_index world_S E_states_box; do
  [ "${syncs[$name]:-0}" -gt 0 ] && durable=1
done
export ORVANE_FLOOR_DURABLE=$durable
if [ -z "${pages_written[world_floor]:-}" ]; then  # no count of the world's page transfers
  kept=()
  for name in "${cases[@]}"; do
    case $name in world_floor | world_floor_replacing) ;; *) kept+=("$name") ;; esac
  done
  cases=("${kept[@]}")
fi
if $have_strace; then
  for name in floor floor_U floor_E; do
    cd "$dir/$name"
    run_case "strace -f -o trace.txt -e trace=fsync,fdatasync,sync_file_range" "$name"
    syncs[$name]=$(calls trace.txt '^[0-9]+ +(fsync|fdatasync|sync_file_range)\(')
    cd "$dir"
  done
fi

for name in "${cases[@]}"; do
  cd "$dir/$name"
  prepare_case "$name"
  run_case "" "$name"  # warm-up: the files exist and are cached
  # A command that did not run through would time the wrong thing.
  if [ -f console.txt ] && grep -qE 'not found|failed|Failed|Runtime error|is an input' console.txt; then
    echo "bench: case $name did not run through; see $dir/$name/console.txt" >&2
    exit 1
  fi
  if [ -f out.txt ] && grep -q 'failed' out.txt; then
    echo "bench: case $name did not run through; see $dir/$name/out.txt" >&2
    exit 1
  fi
  cd "$dir"
done
if ! cmp -s "$dir/world_S/AIRPORTS.NEW" "$dir/world_floor_engine/AIRPORTS.NEW"; then
  echo "bench: the floor by the engine wrote other bytes than S: see" \
    "$dir/world_floor_engine/AIRPORTS.NEW" >&2
  exit 1
fi
if ! cmp -s "$dir/E_states_box/AIRPORTS.EXT" "$dir/floor_E/AIRPORTS.EXT"; then
  echo "bench: the minimal E wrote other bytes than E: see $dir/floor_E/AIRPORTS.EXT" >&2
  exit 1
fi

# The rounds, each in its own shuffled order (bash's generator seeded: the
# same orders every run). Wall time in microseconds, one line a round.
RANDOM=1
for ((r = 0; r < runs; r++)); do
  shuffled_order
  for name in "${order[@]}"; do
    cd "$dir/$name"
    prepare_case "$name"
    start=$EPOCHREALTIME
    run_case "" "$name"
    end=$EPOCHREALTIME
    echo $((${end/./} - ${start/./})) >>times.txt
    cd "$dir"
  done
done
load_at_end=$(cut -d' ' -f1-3 /proc/loadavg)

# The median and the quartiles of the numbers on standard input, as
# "median q1 q3".
summary() {
  sort -g | awk '{ v[NR] = $1 }
    function at(p,   x, i) { x = 1 + (NR - 1) * p; i = int(x); return v[i] + (x - i) * (v[i + 1] - v[i]) }
    END { v[NR + 1] = v[NR]; printf "%.4f %.4f %.4f\n", at(0.5), at(0.25), at(0.75) }'
}
# Per round: case $1 over case $2, or with $3 = diff, their difference over $4.
per_round() {
  paste "$dir/$1/times.txt" "$dir/$2/times.txt" |
    awk -v how="${3:-ratio}" -v scale="${4:-1}" \
      '{ print (how == "diff") ? ($1 - $2) / scale : $1 / $2 }' | summary
}

declare -A median_ms peak
for name in "${cases[@]}"; do
  median_ms[$name]=$(awk '{ print $1 / 1000 }' "$dir/$name/times.txt" | summary | cut -d' ' -f1)
  peak[$name]=-
  if $have_time; then
    cd "$dir/$name"
    prepare_case "$name"
    run_case "/usr/bin/time -f %M -o peak.txt" "$name"
    peak[$name]=$(tail -n 1 peak.txt)
    cd "$dir"
  fi
done

has() { [ -f "$dir/$1/times.txt" ]; }
# One line: label, then "median (q1-q3)", then the goal and whether the
# median meets it (none: a figure, not a goal). $2 and $3 the cases, $4 the
# goal or -, $5 the unit ("x" for a ratio; "ms" for a difference per case
# of $6 items).
line() {
  local label=$1 a=$2 b=$3 goal=$4 unit=${5:-x} stats verdict=""
  has "$a" && has "$b" || return 0
  if [ "$unit" = x ]; then stats=$(per_round "$a" "$b"); else stats=$(per_round "$a" "$b" diff "$6"); fi
  read -r med q1 q3 <<<"$stats"
  if [ "$goal" != - ]; then
    verdict=$(awk -v m="$med" -v g="$goal" 'BEGIN { print (m <= g) ? "PASS" : "MISSED" }')
    goal="at most $goal$unit"
  else
    goal=""
  fi
  printf '  %-40s %7.3f%-2s [%.3f, %.3f]  %-16s %s\n' "$label" "$med" "$unit" "$q1" "$q3" "$goal" "$verdict"
}

echo
echo "Whole-program benchmark: $(nproc) cores, $runs rounds (the cases in a new order each round),"
echo "data in $dir; load average at the start $load_at_start, at the end $load_at_end"
echo "Median wall time and peak memory (goal for the program's commands: 4 MiB):"
for name in "${cases[@]}"; do
  memory=${peak[$name]}
  if [ -n "${answers[$name]:-}" ] && [ "$memory" != - ] && [ "$memory" -gt 4096 ]; then
    memory="$memory, over 4 MiB: MISSED"
  fi
  printf '  %-20s %9.2f ms   peak %s KiB\n' "$name" "${median_ms[$name]}" "$memory"
done
echo "Per-round figures: median [first quartile, third quartile], goal:"
echo " the durable commit's goals (the program's and the floors' sync calls:" \
  "S ${syncs[S_FSL_index]:-?}/${syncs[floor]:-?}, U ${syncs[U_index]:-?}/${syncs[floor_U]:-?}," \
  "E ${syncs[E_states_box]:-?}/${syncs[floor_E]:-?})"
line "S by F,S,L / paged floor" S_FSL_index floor 1.0
line "S by F,S,L / paged floor, WORLD.DAT" world_S world_floor 1.0
line "U / its floor" U_index floor_U 1.05
line "E / minimal E" E_states_box floor_E 1.1
line "L to the screen, a file / L to none" L_L_screen L_L 1.4
line "L to the printer file / L to none" L_L_printer L_L 1.4
echo " the physical floors and the rules in the way, figures:"
line "S by F,S,L / its job held in memory" S_FSL_index floor_memory -
line "S by F,S,L / its job in memory, WORLD" world_S world_floor_memory -
line "S by F,S,L / floor writing beside, WORLD" world_S world_floor_replacing -
line "paged floor writing beside / in place, W" world_floor_replacing world_floor -
line "S by F,S,L / floor by the engine, WORLD" world_S world_floor_engine -
line "floor by the engine / paged floor, WORLD" world_floor_engine world_floor -
line "U / its floor writing beside, renaming" U_index floor_U_replacing -
line "paged floor / its job held in memory" floor floor_memory -
line "S by F,S,L / light sort, WORLD.DAT" world_S world_light -
line "E / minimal E writing beside, renaming" E_states_box floor_E_replacing -
line "minimal E writing beside / in place" floor_E_replacing floor_E -
# sort and cp sync nothing: these goals were set before the program's
# outputs were synced at commit, and the syncs now take a part of them.
echo " against the system's tools, which sync nothing (goals older than the durable commit):"
line "S by F,S,L / sort of lines" S_FSL_index sort 0.7
line "S by F,S,L / light sort" S_FSL_index light 0.75
line "S by I / sort of lines" S_I sort 0.7
line "L by L / sort of lines" L_L sort 0.65
line "L by L / light sort" L_L light 0.58
line "U / sort of lines" U_index sort 0.8
line "U / light sort" U_index light 0.78
line "E / cp of the master" E_states_box cp 0.85
line "I / cp of the master" I cp 0.6
# The fixed cost of a sort: S of 1,000 items against the program doing
# nothing (Q); S's syncs are part of that cost.
line "S of 1,000 items beyond only Q" S_1000 Q 1.5 ms 1000
if command -v valgrind >/dev/null 2>&1; then
  cd "$dir/S_FSL_index"
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" <answers.txt \
    >console.txt 2>callgrind.txt
  instructions=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' callgrind.txt)
  cd "$dir"
  awk -v n="$instructions" 'BEGIN { printf "  %-40s %7.1f M instructions        at most 33 M     %s\n",
    "S by F,S,L (callgrind)", n / 1e6, (n > 33e6) ? "MISSED" : "PASS" }'
else
  echo "bench: valgrind is missing: the instructions of S are not counted" >&2
fi
echo "(the floors: bench/paged_floor.cpp; page transfers written and read: S ${pages_written[floor]}" \
  "${pages_read[floor]}, U ${pages_written[floor_U]} ${pages_read[floor_U]}, world S" \
  "${pages_written[world_floor]:-(none)} ${pages_read[world_floor]:-})"
