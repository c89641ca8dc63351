#!/usr/bin/env python3
"""navtool map seen from outside: the SVG read back with an XML parser, its
points where the projection puts them (an equirectangular plot rectangle, a
degree of longitude cos(middle latitude) times a degree of latitude), the
box of decimal degrees, the date line and the whole globe, a symbol for
each kind with a legend that counts as stats does, labels, degree labels
apart from each other, the outlines navtool ships or those of --outline,
and the picture rendered by rsvg-convert with each symbol's colour at its
point.

Usage: navtool_map_test.py NAVTOOL OUTLINE.geojson
"""
import csv
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

NAVTOOL = OUTLINE = EXAMPLES = None
SVG = "{http://www.w3.org/2000/svg}"
HEADER = "ident,type,freq,name,lat,lon,var,var_dir,elev\n"


def run(folder, *args, stdin=b""):
    return subprocess.run([NAVTOOL, *args], cwd=folder, input=stdin, capture_output=True)


def load(folder, name, rows):
    with open(os.path.join(folder, name + ".csv"), "w") as f:
        f.write(HEADER + "".join(r + "\n" for r in rows))
    done = run(folder, "load", name + ".csv", name)
    assert done.returncode == 0, done.stderr


def parse(path):
    return ET.parse(path).getroot()


def plot_rect(root):
    rect = root.find(f".//{SVG}rect[@id='plot']")
    return [float(rect.get(k)) for k in ("x", "y", "width", "height")]


def points_of(root):
    """(x, y, symbol id, title) of each point."""
    group = root.find(f".//{SVG}g[@id='points']")
    return [(float(u.get("x")), float(u.get("y")), u.get("href")[1:], u.find(f"{SVG}title").text)
            for u in group.findall(f"{SVG}use")]


def texts(root, group):
    found = root.find(f".//{SVG}g[@id='{group}']")
    return None if found is None else [t.text for t in found.findall(f"{SVG}text")]


def png_pixels(path):
    """Width, height, bytes a pixel and rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "expected 8-bit RGB or RGBA"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, bpp, rows


# A label's advance, in em, of each character: the widest of the common
# sans-serif faces, which navtool sizes its labels by (and the ink test
# below holds to what rsvg-convert draws).
def advance(c):
    if c.isdigit():
        return 0.64
    for chars, em in ((" .,'", 0.32), (":-/()", 0.40), ("IJijl", 0.30), ("frt", 0.42), ("m", 0.98),
                      ("M", 0.87), ("W", 1.0), ("w", 0.82), ("CDGHNOQU", 0.79)):
        if c in chars:
            return em
    return 0.70 if "A" <= c <= "Z" else 0.64 if "a" <= c <= "z" else 1.0


def label_boxes(root):
    """(text, left, top, right, bottom) of each label: from the top of the
    capitals (0.76 em above the baseline) to the foot of the descenders
    (0.24 em below)."""
    group = root.find(f".//{SVG}g[@id='labels']")
    size = float(group.get("font-size"))
    boxes = []
    for t in group.findall(f"{SVG}text"):
        x, y = float(t.get("x")), float(t.get("y"))
        boxes.append((t.text, x, y - 0.76 * size, x + sum(advance(c) for c in t.text) * size, y + 0.24 * size))
    return boxes


def render_only(root, keep, path):
    """Renders the map with only the groups whose ids are in keep (and the
    symbols' definitions), on nothing and without the white edge of the
    letters: the alpha of each pixel is their ink."""
    copy = ET.fromstring(ET.tostring(root))
    for child in list(copy):
        if child.tag != f"{SVG}defs" and child.get("id") not in keep:
            copy.remove(child)
        elif child.get("stroke") == "#fff":
            child.set("stroke", "none")
    with open(path + ".svg", "wb") as f:
        f.write(ET.tostring(copy))
    done = subprocess.run(["rsvg-convert", "-o", path, path + ".svg"], capture_output=True)
    assert done.returncode == 0, done.stderr
    width, height, bpp, rows = png_pixels(path)
    assert bpp == 4
    return lambda x, y: rows[y][4 * x + 3] if 0 <= x < width and 0 <= y < height else 0


def frequency_label(ident, kind, freq):
    """"SEA 116.8": the frequency in MHz with one decimal at least, an NDB's
    kHz as held, none for 0."""
    if freq == "0":
        return ident
    if kind != "N" and "." not in freq:
        freq += ".0"
    return ident + " " + freq


def nm_between(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    h = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(math.radians(lon2 - lon1) / 2) ** 2
    return 2 * 6371008.8 / 1852 * math.asin(math.sqrt(h))


class NavtoolMapOfTheSample(unittest.TestCase):
    """Maps of examples/master.csv, where navaids stand close together."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = cls.scratch.name
        done = run(cls.folder, "load", os.path.join(EXAMPLES, "master.csv"), "MASTER.DAT")
        assert done.returncode == 0, done.stderr
        with open(os.path.join(EXAMPLES, "master.csv")) as f:
            cls.rows = {(r["ident"], r["type"], r["name"]): r for r in csv.DictReader(f)}

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def record(self, title):
        """The row of a point's title, "SEA VT SEATTLE,WA"."""
        ident, kind, name = title.split(" ", 2)
        return self.rows[(ident, kind, name)]

    def draw(self, *args):
        done = run(self.folder, "map", "MASTER.DAT", *args, "-o", "m.svg")
        self.assertEqual(done.returncode, 0, done.stderr)
        return parse(os.path.join(self.folder, "m.svg"))

    def test_labels_keep_clear_of_each_other_and_of_every_symbol_inside_the_plot(self):
        cases = [(["--near", "KDEN", "--radius", "40"], ["DVV 114.7", "DEN 117.9"]),  # Denver's cluster
                 (["--box", "46,47.6,-121,-119.5"], ["YKM 116.0", "EAT 111.0", "YK 371"]),  # Yakima
                 (["--state", "WA", "--type", "V*,T"], ["HUH 113.0"]),  # at the top of the plot
                 (["--state", "CO"], ["DEN 117.9", "DVV 114.7"]),
                 (["--box", "47,48.5,-123.5,-121.5"], ["SEA 116.8", "PAE 110.6"])]
        for args, wanted in cases:
            with self.subTest(args=args):
                root = self.draw(*args)
                boxes = label_boxes(root)
                points = points_of(root)
                self.assertLessEqual(len(points), 400)
                for label in wanted:
                    self.assertIn(label, [b[0] for b in boxes])
                # Each label is its point's: the ident and frequency of a
                # record drawn, once.
                labels = [frequency_label(t.split()[0], t.split()[1], self.record(t)["freq"])
                          for *_, t in points]
                self.assertEqual(len({b[0] for b in boxes}), len(boxes))
                self.assertTrue({b[0] for b in boxes} <= set(labels), args)
                self.assertGreaterEqual(len(boxes), len(points) * 2 // 3, args)
                x, y, width, height = plot_rect(root)
                for text, left, top, right, bottom in boxes:
                    self.assertTrue(x <= left and right <= x + width and y <= top and bottom <= y + height, text)
                for i, a in enumerate(boxes):
                    for b in boxes[i + 1:]:
                        apart = a[3] <= b[1] or b[3] <= a[1] or a[4] <= b[2] or b[4] <= a[2]
                        self.assertTrue(apart, (a, b))
                # No ink of a symbol within a label's box, and the ink of
                # the letters within their boxes and the pad of a pixel
                # round them: the metric holds for what is drawn.
                png = os.path.join(self.folder, "ink.png")
                symbols = render_only(root, {"points"}, png)
                for text, left, top, right, bottom in boxes:
                    inked = [(px, py) for px in range(math.ceil(left), math.floor(right))
                             for py in range(math.ceil(top), math.floor(bottom)) if symbols(px, py) > 24]
                    self.assertEqual(inked, [], text)
                letters = render_only(root, {"labels"}, png)
                stray = []
                for py in range(math.floor(y), math.ceil(y + height)):
                    for px in range(math.floor(x), math.ceil(x + width)):
                        if letters(px, py) > 64 and not any(
                                l - 1 <= px + 0.5 <= r + 1 and t - 1 <= py + 0.5 <= b + 1 for _, l, t, r, b in boxes):
                            stray.append((px, py))
                self.assertEqual(stray, [], args)

    def test_the_title_says_what_was_selected(self):
        cases = [(["--state", "wa", "--type", "V*,T"], "(type V*,T; state WA)"),
                 (["--ident", "S*", "--freq", "108-118"], "(ident S*; freq 108 to 118)"),
                 (["--name", "SEATTLE*", "--freq", "116.8"], "(name SEATTLE*; freq 116.8)"),
                 (["--near", "KDEN", "--radius", "40"], "(within 40 nm of KDEN)"),
                 (["--near", "47.45,-122.31", "--nearest", "3"], "(the 3 nearest to 47.45,-122.31)"),
                 (["--near", "SEA", "--nearest", "3", "--radius", "20", "--box", "47,48,-123,-122"],
                  "(box lat 47 to 48, lon -123 to -122; the 3 nearest within 20 nm of SEA)")]
        for args, selected in cases:
            with self.subTest(args=args):
                root = self.draw(*args)
                heading = root.find(f".//{SVG}text[@id='heading']").text
                self.assertRegex(heading, r"^MASTER\.DAT: \d+ records, \d+ drawn \(")
                self.assertTrue(heading.endswith(" " + selected), heading)
                # The page is wide enough for the heading.
                ink = render_only(root, {"heading"}, os.path.join(self.folder, "heading.png"))
                width = int(root.get("width"))
                self.assertTrue(any(ink(x, y) for x in range(64, 80) for y in range(10, 30)))
                self.assertFalse(any(ink(x, y) for x in range(width - 8, width) for y in range(0, 40)), heading)

    def test_near_draws_its_centre_and_the_ring_of_its_radius(self):
        den = self.rows[("KDEN", "A", "DENVER,CO")]
        lat0, lon0 = float(den["lat"]), float(den["lon"])
        for args, radius in ((["--radius", "40"], 40), (["--nearest", "5"], None)):
            with self.subTest(args=args):
                root = self.draw("--near", "KDEN", *args)
                x, y, width, height = plot_rect(root)
                heading = root.find(f".//{SVG}text[@id='heading']").text
                # Degrees from px as the points drawn give them: x and y
                # each linear in one of the two.
                points = points_of(root)
                placed = [(px, py, self.record(t)) for px, py, _, t in points]
                west_most, east_most = min(placed, key=lambda p: p[0]), max(placed, key=lambda p: p[0])
                top_most, foot_most = min(placed, key=lambda p: p[1]), max(placed, key=lambda p: p[1])
                lon_per_px = (float(east_most[2]["lon"]) - float(west_most[2]["lon"])) / (east_most[0] - west_most[0])
                lat_per_px = (float(foot_most[2]["lat"]) - float(top_most[2]["lat"])) / (foot_most[1] - top_most[1])
                to_lon = lambda px: float(west_most[2]["lon"]) + (px - west_most[0]) * lon_per_px
                to_lat = lambda py: float(top_most[2]["lat"]) + (py - top_most[1]) * lat_per_px
                far = max(nm_between(lat0, lon0, to_lat(py), to_lon(px)) for px, py, _, _ in points)
                if radius is None:
                    self.assertEqual(len(points), 5, heading)
                    radius = far
                self.assertLessEqual(far, radius + 0.05)
                ring = root.find(f".//{SVG}path[@id='ring']").get("d")
                numbers = [float(n) for n in ring.replace("M", " ").replace("L", " ").replace("Z", " ").split()]
                corners = list(zip(numbers[0::2], numbers[1::2]))
                self.assertGreater(len(corners), 36)
                for px, py in corners:  # the whole ring in the view, at the radius
                    self.assertTrue(x <= px <= x + width and y <= py <= y + height, (px, py))
                    self.assertAlmostEqual(nm_between(lat0, lon0, to_lat(py), to_lon(px)), radius, delta=0.1)
                cross = root.find(f".//{SVG}path[@id='centre']").get("d")
                cx, cy = (float(n) for n in cross[1:].split("h")[0].split())
                self.assertAlmostEqual(to_lat(cy), lat0, delta=0.01)
                self.assertAlmostEqual(to_lon(cx + 6), lon0, delta=0.01)


class NavtoolMap(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def test_box_draws_what_it_selects_at_projected_positions_with_labels(self):
        # The box is in decimal degrees, its edges included: 49.9 N is in
        # 40..50, 50.01 N is not.
        rows = ["SEA,V,116.8,\"SEATTLE,WA\",47.45,-122.31,0,,0",
                "EDGE,A,0,\"EDGE & <CO>,CO\",49.9,-100.5,0,,0",
                "LOW,N,200,\"LOW,CO\",40,-110.25,0,,0",
                "OUTN,A,0,\"NORTH,BC\",50.01,-120,0,,0",
                "OUTE,A,0,\"EAST,MN\",45,-99.5,0,,0"]
        load(self.folder, "M.DAT", rows)
        done = run(self.folder, "map", "M.DAT", "--box", "40,50,-125,-100", "-o", "m.svg")
        self.assertEqual(done.returncode, 0, done.stderr)
        root = parse(os.path.join(self.folder, "m.svg"))
        x, y, width, height = plot_rect(root)
        south, north, west, east = 40, 50, -125, -100
        self.assertAlmostEqual(width / height,
                               (east - west) * math.cos(math.radians((south + north) / 2)) / (north - south),
                               places=3)
        points = points_of(root)
        expected = {"SEA": (47.45, -122.31), "EDGE": (49.9, -100.5), "LOW": (40, -110.25)}
        self.assertEqual(sorted(p[3].split()[0] for p in points), sorted(expected))
        for px, py, _, title in points:
            lat, lon = expected[title.split()[0]]
            self.assertAlmostEqual(px, x + (lon - west) / (east - west) * width, delta=0.01)
            self.assertAlmostEqual(py, y + (north - lat) / (north - south) * height, delta=0.01)
        self.assertIn("EDGE A EDGE & <CO>,CO", [p[3] for p in points])
        self.assertEqual(sorted(texts(root, "labels")), ["EDGE", "LOW 200", "SEA 116.8"])
        heading = root.find(f".//{SVG}text[@id='heading']").text
        self.assertTrue(heading.startswith("M.DAT: 5 records, 3 drawn"), heading)

    def test_each_kind_has_its_symbol_and_the_legend_counts_as_stats_does(self):
        rows = ["A1,A,0,X,40,-100,0,,0", "V1,V,110,X,40.5,-100,0,,0", "VD1,VD,111,X,41,-100,0,,0",
                "VD2,VD,112,X,41.5,-100,0,,0", "VT1,VT,113,X,42,-100,0,,0", "N1,N,300,X,42.5,-100,0,,0",
                "D1,D,114,X,43,-100,0,,0", "T1,T,115,X,43.5,-100,0,,0", "W1,W,0,X,44,-100,0,,0",
                "X1,X,0,X,44.5,-100,0,,0"]
        load(self.folder, "M.DAT", rows)
        done = run(self.folder, "map", "M.DAT", "--no-outline", "-o", "m.svg")
        self.assertEqual(done.returncode, 0, done.stderr)
        root = parse(os.path.join(self.folder, "m.svg"))
        symbols = {p[3].split()[0]: p[2] for p in points_of(root)}
        self.assertEqual(symbols["VD1"], symbols["VD2"])
        self.assertEqual(len({symbols[i] for i in ("A1", "V1", "VD1", "VT1", "N1", "D1", "T1", "W1", "X1")}), 9)
        defined = {g.get("id") for g in root.find(f"{SVG}defs").findall(f"{SVG}g")}
        self.assertTrue(set(symbols.values()) <= defined)
        legend = texts(root, "legend")
        self.assertEqual(legend[:10], ["Kind", "Airport  1", "VOR  1", "VOR-DME  2", "VORTAC  1", "NDB  1",
                                       "DME  1", "TACAN  1", "Waypoint  1", "Other  1"])
        stats = json.loads(run(self.folder, "stats", "-f", "json", "M.DAT").stdout)[0]["facility_codes"]
        self.assertEqual(legend[10], "Facility code")
        self.assertEqual(legend[11:], [f"{code}  {n}" for code, n in sorted(stats.items())])
        self.assertIsNone(root.find(f".//{SVG}g[@id='outline']"))

    def test_the_halves_u_writes_of_a_station_are_drawn_as_it(self):
        # SEA's T and V halves, and a VOR of its own; --halves draws them apart.
        rows = ["SEA,T,116.8,\"SEATTLE,WA\",47.435,-122.31,19,E,354", "OLM,V,113.4,X,46.97,-122.9,19,E,0",
                "SEA,V,116.8,\"SEATTLE,WA\",47.435,-122.31,19,E,354"]
        load(self.folder, "M.DAT", rows)
        for extra, kinds, drawn in [([], ["VOR  1", "VORTAC  1"], 2),
                                    (["--halves"], ["VOR  2", "TACAN  1"], 3)]:
            done = run(self.folder, "map", "M.DAT", "--no-outline", "-o", "m.svg", *extra)
            self.assertEqual(done.returncode, 0, done.stderr)
            root = parse(os.path.join(self.folder, "m.svg"))
            self.assertEqual(len(points_of(root)), drawn, extra)
            legend = texts(root, "legend")
            self.assertEqual(legend[:legend.index("Facility code")], ["Kind", *kinds], extra)
            self.assertEqual(legend[legend.index("Facility code") + 1:], ["T  1", "V  2"], extra)
            heading = root.find(f".//{SVG}text[@id='heading']").text
            self.assertTrue(heading.startswith(f"M.DAT: 3 records, {drawn} drawn"), heading)

    def test_fitted_view_crosses_the_date_line_when_narrower_and_keeps_the_globe_for_the_world(self):
        load(self.folder, "A.DAT", ["W1,A,0,X,51,179.5,0,,0", "E1,A,0,X,52,-179.5,0,,0"])
        load(self.folder, "B.DAT", ["FAR,A,0,X,53,-170,0,,0"])
        with open(os.path.join(self.folder, "B.DAT"), "rb") as f:
            done = run(self.folder, "map", "A.DAT", "-", "-o", "-", stdin=f.read())
        self.assertEqual(done.returncode, 0, done.stderr)
        root = ET.fromstring(done.stdout)
        x, y, width, height = plot_rect(root)
        points = {p[3].split()[0]: p for p in points_of(root)}
        self.assertEqual(sorted(points), ["E1", "FAR", "W1"])
        for px, py, _, _ in points.values():
            self.assertTrue(x <= px <= x + width and y <= py <= y + height)
        # West to east across 180: W1, then E1, then FAR, a degree of
        # longitude the same width everywhere.
        w1, e1, far = points["W1"][0], points["E1"][0], points["FAR"][0]
        self.assertLess(w1, e1)
        self.assertAlmostEqual((far - e1) / (e1 - w1), 9.5, places=3)
        self.assertIn("A.DAT, stdin: 3 records, 3 drawn", root.find(f".//{SVG}text[@id='heading']").text)

        # All round the globe, the view across the date line would be no
        # narrower by a third: -180 to 180, the poles within the margin.
        load(self.folder, "W.DAT", ["P%d,A,0,X,%d,%s,0,,0" % (i, lat, lon) for i, (lat, lon) in
                                    enumerate([(-85, -179.9), (60, -100), (0, -20), (30, 60), (85, 140), (10, 179.3)])])
        done = run(self.folder, "map", "W.DAT", "-o", "w.svg")
        root = parse(os.path.join(self.folder, "w.svg"))
        x, y, width, height = plot_rect(root)
        self.assertAlmostEqual(width / height, 2, places=3)
        left = min(p[0] for p in points_of(root))
        self.assertAlmostEqual(left, x + 0.1 / 360 * width, delta=0.01)

    def test_degree_labels_never_overlap(self):
        # 11 px sans-serif: no character is wider than 0.6 em.
        load(self.folder, "M.DAT", ["P1,A,0,X,47.1,-122.45,0,,0", "P2,A,0,X,47.5,-122.05,0,,0"])
        for box in ("47,47.6,-122.5,-122", "47,47.6,-122.5,-119", "20,50,-130,-60", "-60,60,100,-100"):
            done = run(self.folder, "map", "M.DAT", "--box", box, "-o", "m.svg")
            self.assertEqual(done.returncode, 0, done.stderr)
            group = parse(os.path.join(self.folder, "m.svg")).find(f".//{SVG}g[@id='graticule-labels']")
            below = [(float(t.get("x")), len(t.text) * 11 * 0.6) for t in group if t.get("text-anchor") == "middle"]
            beside = [float(t.get("y")) for t in group if t.get("text-anchor") == "end"]
            self.assertGreaterEqual(len(below), 2, box)
            self.assertGreaterEqual(len(beside), 2, box)
            for (x1, w1), (x2, w2) in zip(below, below[1:]):
                self.assertGreater(x2 - w2 / 2, x1 + w1 / 2, (box, x1, x2))
            for y1, y2 in zip(beside, beside[1:]):
                self.assertGreater(abs(y2 - y1), 11, box)

    def test_outline_polygons_are_drawn_beneath_at_projected_corners(self):
        load(self.folder, "M.DAT", ["P1,A,0,X,10,20,0,,0", "P2,A,0,X,20,40,0,,0"])
        with open(os.path.join(self.folder, "o.geojson"), "w") as f:
            f.write('{"type":"FeatureCollection","features":[{"type":"Feature","properties":{},'
                    '"geometry":{"type":"Polygon","coordinates":[[[25,12],[35,12],[35,18],[25,12]]]}},'
                    '{"type":"Feature","properties":{},"geometry":{"type":"Polygon",'
                    '"coordinates":[[[100,60],[101,60],[101,61],[100,60]]]}}]}')
        done = run(self.folder, "map", "M.DAT", "--box", "10,20,20,40", "--outline", "o.geojson", "-o", "m.svg")
        self.assertEqual(done.returncode, 0, done.stderr)
        root = parse(os.path.join(self.folder, "m.svg"))
        x, y, width, height = plot_rect(root)
        paths = root.find(f".//{SVG}g[@id='outline']").findall(f"{SVG}path")
        self.assertEqual(len(paths), 1)  # the polygon far outside the view is left out
        numbers = [float(n) for n in paths[0].get("d").replace("M", " ").replace("L", " ").replace("Z", " ").split()]
        corners = [(25, 12), (35, 12), (35, 18), (25, 12)]
        for (lon, lat), (px, py) in zip(corners, zip(numbers[0::2], numbers[1::2])):
            self.assertAlmostEqual(px, x + (lon - 20) / 20 * width, delta=0.06)
            self.assertAlmostEqual(py, y + (20 - lat) / 10 * height, delta=0.06)
        # Beneath: the outline comes before the points in the document.
        ids = [g.get("id") for g in root.findall(f"{SVG}g")]
        self.assertLess(ids.index("outline"), ids.index("points"))

    def test_the_shipped_outline_is_drawn_unless_told_not_to(self):
        load(self.folder, "M.DAT", ["P1,A,0,X,10,20,0,,0", "P2,A,0,X,50,40,0,,0"])
        shipped = run(self.folder, "map", "M.DAT", "-o", "-")
        given = run(self.folder, "map", "M.DAT", "--outline", OUTLINE, "-o", "-")
        self.assertEqual(shipped.returncode, 0, shipped.stderr)
        self.assertEqual(shipped.stdout, given.stdout)
        self.assertGreater(len(ET.fromstring(shipped.stdout).find(f".//{SVG}g[@id='outline']")), 5)
        # A data folder without the outline is named, with the way out.
        empty = os.path.join(self.folder, "empty")
        os.mkdir(empty)
        done = subprocess.run([NAVTOOL, "map", "M.DAT", "-o", "m.svg"], cwd=self.folder, capture_output=True,
                              env=dict(os.environ, NAVTOOL_DATA=empty), text=True)
        self.assertEqual(done.returncode, 2)
        self.assertTrue(done.stderr.startswith("navtool: map: no outline.geojson in"), done.stderr)
        self.assertTrue(done.stderr.endswith("(--no-outline draws none)\n"), done.stderr)

    def test_rsvg_convert_renders_each_symbol_in_its_colour(self):
        rows = ["K%03d,%s,%s,X,%s,%s,0,,0" % (i, "AVN"[i % 3], ("0", "110", "300")[i % 3], 25 + i * 0.2,
                                              -120 + i * 0.5) for i in range(90)]
        load(self.folder, "M.DAT", rows)
        done = run(self.folder, "map", "M.DAT", "-o", "m.svg")
        self.assertEqual(done.returncode, 0, done.stderr)
        root = parse(os.path.join(self.folder, "m.svg"))
        self.assertIsNotNone(root.find(f".//{SVG}g[@id='labels']"))  # labels beside, never on a dot
        png = os.path.join(self.folder, "m.png")
        rendered = subprocess.run(["rsvg-convert", "-o", png, os.path.join(self.folder, "m.svg")],
                                  capture_output=True)
        self.assertEqual(rendered.returncode, 0, rendered.stderr)
        width, height, bpp, pixels = png_pixels(png)
        self.assertEqual((width, height), (int(root.get("width")), int(root.get("height"))))
        # Each symbol ends with the dot of its colour at its point.
        dots = {g.get("id"): g.findall(f"{SVG}circle")[-1].get("fill") for g in root.find(f"{SVG}defs").findall(f"{SVG}g")}
        points = points_of(root)
        self.assertEqual(len(points), 90)
        for px, py, symbol, title in points:
            fill = dots[symbol]
            r, g, b = pixels[int(py)][bpp * int(px):bpp * int(px) + 3]
            want = [int(fill[i:i + 2], 16) for i in (1, 3, 5)]
            self.assertTrue(all(abs(p - w) <= 40 for p, w in zip((r, g, b), want)),
                            f"{title}: {(r, g, b)} at ({px}, {py}), not {fill}")

    def test_the_format_is_the_one_the_name_ends_in_or_the_one_f_names(self):
        load(self.folder, "M.DAT", ["SEA,VT,116.8,\"SEATTLE,WA\",47.45,-122.31,0,,0",
                                    "PDX,VT,116.6,\"PORTLAND,OR\",45.58,-122.6,0,,0",
                                    "BF,N,362,\"BOEING,WA\",47.54,-122.3,0,,0"])
        svg = run(self.folder, "map", "M.DAT", "-o", "-").stdout
        root = ET.fromstring(svg)
        width, height = int(root.get("width")), int(root.get("height"))
        kinds = {"svg": lambda b: b.startswith(b"<?xml") and b"<svg" in b[:200],
                 "html": lambda b: b.startswith(b"<!DOCTYPE html>"),
                 "png": lambda b: b.startswith(b"\x89PNG\r\n\x1a\n"),
                 "pdf": lambda b: b.startswith(b"%PDF-1.") and b.rstrip().endswith(b"%%EOF")}
        cases = [("m.svg", [], "svg"), ("m.Svg", [], "svg"), ("m.html", [], "html"), ("m.HTML", [], "html"),
                 ("m.htm", [], "html"), ("m.png", [], "png"), ("m.PNG", [], "png"), ("m.pdf", [], "pdf"),
                 ("m.Pdf", [], "pdf"), ("m.out", ["-f", "png"], "png"), ("m.svg", ["-f", "pdf"], "pdf"),
                 ("-", [], "svg"), ("-", ["-f", "html"], "html"), ("-", ["-f", "png"], "png"),
                 ("-", ["-f", "pdf"], "pdf")]
        for name, more, kind in cases:
            with self.subTest(name=name, more=more):
                done = run(self.folder, "map", "M.DAT", "-o", name, *more)
                shown = "standard output" if name == "-" else name
                self.assertEqual((done.returncode, done.stderr),
                                 (0, f"navtool: 3 records drawn in {shown}\n".encode()))
                if name == "-":
                    data = done.stdout
                else:
                    with open(os.path.join(self.folder, name), "rb") as f:
                        data = f.read()
                    os.remove(os.path.join(self.folder, name))
                self.assertTrue(kinds[kind](data), data[:40])
                if kind == "png":
                    # The SVG's size; each point's dot in its kind's colour.
                    with open(os.path.join(self.folder, "got.png"), "wb") as f:
                        f.write(data)
                    w, h, bpp, pixels = png_pixels(os.path.join(self.folder, "got.png"))
                    self.assertEqual((w, h), (width, height))
                    dots = {g.get("id"): g.findall(f"{SVG}circle")[-1].get("fill")
                            for g in root.find(f"{SVG}defs").findall(f"{SVG}g")}
                    for px, py, symbol, title in points_of(root):
                        got = pixels[int(py)][bpp * int(px):bpp * int(px) + 3]
                        want = [int(dots[symbol][i:i + 2], 16) for i in (1, 3, 5)]
                        self.assertTrue(all(abs(g - w) <= 40 for g, w in zip(got, want)), (title, got))
                if kind == "pdf":
                    # One page of the SVG's size at 96 px to the inch, the
                    # title of the map its title.
                    self.assertEqual(len(re.findall(rb"/Type\s*/Page[^s]", data)), 1)
                    box = re.search(rb"/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]", data)
                    self.assertIsNotNone(box)
                    self.assertAlmostEqual(float(box.group(1)), width * 0.75, delta=0.5)
                    self.assertAlmostEqual(float(box.group(2)), height * 0.75, delta=0.5)
                    self.assertIn(b"/Title", data)
        # A name that ends in none is refused, with the list, and nothing
        # written; so is a format -f does not know.
        for name in ("m", "m.txt", "m.svg.bak", "m.jpeg", "svg"):
            with self.subTest(name=name):
                done = run(self.folder, "map", "M.DAT", "-o", name)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stderr.decode(), f"navtool: map: {name}: a map's name ends in .svg, .html, "
                                 ".htm, .png or .pdf (or -f names its format)\n")
                self.assertFalse(os.path.exists(os.path.join(self.folder, name)))
        done = run(self.folder, "map", "M.DAT", "-o", "m.gif", "-f", "gif")
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"gif", done.stderr)
        self.assertEqual(sorted(os.listdir(self.folder)), ["M.DAT", "M.DAT.csv", "got.png"])


if __name__ == "__main__":
    NAVTOOL, OUTLINE, EXAMPLES = (os.path.abspath(a) for a in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=2)
