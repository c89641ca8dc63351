#!/usr/bin/env bash
# Whole-program benchmark: times the program's commands with scripted
# answers and listing N against what a user would run instead, in one run.
#
#   bench/run_programs.sh PROGRAM BENCH_DATA DIR
#
# PROGRAM is an optimised orvane, BENCH_DATA the tool that writes the data
# into DIR (bench/bench_data.cpp). Every case runs RUNS times (default 15)
# after one warm-up; the median wall time is quoted. Peak resident memory
# comes from one more run under /usr/bin/time (Debian's time package).
# Prints one line per command: its median, the anchor's median, the ratio
# and the goal for it, the peak memory. A figure never fails the run.
set -euo pipefail
export LC_ALL=C

program=$(realpath "$1")
bench_data=$(realpath "$2")
dir=$3
runs=${RUNS:-15}

mkdir -p "$dir"
dir=$(realpath "$dir")
"$bench_data" "$dir"

have_time=true
if [ ! -x /usr/bin/time ]; then
  have_time=false
  echo "bench: /usr/bin/time is missing (Debian package time): peak memory is not measured" >&2
fi

# Wall time of one run of the command in "$@", stdin from $input, stdout
# to $output, in the current directory; in microseconds.
input=/dev/null
output=/dev/null
one_run() {
  local start end
  start=$EPOCHREALTIME
  "$@" <"$input" >"$output" 2>&1
  end=$EPOCHREALTIME
  echo $(( ${end/./} - ${start/./} ))
}

# Median of $runs timed runs after a warm-up, in microseconds.
median_of() {
  "$@" <"$input" >"$output" 2>&1
  local i
  for ((i = 0; i < runs; i++)); do one_run "$@"; done | sort -n |
    awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : int((t[NR / 2] + t[NR / 2 + 1]) / 2) }'
}

# Peak resident memory of one run, in KiB ("-" without /usr/bin/time).
peak_of() {
  if ! $have_time; then echo "-"; return; fi
  /usr/bin/time -f %M -o "$dir/peak.txt" "$@" <"$input" >"$output" 2>&1
  tail -n 1 "$dir/peak.txt"
}

# Cases: the answers typed, one per line, after the menu letter; every
# listing goes nowhere except where the case says so.
declare -A answers=(
  [S_FSL_index]=$'S\n../MASTER.DAT\nY\nFSL\nN\nQ'
  [S_I]=$'S\n../MASTER.DAT\nN\nI\nN\nQ'
  [L_L]=$'L\n../MASTER.DAT\nL\nN\nQ'
  [L_L_screen]=$'L\n../MASTER.DAT\nL\nS\nQ'
  [U_index]=$'U\n../UPDATE.DAT\n../MASTER.DAT\nY\nN\nQ'
  [E_states_box]=$'E\n../MASTER.DAT\nN\nSL\nTX OK NM AZ CA CO QL NT\n-40\n50\n-125\n150\nN\nQ'
  [I]=$'I\n../MASTER.DAT\nN\nQ'
)

declare -A median peak
run_case() {
  local name=$1
  mkdir -p "$dir/$name"
  cd "$dir/$name"
  printf '%s\n' "${answers[$name]}" >answers.txt
  input=answers.txt
  output=console.txt
  median[$name]=$(median_of "$program")
  peak[$name]=$(peak_of "$program")
  cd "$dir"
}

run_anchor() {
  local name=$1
  shift
  mkdir -p "$dir/$name"
  cd "$dir/$name"
  input=/dev/null
  output=/dev/null
  median[$name]=$(median_of "$@")
  peak[$name]=$(peak_of "$@")
  cd "$dir"
}

# The anchors: the system's sort of the master's items as 75-byte lines on
# the F,S,L key (characters 51 to 74), and a copy of the master file.
run_anchor sort env LC_ALL=C sort -s -t '~' -k1.51,1.74 -o sorted.txt ../MASTER.TXT
run_anchor cp cp ../MASTER.DAT copy.dat
for name in S_FSL_index S_I L_L U_index E_states_box I L_L_screen; do run_case "$name"; done

ms() { awk -v t="$1" 'BEGIN { printf "%.2f", t / 1000 }'; }

line() {  # label, case, anchor label, anchor case, goal
  local ratio met
  ratio=$(awk -v a="${median[$2]}" -v b="${median[$4]}" 'BEGIN { printf "%.2f", a / b }')
  met=$(awk -v r="$ratio" -v g="$5" 'BEGIN { print (r <= g) ? "met" : "MISSED" }')
  printf '%-24s %9s ms  %-10s %9s ms  %6sx  (goal %sx, %-6s)  peak %6s KiB\n' \
    "$1" "$(ms "${median[$2]}")" "$3" "$(ms "${median[$4]}")" "$ratio" "$5" "$met" "${peak[$2]}"
}

echo
echo "Whole-program benchmark: $(nproc) cores, median of $runs runs, data in $dir"
printf '%-24s %9s ms  %-10s %9s ms  peak %6s KiB\n' "anchor: sort of lines" \
  "$(ms "${median[sort]}")" "" "" "${peak[sort]}"
printf '%-24s %9s ms  %-10s %9s ms  peak %6s KiB\n' "anchor: cp of master" \
  "$(ms "${median[cp]}")" "" "" "${peak[cp]}"
line "S by F,S,L with index" S_FSL_index sort sort 1.0
line "S by I" S_I sort sort 1.0
line "L by L" L_L sort sort 1.0
line "U with index" U_index sort sort 1.5
line "E by states and box" E_states_box cp cp 3.0
line "I" I cp cp 3.0
line "L by L to the screen" L_L_screen "L by L, N" L_L 2.0
peak_goal=8192
for name in S_FSL_index S_I L_L L_L_screen U_index E_states_box I; do
  if [ "${peak[$name]}" != "-" ] && [ "${peak[$name]}" -gt "$peak_goal" ]; then
    echo "peak memory of $name: ${peak[$name]} KiB, above the goal of $peak_goal KiB"
  fi
done
