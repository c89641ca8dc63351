#!/bin/sh
# Builds the sample database in a demo folder from the CSVs beside this
# script: MASTER.DAT (the US: airports, VORs, DMEs, TACANs and NDBs),
# WORLD.DAT (the world's VORs, DMEs, TACANs and NDBs) and UPDATE.DAT (a cycle update of MASTER.DAT),
# and map.svg and map.html, a map of MASTER.DAT and the page to explore it
# in a browser, over the outlines navtool ships.
# Usage: examples/make-demo.sh BUILD_DIR DEMO_DIR
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR DEMO_DIR" >&2
  exit 2
fi
here=$(dirname "$0")
navtool=$1/navtool
"$navtool" load "$here/master.csv" "$2/MASTER.DAT"
"$navtool" load "$here/world.csv" "$2/WORLD.DAT"
"$navtool" load "$here/update.csv" "$2/UPDATE.DAT"
"$navtool" map "$2/MASTER.DAT" -o "$2/map.svg"
"$navtool" map "$2/MASTER.DAT" -o "$2/map.html"
echo "Sample database in $2: master files MASTER.DAT and WORLD.DAT, update file UPDATE.DAT, maps map.svg and map.html"
