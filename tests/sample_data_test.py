#!/usr/bin/env python3
"""The sample CSVs of examples/: navtool loads each and dumps it back
unchanged, and their records hold what a first session relies on: the
state after a master record's comma is the state it lies in, and a world
record's the country, checked point in polygon against the outlines of
the map (share/navtool/outline.geojson). And the update is the cycle it
says: the master holds no records U cannot tell apart (navtool check of it
and of U's new master passes, as the manual's example has it), U applies
every update record, refusing none, and navtool delta of the master and
the new master writes the update file again.

Usage: sample_data_test.py NAVTOOL EXAMPLES_DIR OUTLINE_GEOJSON ORVANE
"""
import csv
import io
import json
import math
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
NDB_BAND = (150.0, 1750.0)  # kHz: long-wave NDBs from 150
TYPES = re.compile(r"^[AVDNT]{1,2}$")
NAME = re.compile(r"^[^,]+,[A-Z]{2}$")

# How far outside the outline of the state its name carries a US record
# may lie: the outlines are simplified to 0.01 degree, so that a coastal
# navaid can fall just outside its state's. Farther out, the state must
# still be the nearest one, within NEAREST_NM (an island or spit that the
# simplified outline leaves out; a position in none of the import's
# outlines, nor near one, takes the nearest within 200 nm).
OUTSIDE_NM = 5.0
NEAREST_NM = 200.0

# The state outlines of the map by the codes after the comma.
STATE_CODES = {
    "Alabama": "AL", "Alaska": "AK", "Arizona": "AZ", "Arkansas": "AR", "California": "CA",
    "Colorado": "CO", "Connecticut": "CT", "Delaware": "DE", "District of Columbia": "DC",
    "Florida": "FL", "Georgia": "GA", "Hawaii": "HI", "Idaho": "ID", "Illinois": "IL",
    "Indiana": "IN", "Iowa": "IA", "Kansas": "KS", "Kentucky": "KY", "Louisiana": "LA",
    "Maine": "ME", "Maryland": "MD", "Massachusetts": "MA", "Michigan": "MI",
    "Minnesota": "MN", "Mississippi": "MS", "Missouri": "MO", "Montana": "MT",
    "Nebraska": "NE", "Nevada": "NV", "New Hampshire": "NH", "New Jersey": "NJ",
    "New Mexico": "NM", "New York": "NY", "North Carolina": "NC", "North Dakota": "ND",
    "Ohio": "OH", "Oklahoma": "OK", "Oregon": "OR", "Pennsylvania": "PA",
    "Rhode Island": "RI", "South Carolina": "SC", "South Dakota": "SD", "Tennessee": "TN",
    "Texas": "TX", "Utah": "UT", "Vermont": "VT", "Virginia": "VA", "Washington": "WA",
    "West Virginia": "WV", "Wisconsin": "WI", "Wyoming": "WY",
    # The territories, under their own ISO 3166 codes.
    "Puerto Rico": "PR", "Guam": "GU", "United States Virgin Islands": "VI",
    "American Samoa": "AS", "Commonwealth of the Northern Mariana Islands": "MP",
}
TERRITORIES = {"PR", "GU", "VI", "AS", "MP"}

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


# The countries whose outlines hold the US sample's records.
US_COUNTRIES = {"United States of America", "Puerto Rico"}


def outline_rings(outline_name):
    """The rings of the state and territory outlines by code, and those of
    the other countries."""
    with open(outline_name, encoding="utf-8") as f:
        outline = json.load(f)
    states, abroad = {}, []
    for feature in outline["features"]:
        kind, name = feature["properties"]["kind"], feature["properties"]["name"]
        rings = [ring for polygon in feature["geometry"]["coordinates"] for ring in polygon]
        if kind == "state":
            states[STATE_CODES[name]] = rings
        elif name not in US_COUNTRIES:
            abroad.append(rings)
    return states, abroad


def inside(rings, lat, lon):
    """Whether the position lies inside the rings (even-odd)."""
    holds = False
    for ring in rings:
        for (x1, y1), (x2, y2) in zip(ring, ring[1:]):
            if (y1 > lat) != (y2 > lat) and lon < x1 + (lat - y1) * (x2 - x1) / (y2 - y1):
                holds = not holds
    return holds


def distance_nm(rings, lat, lon):
    """Nautical miles from the position to the rings: 0 inside, else to the
    nearest edge on the plane tangent at the position."""
    if inside(rings, lat, lon):
        return 0.0
    per_lon = 60 * math.cos(math.radians(lat))
    best = math.inf
    for ring in rings:
        for (x1, y1), (x2, y2) in zip(ring, ring[1:]):
            ax, ay = (x1 - lon) * per_lon, (y1 - lat) * 60
            dx, dy = (x2 - x1) * per_lon, (y2 - y1) * 60
            length2 = dx * dx + dy * dy
            t = 0 if length2 == 0 else max(0.0, min(1.0, -(ax * dx + ay * dy) / length2))
            best = min(best, math.hypot(ax + t * dx, ay + t * dy))
    return best


def master_state_problems(rows, rings, abroad):
    """US records that lie outside the state their name carries, as texts:
    more than OUTSIDE_NM, and in another country or not nearest to it."""
    wrong = []
    for line, row in enumerate(rows, start=2):
        state = row["name"].split(",")[1]
        if state not in rings:
            continue  # a territory without an outline here (UM)
        lat, lon = float(row["lat"]), float(row["lon"])
        off = distance_nm(rings[state], lat, lon)
        if off <= OUTSIDE_NM:
            continue
        nearest = min(rings, key=lambda code: distance_nm(rings[code], lat, lon))
        in_other_country = any(inside(country, lat, lon) for country in abroad)
        if nearest != state or off > NEAREST_NM or in_other_country:
            wrong.append(f"master.csv:{line}: {row['ident']}: {off:.1f} nm outside {state}, "
                         f"nearest {nearest}" + (", in another country" if in_other_country else ""))
    return wrong


def world_country_problems(rows, rings):
    """World records inside a US state or territory that do not carry the
    country's code, as texts."""
    wrong = []
    for line, row in enumerate(rows, start=2):
        code = row["name"].split(",")[1]
        lat, lon = float(row["lat"]), float(row["lon"])
        for state, state_rings_ in rings.items():
            if inside(state_rings_, lat, lon):
                wanted = state if state in TERRITORIES else "US"
                if code != wanted:
                    wrong.append(f"world.csv:{line}: {row['ident']}: in {state}, coded {code}")
                break
    return wrong


def check_sample(navtool, folder, name, items_ok, items_wanted):
    """Failures of one sample file, as texts, and its rows."""
    with open(os.path.join(folder, name), encoding="ascii", newline="") as f:
        committed = f.read()
    with tempfile.TemporaryDirectory() as scratch:
        data = os.path.join(scratch, "SAMPLE.DAT")
        load = subprocess.run([navtool, "load", os.path.join(folder, name), data],
                              capture_output=True, text=True)
        if load.returncode != 0:
            return [f"{name}: navtool load failed: {load.stderr.strip()}"], []
        dump = subprocess.run([navtool, "dump", data], capture_output=True, text=True)
    if dump.returncode != 0:
        return [f"{name}: navtool dump failed: {dump.stderr.strip()}"], []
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
    return failures, rows


def update_problems(navtool, orvane, folder):
    """Failures of the update of the master, as texts."""
    failures = []
    navtool, orvane, folder = map(os.path.abspath, (navtool, orvane, folder))
    with tempfile.TemporaryDirectory() as scratch:
        def run(args, stdin=None):
            return subprocess.run(args, cwd=scratch, input=stdin, capture_output=True, text=True)
        for name, data in (("master.csv", "MASTER.DAT"), ("update.csv", "UPDATE.DAT")):
            run([navtool, "load", os.path.join(folder, name), data])
        u = run([orvane], "U\nUPDATE.DAT\nMASTER.DAT\nN\nS\nQ\n")
        if u.returncode != 0 or "Total records written." not in u.stdout:
            return [f"U of the sample ended with {u.returncode}: {u.stdout[-300:]}"]
        refused = [line for line in u.stdout.splitlines() if line.startswith("Refused")]
        failures += [f"U refused: {line}" for line in refused]
        check = run([navtool, "check", "MASTER.DAT", "AIRPORTS.NEW"])
        if check.returncode != 0:
            failures.append(f"navtool check MASTER.DAT AIRPORTS.NEW: {check.stdout.strip()}")
        delta = run([navtool, "delta", "MASTER.DAT", "AIRPORTS.NEW", "-o", "AGAIN.DAT"])
        if delta.returncode != 0:
            failures.append(f"navtool delta: {delta.stderr.strip()}")
        with open(os.path.join(scratch, "AGAIN.DAT"), "rb") as again, \
                open(os.path.join(scratch, "UPDATE.DAT"), "rb") as update:
            if again.read() != update.read():
                failures.append("delta of the master and U's new master is not update.csv")
    return failures


def main():
    navtool, folder, outline, orvane = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    rings, abroad = outline_rings(outline)
    failures = []
    for name, items_ok, items_wanted in SAMPLES:
        problems, rows = check_sample(navtool, folder, name, items_ok, items_wanted)
        failures += problems
        if name == "master.csv":
            failures += master_state_problems(rows, rings, abroad)
        elif name == "world.csv":
            failures += world_country_problems(rows, rings)
    failures += update_problems(navtool, orvane, folder)
    for failure in failures[:50]:
        print(failure)
    if len(failures) > 50:
        print(f"... and {len(failures) - 50} more")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
