#!/usr/bin/env bash
# Every program-wide record of the program's libraries is in the list that
# platform::reset_program_records sets back (platform/program_records.h):
# beside each writable object X (in .data or .bss) of the libraries stands
# its entry, the platform::ProgramRecord X_entry. Only the system layer's
# state of the process rather than of a run stands apart, named below with
# the reason.
#
#   tests/program_records.sh ARCHIVE...
#
# Lists each object with no entry and exits 1 if there is one.
set -euo pipefail
export LC_ALL=C

# name: why no reset of the program's records sets it back.
declare -A apart=(
  [interrupt_arrived]="set by the Ctrl-Break's handler, which ends the program"
  [window_resized]="set by the window's handler: the rows are asked again"
  [fatal_signals]="the signals' actions as the start found them, and how they end the run"
  [terminal]="the terminal as console_start found and set it"
  [fault_state]="the fault seam's plan, which the tests set themselves"
  [units_for_test]="the free figure a test sets itself"
  [blocks_in_use]="the memory blocks a test holds against every run"
  [folder_locks]="held only while a command runs"
  [scratch_files]="names files only while a command runs, and is read by the signal handlers"
  [mapping_guards]="guards a file only while it is mapped, and is read by the signal handler"
  [ending]="set only on the failing way out"
  [reporting]="set only on the failing way out"
  [last_entered]="the list itself"
)

# The short names (the last part of the demangled name) of the objects in
# .data and .bss: not the read-only data after relocation, nor the
# compiler's and the sanitizers' own objects.
names=$(
  for archive in "$@"; do objdump -t "$archive"; done |
    sed -n 's/^[0-9a-f]* .* O \(\.[a-z.]*\)\t[0-9a-f]* \(.*\)$/\1 \2/p' |
    awk '$1 ~ /^\.(data|bss)(\.|$)/ && $1 !~ /^\.data\.rel\.ro/ && $2 !~ /^(__|\.|_ZGV|_ZT[VIS])/ { print $2 }' |
    c++filt | sed 's/.*:://' | sort -u
)

missing=0
for name in $names; do
  case $name in *_entry) grep -qxF -- "${name%_entry}" <<<"$names" && continue ;; esac
  grep -qxF -- "${name}_entry" <<<"$names" && continue
  [ -n "${apart[$name]:-}" ] && continue
  echo "$name is program-wide state with no entry in the list of records:" \
    "make platform::ProgramRecord ${name}_entry beside it (platform/program_records.h)"
  missing=1
done
exit $missing
