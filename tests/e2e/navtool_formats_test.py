#!/usr/bin/env python3
"""navtool's KML, GPX, GeoJSON and GeoJSON text sequences read by the readers
their users have: GDAL's ogrinfo (every feature, its fields and its point)
and Python's XML parser (the KML styles each placemark names, the GPX
waypoints' children in the order the GPX 1.1 schema gives them).

Usage: navtool_formats_test.py NAVTOOL
"""
import csv
import io
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

NAVTOOL = None
HEADER = "ident,type,freq,name,lat,lon,var,var_dir,elev\n"
ROWS = [
    'SEA,VT,116.8,"SEATTLE,WA",47.4353611,-122.3096111,19,E,354',
    'KSEA,A,0,"SEATTLE,WA",47.449,-122.309306,15,E,433',
    'AA,N,365,"KENIE & <ND>,ND",47.00916667,-96.81516666,4,E,0',
    'NUD,T,113,"ADAK,AK",51.871309,-176.674121,3.4,E,379',
    'SYA,VT,109,"SHEMYA,AK",52.7182778,174.06208333,3,E,67',
    'WPT,W,0,"FIX,XX",-33.5,151.25,12.5,E,-10',
]
KML = "{http://www.opengis.net/kml/2.2}"
GPX = "{http://www.topografix.com/GPX/1/1}"


def ogr_features(path):
    """The features ogrinfo reads: a dict of fields, and the point as (lon, lat)."""
    done = subprocess.run(["ogrinfo", "-ro", "-al", "-q", path], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    features = []
    for block in done.stdout.split("OGRFeature(")[1:]:
        fields = dict(re.findall(r"^  (\w+) \([A-Za-z]+\) = (.*)$", block, re.M))
        lon, lat = re.search(r"POINT \((\S+) (\S+)\)", block).groups()
        features.append((fields, (float(lon), float(lat))))
    return features


class NavtoolFormats(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = cls.scratch.name
        with open(os.path.join(cls.folder, "in.csv"), "w") as f:
            f.write(HEADER + "".join(r + "\n" for r in ROWS))
        cls.run_tool("load", "in.csv", "IN.DAT")
        cls.rows = list(csv.DictReader(io.StringIO(HEADER + "\n".join(ROWS))))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    @classmethod
    def run_tool(cls, *args):
        done = subprocess.run([NAVTOOL, *args], cwd=cls.folder, capture_output=True)
        assert done.returncode == 0, done.stderr
        return done.stdout

    def dump(self, fmt, name, *filters):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(self.run_tool("dump", "-f", fmt, "IN.DAT", *filters))
        return path

    def assert_points(self, features):
        self.assertEqual(len(features), len(self.rows))
        for (fields, (lon, lat)), row in zip(features, self.rows):
            self.assertEqual((lon, lat), (float(row["lon"]), float(row["lat"])), row["ident"])

    def test_geojson_and_its_text_sequence_read_as_the_same_features(self):
        for fmt, name in (("geojson", "all.geojson"), ("geojsonseq", "all.geojsons")):
            features = ogr_features(self.dump(fmt, name))
            self.assert_points(features)
            for (fields, _), row in zip(features, self.rows):
                for key in ("ident", "type", "name", "var_dir"):
                    self.assertEqual(fields[key], row[key], (fmt, key))
                for key in ("freq", "lat", "lon", "var"):
                    self.assertEqual(float(fields[key]), float(row[key]), (fmt, key))

    def test_kml_placemarks_carry_the_fields_and_a_style_of_their_kind(self):
        path = self.dump("kml", "all.kml")
        features = ogr_features(path)
        self.assert_points(features)
        for (fields, _), row in zip(features, self.rows):
            for key in ("ident", "type", "freq", "lat", "lon", "var", "elev"):
                self.assertEqual(fields[key], row[key], key)
        root = ET.parse(path).getroot()
        styles = {s.get("id") for s in root.iter(KML + "Style")}
        placemarks = list(root.iter(KML + "Placemark"))
        self.assertEqual([p.find(KML + "name").text for p in placemarks], [r["ident"] for r in self.rows])
        kinds = [p.find(KML + "styleUrl").text for p in placemarks]
        self.assertEqual(kinds, ["#vortac", "#airport", "#ndb", "#tacan", "#vortac", "#waypoint"])
        self.assertTrue(all(k[1:] in styles for k in kinds))
        self.assertEqual(placemarks[2].find(KML + "description").text, "NDB 365 kHz, KENIE & <ND>,ND")

    def test_gpx_waypoints_have_name_description_symbol_and_elevation_in_metres(self):
        path = self.dump("gpx", "all.gpx")
        features = ogr_features(path)
        self.assert_points(features)
        for (fields, _), row in zip(features, self.rows):
            self.assertEqual(fields["name"], row["ident"])
            self.assertAlmostEqual(float(fields["ele"]), int(row["elev"]) * 0.3048, delta=0.05)
        self.assertEqual(features[0][0]["desc"], "VORTAC 116.8 MHz, SEATTLE,WA")
        self.assertEqual(features[1][0]["desc"], "Airport, SEATTLE,WA")
        self.assertEqual(features[1][0]["sym"], "Airport")
        order = ["ele", "time", "magvar", "geoidheight", "name", "cmt", "desc", "src", "link", "sym", "type"]
        for wpt in ET.parse(path).getroot().iter(GPX + "wpt"):
            tags = [child.tag[len(GPX):] for child in wpt]
            self.assertEqual(tags, sorted(tags, key=order.index))

    def test_near_columns_reach_every_format(self):
        for fmt, name in (("geojsonseq", "near.geojsons"), ("kml", "near.kml")):
            features = ogr_features(self.dump(fmt, name, "--near", "SEA", "--radius", "10"))
            self.assertEqual([f["ident"] for f, _ in features], ["SEA", "KSEA"])
            self.assertEqual(float(features[0][0]["distance_nm"]), 0)
            self.assertGreater(float(features[1][0]["distance_nm"]), 0.5)
        gpx = ET.parse(self.dump("gpx", "near.gpx", "--near", "SEA", "--nearest", "1")).getroot()
        desc = gpx.find(f"{GPX}wpt/{GPX}desc").text
        self.assertEqual(desc, "VORTAC 116.8 MHz, SEATTLE,WA; 0.0 nm, bearing 0.0 true, 341.0 magnetic to the point")


if __name__ == "__main__":
    NAVTOOL = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
