#!/usr/bin/env bash
# Whole-program benchmark: times the program's commands with scripted
# answers and listing N against what a user would run instead and against
# the floors of the paged design, in one run.
#
#   bench/run_programs.sh PROGRAM BENCH_DATA FLOOR DIR
#
# PROGRAM is an optimised orvane, BENCH_DATA the tool that writes the data
# into DIR (bench/bench_data.cpp), FLOOR the paged floor
# (bench/paged_floor.cpp). Every case runs RUNS times (default 21) after
# one warm-up, the cases taken in turn in every round; the median wall time
# is quoted. Peak resident memory comes from one more run under
# /usr/bin/time (Debian's time package). Prints one line per command: its
# median, its ratio to its floor, to the two sorts and to the cp, its
# goals, and the peak memory; then the instructions of S by F,S,L, counted
# by valgrind's callgrind (the same count whatever the machine's load).
# A figure never fails the run.
set -euo pipefail
export LC_ALL=C

# Other work on the machine falls less on the figures at a higher priority
# (root may raise it; anyone else runs as they are).
renice -n -10 $$ >/dev/null 2>&1 || true

program=$(realpath "$1")
bench_data=$(realpath "$2")
floor=$(realpath "$3")
dir=$4
runs=${RUNS:-21}

mkdir -p "$dir"
dir=$(realpath "$dir")
"$bench_data" "$dir"

have_time=true
if [ ! -x /usr/bin/time ]; then
  have_time=false
  echo "bench: /usr/bin/time is missing (Debian package time): peak memory is not measured" >&2
fi

# Cases: the answers typed, one per line, from the menu letter on; every
# listing goes nowhere except where the case says so. The anchors are the
# system's sort of the master's items as 75-byte lines on the F,S,L key
# (characters 51 to 74), a lighter sort of the same lines on their first
# six characters, a copy of the master file, and the program answering
# only Q. The floors do the job of S by F,S,L and of U, each with the index,
# and make the page transfers the program makes on this data (FLOOR_PAGES,
# FLOOR_U_PAGES: pages written, pages read).
declare -A answers=(
  [S_FSL_index]=$'S\n../MASTER.DAT\nY\nFSL\nN\nQ'
  [S_I]=$'S\n../MASTER.DAT\nN\nI\nN\nQ'
  [L_L]=$'L\n../MASTER.DAT\nL\nN\nQ'
  [L_L_screen]=$'L\n../MASTER.DAT\nL\nS\nQ'
  [U_index]=$'U\n../UPDATE.DAT\n../MASTER.DAT\nY\nN\nQ'
  [E_states_box]=$'E\n../MASTER.DAT\nN\nSL\nTX OK NM AZ CA CO QL NT\n-40\n50\n-125\n150\nN\nQ'
  [I]=$'I\n../MASTER.DAT\nN\nQ'
  [S_1000]=$'S\n../MASTER1K.DAT\nY\nFSL\nN\nQ'
  [Q]=$'Q'
)
floor_pages=${FLOOR_PAGES:-212 202}
floor_u_pages=${FLOOR_U_PAGES:-255 245}
cases=(sort light cp floor floor_U S_FSL_index S_I L_L U_index E_states_box I L_L_screen S_1000 Q)

# Runs case $2 once in its own folder, standard output to a file, with the
# words of $1 in front of the command (a measuring tool, or none).
run_case() {
  local -a before=($1)
  case $2 in
    sort) "${before[@]}" sort -s -t '~' -k1.51,1.74 -o sorted.txt ../MASTER.TXT </dev/null >out.txt 2>&1 ;;
    light) "${before[@]}" sort -k1,1.6 -o sorted.txt ../MASTER.TXT </dev/null >out.txt 2>&1 ;;
    cp) "${before[@]}" cp ../MASTER.DAT copy.dat </dev/null >out.txt 2>&1 ;;
    floor) "${before[@]}" "$floor" S ../MASTER.DAT $floor_pages </dev/null >out.txt 2>&1 ;;
    floor_U) "${before[@]}" "$floor" U ../UPDATE.DAT ../MASTER.DAT $floor_u_pages </dev/null >out.txt 2>&1 ;;
    *) "${before[@]}" "$program" <answers.txt >console.txt 2>&1 ;;
  esac
}

for name in "${cases[@]}"; do
  mkdir -p "$dir/$name"
  cd "$dir/$name"
  rm -f times.txt
  [ -n "${answers[$name]:-}" ] && printf '%s\n' "${answers[$name]}" >answers.txt
  run_case "" "$name"  # warm-up: the files exist and are cached
  # A command that did not run through would time the wrong thing.
  if [ -f console.txt ] && grep -qE 'not found|failed|Failed|Runtime error|is an input' console.txt; then
    echo "bench: case $name did not run through; see $dir/$name/console.txt" >&2
    exit 1
  fi
  cd "$dir"
done

# The runs go round the cases, so that a change in the machine's load
# falls on all of them alike. Wall time in microseconds.
for ((r = 0; r < runs; r++)); do
  for name in "${cases[@]}"; do
    cd "$dir/$name"
    start=$EPOCHREALTIME
    run_case "" "$name"
    end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} )) >>times.txt
    cd "$dir"
  done
done

declare -A median peak
for name in "${cases[@]}"; do
  median[$name]=$(sort -n "$dir/$name/times.txt" |
    awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : int((t[NR / 2] + t[NR / 2 + 1]) / 2) }')
  peak[$name]=-
  if $have_time; then
    cd "$dir/$name"
    run_case "/usr/bin/time -f %M -o peak.txt" "$name"
    peak[$name]=$(tail -n 1 peak.txt)
    cd "$dir"
  fi
done

ms() { awk -v t="$1" 'BEGIN { printf "%.2f", t / 1000 }'; }
ratio() { awk -v a="${median[$1]}" -v b="${median[$2]}" 'BEGIN { printf "%.2f", a / b }'; }

# One line: label, case, its floor case (- for none), then the goals as
# pairs of an anchor case and the most the ratio to it may be. Peak
# memory: at most 4 MiB for every command.
peak_goal=4096
line() {
  local label=$1 name=$2 own_floor=$3 goals="" met=met memory r to_floor=-
  shift 3
  [ "$own_floor" != - ] && to_floor="$(ratio "$name" "$own_floor")x"
  while [ $# -gt 0 ]; do
    r=$(ratio "$name" "$1")
    goals+=" $2x $1"
    if awk -v r="$r" -v g="$2" 'BEGIN { exit !(r > g) }'; then met=MISSED; fi
    shift 2
  done
  memory=${peak[$name]}
  if [ "$memory" != "-" ] && [ "$memory" -gt "$peak_goal" ]; then
    memory="$memory (over 4 MiB)"
    met=MISSED
  fi
  printf '%-22s %8s ms | %6s %5sx %5sx %5sx | goal%-34s %-6s | peak %s KiB\n' \
    "$label" "$(ms "${median[$name]}")" "$to_floor" "$(ratio "$name" sort)" \
    "$(ratio "$name" light)" "$(ratio "$name" cp)" "$goals" "$met" "$memory"
}

echo
echo "Whole-program benchmark: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)," \
  "median wall time of $runs runs, data in $dir"
printf '%-22s %8s ms | peak %s KiB\n' "anchor: sort of lines" "$(ms "${median[sort]}")" "${peak[sort]}"
printf '%-22s %8s ms | peak %s KiB\n' "anchor: light sort" "$(ms "${median[light]}")" "${peak[light]}"
printf '%-22s %8s ms | peak %s KiB\n' "anchor: cp of master" "$(ms "${median[cp]}")" "${peak[cp]}"
printf '%-22s %8s ms | peak %s KiB\n' "anchor: only Q" "$(ms "${median[Q]}")" "${peak[Q]}"
printf '%-22s %8s ms | peak %s KiB\n' "floor: paged S" "$(ms "${median[floor]}")" "${peak[floor]}"
printf '%-22s %8s ms | peak %s KiB\n' "floor: paged U" "$(ms "${median[floor_U]}")" "${peak[floor_U]}"
printf '%-22s %11s | %6s %6s %6s %6s |\n' "ratio to:" "" "floor" "sort" "light" "cp"
line "S by F,S,L, index" S_FSL_index floor floor 1.05 sort 0.7 light 0.75
line "S by I" S_I - sort 0.7
line "L by L" L_L - sort 0.65 light 0.58
line "U with index" U_index floor_U floor_U 1.1 sort 0.8 light 0.78
line "E by states and box" E_states_box - cp 0.85
line "I" I - cp 0.6
line "L by L to the screen" L_L_screen - L_L 2.0
# The fixed cost of a sort: S of 1,000 items against the program doing nothing.
small_extra=$(awk -v a="${median[S_1000]}" -v b="${median[Q]}" 'BEGIN { printf "%.2f", (a - b) / 1000 }')
small_met=met
awk -v d="$small_extra" 'BEGIN { exit !(d > 1.5) }' && small_met=MISSED
printf '%-22s %8s ms | %s ms more than only Q | goal 1.5 ms %s | peak %s KiB\n' \
  "S of 1,000 items" "$(ms "${median[S_1000]}")" "$small_extra" "$small_met" "${peak[S_1000]}"
if command -v valgrind >/dev/null 2>&1; then
  cd "$dir/S_FSL_index"
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" <answers.txt \
    >console.txt 2>callgrind.txt
  instructions=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' callgrind.txt)
  cd "$dir"
  awk -v n="$instructions" 'BEGIN { printf "%-22s %8.1f M instructions | goal 42 M %s\n",
    "S by F,S,L, index", n / 1e6, (n > 42e6) ? "MISSED" : "met" }'
else
  echo "bench: valgrind is missing: the instructions of S are not counted" >&2
fi
echo "(goals: S by F,S,L at most 1.05x its floor, 0.7x the sort and 0.75x the light sort,"
echo " and 42 M instructions; S by I 0.7x the sort; L 0.65x the sort and 0.58x the light"
echo " sort; U 1.1x its floor, 0.8x the sort and 0.78x the light sort; E 0.85x and I 0.6x"
echo " the cp; the screen listing 2.0x the same with listing N; S of 1,000 items at most"
echo " 1.5 ms more than only Q; peak memory 4 MiB. The load is the machine's at the end.)"
