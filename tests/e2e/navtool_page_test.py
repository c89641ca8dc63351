#!/usr/bin/env python3
"""navtool map -o MAP.html seen in a real browser: headless Chromium driven
over the DevTools protocol through a pipe (no driver to install). The page
of the sample master file loads without a console error and without a
request for anything but itself (its symbols are data: images made in the
page); it draws one point per record, where the SVG map of the same
records has them; a search for SEA centres the map on Seattle's VORTAC,
drawn there, and shows its fields; a click on a point shows its frequency;
a kind's box hides that kind; the wheel zooms and a drag pans. An address
#ZOOM/LAT/LON opens that view, and + and the arrow keys move the view and
the address; zoomed in, labels are drawn clear of each other and of the
symbols, degree labels stand at their lines, the scale bar measures
nautical miles, and the pointer over a point shows its record. The page of
a box draws the points on its edges whole; that of --near its ring.

Usage: navtool_page_test.py NAVTOOL EXAMPLES_DIR
The browser is $CHROMIUM, else chromium on PATH.
"""
import csv
import fcntl
import json
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

NAVTOOL = EXAMPLES = None
SVG = "{http://www.w3.org/2000/svg}"


def group_ended(group, seconds):
    """Whether every process of the group has ended (a zombie has) within
    the seconds given."""
    deadline = time.monotonic() + seconds
    while True:
        alive = False
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue  # ended while looked at
            if int(fields[2]) == group and fields[0] != "Z":
                alive = True
                break
        if not alive:
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)


def remove_folder(path):
    """Removes a folder tree, tried again while a file still appears in it
    (a process of another program ending); what is left after that stays."""
    for _ in range(20):
        try:
            shutil.rmtree(path)
            return
        except FileNotFoundError:
            return
        except OSError:
            time.sleep(0.1)
    shutil.rmtree(path, ignore_errors=True)


class Browser:
    """One headless Chromium and one page, spoken to over --remote-debugging-pipe:
    JSON messages ended by a NUL byte, commands on the browser's fd 3 and
    answers and events on its fd 4."""

    def __init__(self, profile):
        binary = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
        if binary is None:
            raise unittest.SkipTest("no chromium")
        to_browser, self.commands = os.pipe()
        self.answers, from_browser = os.pipe()
        # The browser's ends go to fds 3 and 4 in the child; moved above 9
        # first, so that neither is overwritten by the other's move.
        ends = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser, from_browser)]
        os.close(to_browser)
        os.close(from_browser)
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--remote-debugging-pipe", "--user-data-dir=" + profile, "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium will not start as root without it

        def pipes_at_3_and_4():
            os.dup2(ends[0], 3)
            os.dup2(ends[1], 4)

        # In a process group of its own, so that its helpers (renderer, crash
        # handler), which outlive it for a moment, are waited for together.
        self.process = subprocess.Popen([binary, *flags], pass_fds=(3, 4, *ends), preexec_fn=pipes_at_3_and_4,
                                        start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for fd in ends:
            os.close(fd)
        self.next_id, self.buffer, self.events = 0, b"", []
        try:
            target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
            self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
            for domain in ("Runtime", "Log", "Network", "Page"):
                self.call(domain + ".enable", session=True)
            self.call("Emulation.setDeviceMetricsOverride",
                      {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}, session=True)
        except BaseException:
            self.close()
            raise

    def close(self):
        """Closed as a user would, then every process of its group waited
        for (killed if one lingers): until the last has ended, one of them
        may still write in the profile."""
        try:
            self.call("Browser.close")
            self.process.wait(timeout=10)
        except (RuntimeError, OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        if not group_ended(self.process.pid, seconds=10):
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            group_ended(self.process.pid, seconds=5)
        os.close(self.commands)
        os.close(self.answers)

    def message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.answers, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(text)

    def call(self, method, params=None, session=False):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            request["sessionId"] = self.session
        os.write(self.commands, json.dumps(request).encode() + b"\0")
        while True:
            answer = self.message()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def wait_for(self, method, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(i)
            self.events.append(self.message())
        raise RuntimeError("no " + method)

    def value(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, session=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def mouse(self, kind, x, y, **more):
        self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, **more}, session=True)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.mouse(kind, x, y, button="left", buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def troubles(self):
        """Console errors, uncaught exceptions and error log entries so far."""
        found = []
        for event in self.events:
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") == "error":
                found.append(str(params.get("args")))
            elif method == "Runtime.exceptionThrown":
                found.append(str(params.get("exceptionDetails")))
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                found.append(params["entry"].get("text"))
        return found

    def requests(self):
        return [e["params"]["request"]["url"] for e in self.events if e.get("method") == "Network.requestWillBeSent"]


class NavtoolPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        folder = tempfile.mkdtemp()
        cls.addClassCleanup(remove_folder, folder)
        data = os.path.join(folder, "MASTER.DAT")
        for args in (["load", os.path.join(EXAMPLES, "master.csv"), data],
                     ["map", data, "-o", os.path.join(folder, "map.html")],
                     ["map", data, "-o", os.path.join(folder, "map.svg")]):
            done = subprocess.run([NAVTOOL, *args], capture_output=True, text=True)
            assert done.returncode == 0, done.stderr
        with open(os.path.join(EXAMPLES, "master.csv"), newline="") as f:
            cls.rows = list(csv.DictReader(f))
        cls.html = os.path.join(folder, "map.html")
        cls.svg = ET.parse(os.path.join(folder, "map.svg")).getroot()
        cls.browser = Browser(os.path.join(folder, "profile"))
        cls.addClassCleanup(cls.browser.close)
        page = "file://" + cls.html
        cls.browser.call("Page.navigate", {"url": page}, session=True)
        cls.browser.wait_for("Page.loadEventFired")
        cls.page = page
        for _ in range(200):  # the symbols are images, decoded after the load
            if cls.browser.value("document.getElementById('dots').dataset.drawn !== undefined"):
                break
            time.sleep(0.05)

    def screen_place_of(self, index):
        """Where the page draws point index, in the page's CSS px."""
        return self.browser.value(
            f"(() => {{ const p = JSON.parse(document.getElementById('points').textContent)[{index}];"
            " const m = document.querySelector('#map > svg').getScreenCTM();"
            " return [m.a * p[0] + m.e, m.d * p[1] + m.f]; })()")

    def drawn(self):
        self.browser.value("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")
        return int(self.browser.value("document.getElementById('dots').dataset.drawn"))

    def ink_at(self, x, y):
        """The alpha of the canvas at a place of the page."""
        return self.browser.value(
            f"(() => {{ const c = document.getElementById('dots'), r = c.getBoundingClientRect();"
            f" const k = c.width / r.width;"
            f" return c.getContext('2d').getImageData(Math.round(({x} - r.left) * k), Math.round(({y} - r.top) * k), 1, 1).data[3]; }})()")

    def test_1_loads_alone_without_errors_and_draws_every_record_where_the_svg_has_it(self):
        b = self.browser
        self.assertEqual(b.troubles(), [])
        self.assertEqual([url for url in b.requests() if url != self.page and not url.startswith("data:")], [])
        self.assertEqual(self.drawn(), len(self.rows))
        self.assertEqual(b.value("JSON.parse(document.getElementById('records').textContent).length"), len(self.rows))
        in_page = b.value("JSON.parse(document.getElementById('points').textContent)")
        in_svg = [(float(u.get("x")), float(u.get("y")), u.get("href"))
                  for u in self.svg.find(f".//{SVG}g[@id='points']")]
        self.assertEqual([(x, y, "#kind-" + kind) for x, y, kind, _ in in_page], in_svg)
        # The symbols of the page are those of the SVG map.
        symbols = {}
        for g in self.svg.find(f"{SVG}defs").findall(f"{SVG}g"):
            g.tail = None
            symbols[g.get("id")] = ET.tostring(g)
        in_page = b.value("Object.fromEntries(Array.from(document.querySelectorAll('#map defs > g'))"
                          ".map((g) => [g.id, g.outerHTML]))")
        self.assertEqual(sorted(in_page), sorted(symbols))
        for name, markup in in_page.items():
            wrapped = ET.fromstring('<svg xmlns="http://www.w3.org/2000/svg">' + markup + "</svg>")
            self.assertEqual(ET.tostring(wrapped[0]), symbols[name], name)

    def test_2_search_for_sea_centres_on_seattle_and_a_click_shows_the_frequency(self):
        b = self.browser
        sea = next(i for i, r in enumerate(self.rows) if r["ident"] == "SEA")
        b.value("document.getElementById('query').focus()")
        b.call("Input.insertText", {"text": "SEA"}, session=True)
        for kind in ("keyDown", "keyUp"):
            b.call("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                              "windowsVirtualKeyCode": 13, "text": "\r"}, session=True)
        box = b.value("document.querySelector('#map > svg').getAttribute('viewBox')").split()
        x, y, width, height = map(float, box)
        point = b.value(f"JSON.parse(document.getElementById('points').textContent)[{sea}]")
        self.assertAlmostEqual(x + width / 2, point[0], delta=0.01)
        self.assertAlmostEqual(y + height / 2, point[1], delta=0.01)
        self.assertLess(width, float(self.svg.find(f".//{SVG}rect[@id='plot']").get("width")))
        self.drawn()
        self.assertGreater(self.ink_at(*self.screen_place_of(sea)), 0)
        record = b.value("document.getElementById('record').textContent")
        self.assertIn("SEATTLE,WA", record)

        b.value("document.getElementById('record').replaceChildren()")
        other = next(i for i, r in enumerate(self.rows) if r["ident"] == "PAE" and r["type"].startswith("V"))
        b.click(*self.screen_place_of(other))
        record = b.value("document.getElementById('record').textContent")
        self.assertIn(self.rows[other]["freq"] + " MHz", record)
        self.assertIn("PAINE", record)
        self.assertEqual(b.troubles(), [])

    def test_3_a_kinds_box_hides_it_and_the_wheel_and_a_drag_move_the_view(self):
        b = self.browser
        ndbs = sum(1 for r in self.rows if r["type"] == "N")
        b.value("document.querySelector('#kinds input[data-kind=ndb]').click()")
        self.assertEqual(self.drawn(), len(self.rows) - ndbs)
        b.value("document.querySelector('#kinds input[data-kind=ndb]').click()")
        self.assertEqual(self.drawn(), len(self.rows))

        view = lambda: [float(v) for v in b.value("document.querySelector('#map > svg').getAttribute('viewBox')").split()]
        b.value("document.getElementById('zoom-all').click()")
        start = view()
        b.mouse("mouseWheel", 500, 400, deltaX=0, deltaY=-100)
        zoomed = view()
        self.assertAlmostEqual(zoomed[2], start[2] / 1.25, delta=0.01)
        b.mouse("mousePressed", 500, 400, button="left", buttons=1, clickCount=1)
        b.mouse("mouseMoved", 600, 450, button="left", buttons=1)
        b.mouse("mouseReleased", 600, 450, button="left", buttons=0, clickCount=1)
        panned = view()
        self.assertLess(panned[0], zoomed[0])
        self.assertLess(panned[1], zoomed[1])
        self.assertEqual(panned[2:], zoomed[2:])
        self.assertEqual(b.troubles(), [])

    def press(self, key, code, virtual_key):
        for kind in ("keyDown", "keyUp"):
            self.browser.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                         "windowsVirtualKeyCode": virtual_key}, session=True)

    def open(self, url):
        """Loads url afresh and waits for its first frame."""
        b = self.browser
        b.call("Page.navigate", {"url": "about:blank"}, session=True)
        b.wait_for("Page.loadEventFired")
        b.call("Page.navigate", {"url": url}, session=True)
        b.wait_for("Page.loadEventFired")
        for _ in range(200):
            if b.value("document.getElementById('dots').dataset.drawn !== undefined"):
                return
            time.sleep(0.05)

    def address(self, unlike=None):
        """The address's view once it is written (and differs from unlike)."""
        for _ in range(100):
            hash = self.browser.value("location.hash")
            if hash and hash != unlike:
                zoom, lat, lon = (float(v) for v in hash[1:].split("/"))
                return hash, zoom, lat, lon
            time.sleep(0.05)
        self.fail("the address was not written: " + repr(hash))

    def view(self):
        """The view box and the plot's degrees: (x, y, width, height), (south, north, west, east)."""
        b = self.browser
        box = [float(v) for v in b.value("document.querySelector('#map > svg').getAttribute('viewBox')").split()]
        return box, [float(v) for v in b.value("document.querySelector('#map > svg').dataset.view").split()]

    def centre(self):
        """Latitude and longitude of the middle of the view, by the SVG map's plot rectangle."""
        (x, y, width, height), (south, north, west, east) = self.view()
        px, py, pw, ph = (float(self.svg.find(f".//{SVG}rect[@id='plot']").get(k)) for k in ("x", "y", "width", "height"))
        lon = west + (x + width / 2 - px) / pw * (east - west)
        return north - (y + height / 2 - py) / ph * (north - south), lon - 360 if lon > 180 else lon

    def test_4_an_address_opens_its_view_and_the_keys_move_it(self):
        b = self.browser
        self.open(self.page + "#0/40/-100")
        whole = self.view()[0][2]
        self.open(self.page + "#5/47.45/-122.31")
        self.assertAlmostEqual(self.view()[0][2], whole / 32, delta=whole * 1e-6)
        lat, lon = self.centre()
        self.assertAlmostEqual(lat, 47.45, delta=0.001)
        self.assertAlmostEqual(lon, -122.31, delta=0.001)
        hash, zoom, lat, lon = self.address()
        self.assertEqual((zoom, lat, lon), (5, 47.45, -122.31), hash)

        b.value("document.querySelector('#map > svg').focus()")
        self.press("+", "Equal", 187)
        hash, zoom, lat, lon = self.address(unlike=hash)
        self.assertEqual(zoom, 6)
        self.assertAlmostEqual(self.view()[0][2], whole / 64, delta=whole * 1e-6)
        self.assertAlmostEqual(lat, 47.45, delta=0.01)
        self.assertAlmostEqual(lon, -122.31, delta=0.01)
        self.press("ArrowRight", "ArrowRight", 39)
        hash, zoom, lat, east = self.address(unlike=hash)
        self.assertEqual(zoom, 6)
        self.assertGreater(east, lon + 0.05)
        self.assertAlmostEqual(lat, 47.45, delta=0.01)
        self.press("ArrowUp", "ArrowUp", 38)
        hash, zoom, north, _ = self.address(unlike=hash)
        self.assertGreater(north, lat + 0.02)
        self.press("-", "Minus", 189)
        hash, zoom, _, _ = self.address(unlike=hash)
        self.assertEqual(zoom, 5)
        # An address typed in moves the view too.
        b.value("location.hash = '#3/39.86/-104.67'")
        self.drawn()
        lat, lon = self.centre()
        self.assertAlmostEqual(lat, 39.86, delta=0.001)
        self.assertAlmostEqual(lon, -104.67, delta=0.001)
        self.assertEqual(b.troubles(), [])

    def test_5_zoomed_in_labels_keep_clear_and_the_graticule_and_scale_are_true(self):
        b = self.browser
        self.open(self.page + "#5/47.45/-122.31")
        self.drawn()
        size = float(b.value("document.getElementById('dots').dataset.symbolSize"))
        words = b.value("document.querySelector('#map > svg').dataset.reach").split()
        reach = {kind: float(r) * size for kind, r in zip(words[0::2], words[1::2])}
        width, height = b.value("[document.getElementById('dots').clientWidth, document.getElementById('dots').clientHeight]")
        symbols = b.value("(() => { const m = document.querySelector('#map > svg').getScreenCTM(),"
                          " r = document.getElementById('dots').getBoundingClientRect();"
                          " return JSON.parse(document.getElementById('points').textContent)"
                          ".map((p) => [m.a * p[0] + m.e - r.left, m.d * p[1] + m.f - r.top, p[2]]); })()")
        symbols = [(x, y, reach[kind]) for x, y, kind in symbols if -20 < x < width + 20 and -20 < y < height + 20]
        labels = b.value("document.getElementById('dots').placedLabels")
        texts = [label["text"] for label in labels]
        self.assertIn("SEA 116.8", texts)
        self.assertIn("PAE 110.6", texts)
        boxes = [(l["box"]["left"], l["box"]["top"], l["box"]["right"], l["box"]["bottom"]) for l in labels]
        for i, (left, top, right, bottom) in enumerate(boxes):
            self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height, texts[i])
            for other in boxes[i + 1:]:
                self.assertTrue(right <= other[0] or other[2] <= left or bottom <= other[1] or other[3] <= top,
                                (texts[i], other))
            for x, y, r in symbols:
                dx, dy = x - min(max(x, left), right), y - min(max(y, top), bottom)
                self.assertGreaterEqual(dx * dx + dy * dy, r * r, (texts[i], x, y))
        self.assertIn("EAT 111.0", texts)  # the frequency with its decimal, as the SVG map writes it
        self.assertEqual(len(set(texts)), len(texts))
        # Each degree label at its line: the latitudes at the left, the
        # longitudes at the foot, as the view maps them.
        (x, y, w, h), (south, north, west, east) = self.view()
        px, py, pw, ph = (float(self.svg.find(f".//{SVG}rect[@id='plot']").get(k)) for k in ("x", "y", "width", "height"))
        scale = b.value("document.querySelector('#map > svg').getScreenCTM().a")
        origin = b.value("(() => { const m = document.querySelector('#map > svg').getScreenCTM(),"
                         " r = document.getElementById('dots').getBoundingClientRect(); return [m.e - r.left, m.f - r.top]; })()")
        degree_labels = b.value("document.getElementById('dots').degreeLabels")
        lats = [l for l in degree_labels if l["text"][-1] in "NS"]
        lons = [l for l in degree_labels if l["text"][-1] in "EW"]
        self.assertGreaterEqual(len(lats), 2)
        self.assertGreaterEqual(len(lons), 2)
        for label in lats:
            value = float(label["text"][:-2]) * (1 if label["text"][-1] == "N" else -1)
            line_y = (label["y"] + 3 - origin[1]) / scale
            self.assertAlmostEqual(north - (line_y - py) / ph * (north - south), value, delta=0.01, msg=label["text"])
        for label in lons:
            value = float(label["text"][:-2]) * (1 if label["text"][-1] == "E" else -1)
            middle = (label["x"] + (label["box"]["right"] - label["box"]["left"] - 4) / 2 - origin[0]) / scale
            lon = (west + (middle - px) / pw * (east - west) + 180) % 360 - 180
            self.assertAlmostEqual(lon, value, delta=0.01, msg=label["text"])
        # The scale bar: a round number of nautical miles (minutes of
        # latitude) at the map's scale.
        bar = b.value("document.getElementById('dots').scaleBar")
        px_per_nm = scale * ph / (north - south) / 60
        self.assertAlmostEqual(bar["length"], bar["nm"] * px_per_nm, delta=0.01)
        self.assertIn(float(bar["nm"]) / 10 ** math.floor(math.log10(bar["nm"])), (1, 2, 5))
        self.assertTrue(48 < bar["length"] <= 120, bar)
        # The pointer over SEA shows its record.
        sea = next(i for i, r in enumerate(self.rows) if r["ident"] == "SEA")
        b.mouse("mouseMoved", *self.screen_place_of(sea))
        tip = b.value("(() => { const t = document.getElementById('tip'); return t.hidden ? null : t.textContent; })()")
        self.assertIsNotNone(tip)
        for part in ("SEA", "VORTAC", "116.8 MHz", "SEATTLE,WA"):
            self.assertIn(part, tip)
        b.mouse("mouseMoved", 5, 5)
        self.assertTrue(b.value("document.getElementById('tip').hidden"))
        self.assertEqual(b.troubles(), [])

    def test_6_a_box_draws_the_points_on_its_edges_whole_and_near_its_ring(self):
        b = self.browser
        folder = os.path.dirname(self.html)
        with open(os.path.join(folder, "edges.csv"), "w") as f:
            f.write("ident,type,freq,name,lat,lon,var,var_dir,elev\n")
            for i, (lat, lon) in enumerate([(40, -110), (40, -100), (50, -110), (50, -100), (45, -110), (50, -105)]):
                f.write(f"E{i},VD,110,X,{lat},{lon},0,,0\n")
        for args in (["load", os.path.join(folder, "edges.csv"), os.path.join(folder, "EDGES.DAT")],
                     ["map", os.path.join(folder, "EDGES.DAT"), "--box", "40,50,-110,-100", "-o",
                      os.path.join(folder, "edges.html")],
                     ["map", os.path.join(folder, "EDGES.DAT"), "--near", "E4", "--radius", "300", "-o",
                      os.path.join(folder, "near.html")]):
            done = subprocess.run([NAVTOOL, *args], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
        self.open("file://" + os.path.join(folder, "edges.html"))
        self.assertEqual(self.drawn(), 6)
        size = float(b.value("document.getElementById('dots').dataset.symbolSize"))
        width, height = b.value("[document.getElementById('dots').clientWidth, document.getElementById('dots').clientHeight]")
        top = b.value("document.getElementById('dots').getBoundingClientRect().top")
        reach = 8.2 * size  # a VOR-DME's square, corner to corner
        for i in range(6):
            x, y = self.screen_place_of(i)
            self.assertTrue(reach <= x <= width - reach and reach <= y - top <= height - reach, (i, x, y))
            self.assertGreater(self.ink_at(x, y), 0)
        self.open("file://" + os.path.join(folder, "near.html"))
        ring = b.value("(() => { const r = document.getElementById('ring').getBoundingClientRect(); return [r.width, r.height]; })()")
        self.assertGreater(min(ring), 100)
        self.assertEqual(b.troubles(), [])


if __name__ == "__main__":
    NAVTOOL, EXAMPLES = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
