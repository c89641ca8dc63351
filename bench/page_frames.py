#!/usr/bin/env python3
"""The map page of a data file in headless Chromium: the time from asking
for the page to its first frame, and the time the page's script takes to
draw a frame (its canvas's data-frame-ms) at each zoom from the whole map
in about the centre of the address given (#0/LAT/LON), and while panning
at each, the median of ROUNDS frames. The aim is a
frame well under 50 ms at every zoom, the whole world's points in view
included; a figure never fails the run.

Usage: bench/page_frames.py MAP.html [#0/LAT/LON [ROUNDS]]
The browser is $CHROMIUM, else chromium on PATH; without one, nothing is
measured.
"""
import os
import statistics
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from navtool_page_test import Browser, remove_folder  # noqa: E402


def main():
    page = "file://" + os.path.abspath(sys.argv[1]) + (sys.argv[2] if len(sys.argv) > 2 else "")
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    profile = tempfile.mkdtemp()
    try:
        browser = Browser(profile)
    except unittest.SkipTest:
        print("page frames: no chromium, not measured")
        return
    try:
        started = time.monotonic()
        browser.call("Page.navigate", {"url": page}, session=True)
        browser.wait_for("Page.loadEventFired")
        while browser.value("document.getElementById('dots').dataset.drawn === undefined"):
            time.sleep(0.005)
        loaded = (time.monotonic() - started) * 1000
        points = int(browser.value("document.getElementById('dots').dataset.drawn"))
        first = float(browser.value("document.getElementById('dots').dataset.frameMs"))
        print(f"page of {points} points: {loaded:.0f} ms from the request to the first frame "
              f"({first:.1f} ms of it drawing)")
        frame = "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() =>" \
                " done(Number(document.getElementById('dots').dataset.frameMs)))))"
        for zoom in range(0, 8):
            zooms, pans = [], []
            for _ in range(rounds):
                # Out and in again: a frame at this zoom from the one before.
                browser.value("document.getElementById('zoom-out').click()")
                browser.value(frame)
                browser.value("document.getElementById('zoom-in').click()")
                zooms.append(browser.value(frame))
                for key in ("ArrowRight", "ArrowLeft"):
                    for kind in ("keyDown", "keyUp"):
                        browser.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": key},
                                     session=True)
                    pans.append(browser.value(frame))
            labels = browser.value("document.getElementById('dots').placedLabels.length")
            print(f"zoom {zoom}: {statistics.median(zooms):6.1f} ms a zoom frame, "
                  f"{statistics.median(pans):6.1f} ms a pan frame, {labels} labels")
            browser.value("document.getElementById('zoom-in').click()")
            browser.value(frame)
    finally:
        browser.close()
        remove_folder(profile)


if __name__ == "__main__":
    main()
