#!/usr/bin/env bash
# Whole-program benchmark: times the program's commands with scripted
# answers and listing N against what a user would run instead, in one run.
#
#   bench/run_programs.sh PROGRAM BENCH_DATA DIR
#
# PROGRAM is an optimised orvane, BENCH_DATA the tool that writes the data
# into DIR (bench/bench_data.cpp). Every case runs RUNS times (default 21)
# after one warm-up; the median wall time is quoted. Peak resident memory
# comes from one more run under /usr/bin/time (Debian's time package).
# Prints one line per command: its median, the anchor's median, the ratio
# and the goal for it, the peak memory. A figure never fails the run.
set -euo pipefail
export LC_ALL=C

# Other work on the machine falls less on the figures at a higher priority
# (root may raise it; anyone else runs as they are).
renice -n -10 $$ >/dev/null 2>&1 || true

program=$(realpath "$1")
bench_data=$(realpath "$2")
dir=$3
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
# (characters 51 to 74) and a copy of the master file.
declare -A answers=(
  [S_FSL_index]=$'S\n../MASTER.DAT\nY\nFSL\nN\nQ'
  [S_I]=$'S\n../MASTER.DAT\nN\nI\nN\nQ'
  [L_L]=$'L\n../MASTER.DAT\nL\nN\nQ'
  [L_L_screen]=$'L\n../MASTER.DAT\nL\nS\nQ'
  [U_index]=$'U\n../UPDATE.DAT\n../MASTER.DAT\nY\nN\nQ'
  [E_states_box]=$'E\n../MASTER.DAT\nN\nSL\nTX OK NM AZ CA CO QL NT\n-40\n50\n-125\n150\nN\nQ'
  [I]=$'I\n../MASTER.DAT\nN\nQ'
)
cases=(sort cp S_FSL_index S_I L_L U_index E_states_box I L_L_screen)

# Runs case $2 once in its own folder, standard output to a file, with the
# words of $1 in front of the command (a measuring tool, or none).
run_case() {
  local -a before=($1)
  case $2 in
    sort) "${before[@]}" sort -s -t '~' -k1.51,1.74 -o sorted.txt ../MASTER.TXT </dev/null >out.txt 2>&1 ;;
    cp) "${before[@]}" cp ../MASTER.DAT copy.dat </dev/null >out.txt 2>&1 ;;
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

# One line: label, case, anchor label, anchor case, goal for the ratio.
# The peak memory goal is 8 MiB for every command.
peak_goal=8192
line() {
  local ratio met memory
  ratio=$(awk -v a="${median[$2]}" -v b="${median[$4]}" 'BEGIN { printf "%.2f", a / b }')
  met=$(awk -v r="$ratio" -v g="$5" 'BEGIN { print (r <= g) ? "met" : "MISSED" }')
  memory=${peak[$2]}
  if [ "$memory" != "-" ] && [ "$memory" -gt "$peak_goal" ]; then memory="$memory (over 8 MiB)"; fi
  printf '%-22s %8s ms | %-11s %8s ms | %5sx  goal %4sx %-6s | peak %s KiB\n' \
    "$1" "$(ms "${median[$2]}")" "$3" "$(ms "${median[$4]}")" "$ratio" "$5" "$met" "$memory"
}

echo
echo "Whole-program benchmark: $(nproc) cores, median wall time of $runs runs, data in $dir"
printf '%-22s %8s ms | peak %s KiB\n' "anchor: sort of lines" "$(ms "${median[sort]}")" "${peak[sort]}"
printf '%-22s %8s ms | peak %s KiB\n' "anchor: cp of master" "$(ms "${median[cp]}")" "${peak[cp]}"
line "S by F,S,L, index" S_FSL_index sort sort 1.0
line "S by I" S_I sort sort 1.0
line "L by L" L_L sort sort 1.0
line "U with index" U_index sort sort 1.5
line "E by states and box" E_states_box cp cp 3.0
line "I" I cp cp 3.0
line "L by L to the screen" L_L_screen "L by L, N" L_L 2.0
echo "(goals: S at most 1.0x the sort, stretch 0.5x; U 1.5x; E and I 3.0x the cp;"
echo " the screen listing 2.0x the same with listing N; peak memory 8 MiB)"
