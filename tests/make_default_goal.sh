#!/bin/sh
# A bare `make` builds the program: its dry run (nothing is executed) holds
# the Release configure and the build of the build folder.
# Usage: tests/make_default_goal.sh SOURCE_DIR   (exits 1 when it does not)
set -eu
plan=$(make -n -C "$1" BUILD=goal-check-build)
for step in "-B goal-check-build -DCMAKE_BUILD_TYPE=Release" "cmake --build goal-check-build"; do
  case $plan in
    *"$step"*) ;;
    *) echo "a bare make does not run: $step"; echo "$plan"; exit 1 ;;
  esac
done
