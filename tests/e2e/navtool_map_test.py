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
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

NAVTOOL = OUTLINE = None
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
                "D1,D,114,X,43,-100,0,,0", "T1,T,115,X,43.5,-100,0,,0", "W1,W,0,X,44,-100,0,,0"]
        load(self.folder, "M.DAT", rows)
        done = run(self.folder, "map", "M.DAT", "--no-outline", "-o", "m.svg")
        self.assertEqual(done.returncode, 0, done.stderr)
        root = parse(os.path.join(self.folder, "m.svg"))
        symbols = {p[3].split()[0]: p[2] for p in points_of(root)}
        self.assertEqual(symbols["VD1"], symbols["VD2"])
        self.assertEqual(len({symbols[i] for i in ("A1", "V1", "VD1", "VT1", "N1", "D1", "T1", "W1")}), 8)
        defined = {g.get("id") for g in root.find(f"{SVG}defs").findall(f"{SVG}g")}
        self.assertTrue(set(symbols.values()) <= defined)
        legend = texts(root, "legend")
        self.assertEqual(legend[:9], ["Kind", "Airport  1", "VOR  1", "VOR-DME  2", "VORTAC  1", "NDB  1",
                                      "DME  1", "TACAN  1", "Other  1"])
        stats = json.loads(run(self.folder, "stats", "-f", "json", "M.DAT").stdout)[0]["facility_codes"]
        self.assertEqual(legend[9], "Facility code")
        self.assertEqual(legend[10:], [f"{code}  {n}" for code, n in sorted(stats.items())])
        self.assertIsNone(root.find(f".//{SVG}g[@id='outline']"))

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
        self.assertIsNone(root.find(f".//{SVG}g[@id='labels']"))  # 90 idents are too many to read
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


if __name__ == "__main__":
    NAVTOOL, OUTLINE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
