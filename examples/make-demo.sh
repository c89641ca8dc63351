#!/bin/sh
# Builds the sample database in a demo folder from the CSVs beside this
# script: MASTER.DAT (US medium and large airports) and UPDATE.DAT (three
# records added, two updated, two deleted).
# Usage: examples/make-demo.sh BUILD_DIR DEMO_DIR
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR DEMO_DIR" >&2
  exit 2
fi
here=$(dirname "$0")
navtool=$1/navtool
"$navtool" load "$here/master.csv" "$2/MASTER.DAT"
"$navtool" load "$here/update.csv" "$2/UPDATE.DAT"
echo "Sample database in $2: master file MASTER.DAT, update file UPDATE.DAT"
