#!/usr/bin/env python3
"""The sample CSVs of examples/: navtool loads each and dumps it back
unchanged, and their records hold what a first session relies on.

Usage: sample_data_test.py NAVTOOL EXAMPLES_DIR
"""
import csv
import io
import os
import re
import subprocess
import sys
import tempfile

# The sort takes at most this many items in one run; the US sample must fit.
MOST_SORT_ITEMS = 32767
# Items that eleven full pages hold in memory; the world sample must exceed
# them, so that its sort pages through the work file.
ITEMS_IN_MEMORY = 9526

VOR_BAND = (108.0, 117.95)  # MHz: VORs, and DMEs by their paired channel
NDB_BAND = (190.0, 1750.0)  # kHz
TYPES = re.compile(r"^[AVDNT]{1,2}$")
NAME = re.compile(r"^[^,]+,[A-Z]{2}$")

# (file, what its sort items must be below or above)
SAMPLES = [
    ("master.csv", lambda items: items < MOST_SORT_ITEMS, f"below {MOST_SORT_ITEMS}"),
    ("world.csv", lambda items: items > ITEMS_IN_MEMORY, f"above {ITEMS_IN_MEMORY}"),
    ("update.csv", lambda items: True, "any number"),
]


def record_problems(row):
    """What is wrong with one record, as texts (none when it is sound)."""
    wrong = []
    types, freq = row["type"], float(row["freq"])
    if not TYPES.match(types) or len(set(types)) != len(types):
        wrong.append(f"facility codes {types!r}")
    if ("V" in types or "D" in types) and not VOR_BAND[0] <= freq <= VOR_BAND[1]:
        wrong.append(f"frequency {freq} outside the VOR band")
    if "N" in types and not NDB_BAND[0] <= freq <= NDB_BAND[1]:
        wrong.append(f"frequency {freq} outside the NDB band")
    if "N" in types and ("V" in types or "D" in types):
        wrong.append("an NDB and a VOR or DME on one frequency")
    if not NAME.match(row["name"]):
        wrong.append(f"name {row['name']!r} is not TOWN,ST")
    if not -90 <= float(row["lat"]) <= 90 or not -180 <= float(row["lon"]) <= 180:
        wrong.append(f"position {row['lat']},{row['lon']}")
    if row["var_dir"] not in ("E", "W"):
        wrong.append(f"variation direction {row['var_dir']!r}")
    if not abs(float(row["var"])) <= 180:
        wrong.append(f"variation {row['var']} beyond 180 degrees")
    return wrong


def check_sample(navtool, folder, name, items_ok, items_wanted):
    """Failures of one sample file, as texts."""
    with open(os.path.join(folder, name), encoding="ascii", newline="") as f:
        committed = f.read()
    with tempfile.TemporaryDirectory() as scratch:
        data = os.path.join(scratch, "SAMPLE.DAT")
        load = subprocess.run([navtool, "load", os.path.join(folder, name), data],
                              capture_output=True, text=True)
        if load.returncode != 0:
            return [f"{name}: navtool load failed: {load.stderr.strip()}"]
        dump = subprocess.run([navtool, "dump", data], capture_output=True, text=True)
    if dump.returncode != 0:
        return [f"{name}: navtool dump failed: {dump.stderr.strip()}"]
    failures = []
    if dump.stdout != committed:
        failures.append(f"{name}: navtool dump of the loaded file is not the CSV")
    rows = list(csv.DictReader(io.StringIO(dump.stdout)))
    for line, row in enumerate(rows, start=2):
        failures += [f"{name}:{line}: {row['ident']}: {what}" for what in record_problems(row)]
    items = sum(len(row["type"]) for row in rows)
    if not items_ok(items):
        failures.append(f"{name}: {items} sort items, wanted {items_wanted}")
    print(f"{name}: {len(rows)} records, {items} sort items")
    return failures


def main():
    navtool, folder = sys.argv[1], sys.argv[2]
    failures = []
    for name, items_ok, items_wanted in SAMPLES:
        failures += check_sample(navtool, folder, name, items_ok, items_wanted)
    for failure in failures[:50]:
        print(failure)
    if len(failures) > 50:
        print(f"... and {len(failures) - 50} more")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
