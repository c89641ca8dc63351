#!/usr/bin/env python3
"""navtool map seen from outside: the SVG read back with an XML parser, its
points where the projection puts them (an equirectangular plot rectangle, a
degree of longitude cos(middle latitude) times a degree of latitude), the
box E takes, the date line, outlines, and the picture rendered by
rsvg-convert with each point's colour at its place.

Usage: navtool_map_test.py NAVTOOL OUTLINE.geojson
"""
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


def circles(root):
    group = root.find(f".//{SVG}g[@id='points']")
    return [(float(c.get("cx")), float(c.get("cy")), c.get("fill"), c.find(f"{SVG}title").text)
            for c in group.findall(f"{SVG}circle")]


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

    def test_box_draws_what_it_selects_at_projected_positions(self):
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
        points = circles(root)
        expected = {"SEA": (47.45, -122.31), "EDGE": (49.9, -100.5), "LOW": (40, -110.25)}
        self.assertEqual(sorted(p[3].split()[0] for p in points), sorted(expected))
        for cx, cy, fill, title in points:
            lat, lon = expected[title.split()[0]]
            self.assertAlmostEqual(cx, x + (lon - west) / (east - west) * width, delta=0.01)
            self.assertAlmostEqual(cy, y + (north - lat) / (north - south) * height, delta=0.01)
        self.assertIn("EDGE A EDGE & <CO>,CO", [p[3] for p in points])
        # Colours by facility code, one each, and a legend line per code.
        fills = {p[3].split()[1]: p[2] for p in points}
        self.assertEqual(len(set(fills.values())), 3)
        legend = [t.text for t in root.find(f".//{SVG}g[@id='legend']").findall(f"{SVG}text")]
        self.assertEqual(legend, ["Facility code", "A  1", "N  1", "V  1"])
        labels = [t.text for t in root.find(f".//{SVG}g[@id='labels']").findall(f"{SVG}text")]
        self.assertEqual(sorted(labels), sorted(expected))
        heading = root.find(f".//{SVG}text[@id='heading']").text
        self.assertTrue(heading.startswith("M.DAT: 5 records, 3 drawn"), heading)

    def test_fitted_view_holds_every_point_and_crosses_the_date_line_when_narrower(self):
        load(self.folder, "A.DAT", ["W1,A,0,X,51,179.5,0,,0", "E1,A,0,X,52,-179.5,0,,0"])
        load(self.folder, "B.DAT", ["FAR,A,0,X,53,-170,0,,0"])
        with open(os.path.join(self.folder, "B.DAT"), "rb") as f:
            done = run(self.folder, "map", "A.DAT", "-", "-o", "-", stdin=f.read())
        self.assertEqual(done.returncode, 0, done.stderr)
        root = ET.fromstring(done.stdout)
        x, y, width, height = plot_rect(root)
        points = {p[3].split()[0]: p for p in circles(root)}
        self.assertEqual(sorted(points), ["E1", "FAR", "W1"])
        for cx, cy, _, _ in points.values():
            self.assertTrue(x <= cx <= x + width and y <= cy <= y + height)
        # West to east across 180: W1, then E1, then FAR, a degree of
        # longitude the same width everywhere.
        w1, e1, far = points["W1"][0], points["E1"][0], points["FAR"][0]
        self.assertLess(w1, e1)
        self.assertAlmostEqual((far - e1) / (e1 - w1), 9.5, places=3)
        self.assertIn("A.DAT, stdin: 3 records, 3 drawn", root.find(f".//{SVG}text[@id='heading']").text)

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

    def test_rsvg_convert_renders_each_point_in_its_colour(self):
        rows = ["K%03d,%s,%s,X,%s,%s,0,,0" % (i, "AVN"[i % 3], ("0", "110", "300")[i % 3], 25 + i * 0.2,
                                              -120 + i * 0.5) for i in range(90)]
        load(self.folder, "M.DAT", rows)
        done = run(self.folder, "map", "M.DAT", "--outline", OUTLINE, "-o", "m.svg")
        self.assertEqual(done.returncode, 0, done.stderr)
        root = parse(os.path.join(self.folder, "m.svg"))
        self.assertIsNone(root.find(f".//{SVG}g[@id='labels']"))  # 90 idents are too many to read
        self.assertGreater(len(root.find(f".//{SVG}g[@id='outline']").findall(f"{SVG}path")), 5)
        png = os.path.join(self.folder, "m.png")
        rendered = subprocess.run(["rsvg-convert", "-o", png, os.path.join(self.folder, "m.svg")],
                                  capture_output=True)
        self.assertEqual(rendered.returncode, 0, rendered.stderr)
        width, height, bpp, pixels = png_pixels(png)
        self.assertEqual((width, height), (int(root.get("width")), int(root.get("height"))))
        points = circles(root)
        self.assertEqual(len(points), 90)
        for cx, cy, fill, title in points:
            r, g, b = pixels[int(cy)][bpp * int(cx):bpp * int(cx) + 3]
            want = [int(fill[i:i + 2], 16) for i in (1, 3, 5)]
            self.assertTrue(all(abs(p - w) <= 40 for p, w in zip((r, g, b), want)),
                            f"{title}: {(r, g, b)} at ({cx}, {cy}), not {fill}")


if __name__ == "__main__":
    NAVTOOL, OUTLINE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
