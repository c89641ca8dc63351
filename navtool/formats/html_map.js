// The map page's behaviour. The view is the view box of the plot: dragging
// and the arrow keys pan it, the wheel, the buttons and + and - zoom it,
// and the address holds it as #ZOOM/LAT/LON (zoom 0 the whole file, each
// step twice the scale; the centre in degrees), so that a page opened with
// such an address shows that view. Each frame draws on the canvas over the
// plot: the graticule for the part shown with its degree labels, the
// points (each an image of its kind's SVG symbol, made once from the
// symbols in the page, a little larger as the map zooms in), the labels
// that fit clear of each other and of every symbol (tried in eight places
// round the point, as the SVG map places them; a grid of screen cells
// finds what a place would cover), and a scale bar in nautical miles.
// The pointer shows a tooltip of the record under it; a click shows its
// fields. The kinds are shown or hidden by the legend's boxes; the search
// finds idents and names. Records and points come from the JSON of the
// page, in one order.
// After each frame the canvas says what it drew: data-drawn how many
// points are shown, data-symbol-size their size as a share of the full
// one, and its properties placedLabels and degreeLabels the labels drawn
// (text, x and baseline y, box) and scaleBar the bar (nm, length in px),
// data-frame-ms how long the frame took to draw.
"use strict";
(function () {
  const svg = document.querySelector("#map > svg");
  const canvas = document.getElementById("dots");
  const tip = document.getElementById("tip");
  const records = JSON.parse(document.getElementById("records").textContent);
  // [x, y, kind, frequency as labelled]
  const points = JSON.parse(document.getElementById("points").textContent);
  const picked = document.getElementById("picked");
  const given = svg.viewBox.baseVal;
  const plot = { x: given.x, y: given.y, width: given.width, height: given.height };
  const [south, north, west, east] = svg.dataset.view.split(" ").map(Number);
  const symbolScale = Number(svg.dataset.symbolScale);
  const reachOf = {};  // px a kind's symbol reaches at its full size
  const reachWords = svg.dataset.reach.split(" ");
  for (let i = 0; i + 1 < reachWords.length; i += 2) reachOf[reachWords[i]] = Number(reachWords[i + 1]);
  const reaches = Float64Array.from(points, (p) => reachOf[p[2]]);
  // The whole file, with room round the plot for the symbols at its edges.
  const margin = 12;
  const home = { x: plot.x - margin, y: plot.y - margin, width: plot.width + 2 * margin,
                 height: plot.height + 2 * margin };
  let box = Object.assign({}, home);
  const maxZoom = Math.log2(2000), minZoom = -1;
  const hidden = new Set();
  const kindLabels = {
    airport: "Airport", vor: "VOR", "vor-dme": "VOR-DME", vortac: "VORTAC",
    ndb: "NDB", dme: "DME", tacan: "TACAN", waypoint: "Waypoint", other: "Other",
  };
  const labelFont = "11px sans-serif", labelPx = 11, labelPad = 1;
  const gratFont = "11px sans-serif";

  // Labels of radio navaids first, then NDBs, airports, the rest and the
  // waypoints, each kind in the points' order (as the SVG map places them).
  const ranks = { ndb: 1, airport: 2, other: 3, waypoint: 4 };
  const rank = (kind) => ranks[kind] || 0;
  const labelOrder = points.map((p, i) => i).sort((a, b) => rank(points[a][2]) - rank(points[b][2]) || a - b);
  const labelText = (i) => (points[i][3] === "" ? records[i].ident : records[i].ident + " " + points[i][3]);
  const labelWidths = new Float64Array(points.length).fill(-1);  // measured when first needed
  // The places in plot coordinates and the reach of each point's symbol, at hand for each frame.
  const xs = Float64Array.from(points, (p) => p[0]), ys = Float64Array.from(points, (p) => p[1]);

  // Between plot coordinates and degrees.
  const lonOf = (x) => west + (x - plot.x) / plot.width * (east - west);
  const latOf = (y) => north - (y - plot.y) / plot.height * (north - south);
  const xOf = (lon) => plot.x + (lon - west) / (east - west) * plot.width;
  const yOf = (lat) => plot.y + (north - lat) / (north - south) * plot.height;
  const shownLon = (lon) => (lon > 180 ? lon - 360 : lon);

  // Each kind's symbol at its full size (about 14 px across) as an image,
  // drawn from the very markup of the SVG map's symbol.
  const spritePx = 18, spriteDetail = 3;
  const sprites = {};
  const spritesReady = Promise.all(Array.from(svg.querySelectorAll("defs > g[id^=kind-]")).map((group) => {
    const symbol = group.cloneNode(true);
    symbol.removeAttribute("transform");
    symbol.removeAttribute("id");
    const size = spritePx * spriteDetail;
    const text = '<svg xmlns="http://www.w3.org/2000/svg" width="' + size + '" height="' + size +
      '" viewBox="' + -spritePx / 2 + " " + -spritePx / 2 + " " + spritePx + " " + spritePx + '">' +
      new XMLSerializer().serializeToString(symbol) + "</svg>";
    const image = new Image();
    image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(text);
    // Drawn once into a bitmap: thousands of copies of a bitmap are quick.
    return image.decode().then(() => {
      const bitmap = document.createElement("canvas");
      bitmap.width = bitmap.height = size;
      bitmap.getContext("2d").drawImage(image, 0, 0, size, size);
      sprites[group.id.slice("kind-".length)] = bitmap;
    });
  }));

  function zoomLevel() {
    return Math.log2(home.width / box.width);
  }

  // The size of a symbol on the screen, as a share of its full size: that
  // of the SVG map, growing a little as the map zooms in.
  function symbolSize() {
    return Math.min(1, symbolScale * Math.pow(home.width / box.width, 0.3));
  }

  // "45°N", "122.5°W", "0°", "180°", with as many decimals as the step has.
  function degreesText(value, latitude, decimals) {
    const shown = Math.abs(Number(value.toFixed(decimals)));
    let text = shown.toFixed(decimals) + "\u00B0";
    if (shown > 0 && shown < 180) text += latitude ? (value > 0 ? "N" : "S") : (value > 0 ? "E" : "W");
    return text;
  }

  const gratSteps = [0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 45, 90];
  // The first step giving at most eight lines across span degrees, each
  // at least gap px from the next at pxPerDegree.
  function gratStep(span, pxPerDegree, gap) {
    for (const step of gratSteps) if (span / step <= 8 && step * pxPerDegree >= gap) return step;
    return 90;
  }
  const decimalsOf = (step) => (step >= 1 ? 0 : step >= 0.1 ? 1 : 2);

  // What is drawn where on the screen, a byte a CSS pixel: each symbol
  // marks the pixels of the square round its reach, each label and degree
  // label those of its box. A label's place is free when none of its
  // pixels is marked: a look at a few hundred bytes, however many points
  // lie about, and never a touch, as every box is marked whole.
  function makeMask(width, height) {
    const w = Math.ceil(width), h = Math.ceil(height);
    return { width: w, height: h, bytes: new Uint8Array(w * h) };
  }
  function pixelRange(mask, box) {
    return [Math.max(0, Math.floor(box.left)), Math.max(0, Math.floor(box.top)),
            Math.min(mask.width - 1, Math.floor(box.right)), Math.min(mask.height - 1, Math.floor(box.bottom))];
  }
  function markBox(mask, box) {
    const [x0, y0, x1, y1] = pixelRange(mask, box);
    for (let y = y0; y <= y1; ++y) mask.bytes.fill(1, y * mask.width + x0, y * mask.width + x1 + 1);
  }
  function boxFree(mask, box) {
    const [x0, y0, x1, y1] = pixelRange(mask, box);
    const bytes = mask.bytes;
    for (let y = y0; y <= y1; ++y)
      for (let at = y * mask.width + x0, end = y * mask.width + x1; at <= end; ++at)
        if (bytes[at] !== 0) return false;
    return true;
  }

  // The screen: the canvas's size in CSS px, the transform of plot
  // coordinates to it, and the plot rectangle's part of it.
  function screen() {
    const area = svg.getBoundingClientRect();
    const m = svg.getScreenCTM();
    const a = m.a, d = m.d, e = m.e - area.left, f = m.f - area.top;
    return {
      width: area.width, height: area.height, a: a, d: d, e: e, f: f,
      left: Math.max(0, a * plot.x + e), right: Math.min(area.width, a * (plot.x + plot.width) + e),
      top: Math.max(0, d * plot.y + f), bottom: Math.min(area.height, d * (plot.y + plot.height) + f),
    };
  }

  // The graticule over the part of the plot shown: its lines in the SVG
  // beneath the points (a line element each, reused from frame to frame),
  // and its labels, the latitudes at the left edge and the longitudes at
  // the foot, returned with their boxes to be drawn over the points.
  const gratGroup = document.getElementById("graticule");
  function graticule(context, s, scaleBox) {
    const labels = [];
    let used = 0;
    const line = (x1, y1, x2, y2) => {
      let element = gratGroup.children[used++];
      if (element === undefined) {
        element = document.createElementNS("http://www.w3.org/2000/svg", "line");
        gratGroup.append(element);
      }
      element.setAttribute("x1", x1);
      element.setAttribute("y1", y1);
      element.setAttribute("x2", x2);
      element.setAttribute("y2", y2);
    };
    if (s.right > s.left && s.bottom > s.top) {
      const pxPerLat = s.d * plot.height / (north - south), pxPerLon = s.a * plot.width / (east - west);
      const top = (s.top - s.f) / s.d, bottom = (s.bottom - s.f) / s.d;
      const left = (s.left - s.e) / s.a, right = (s.right - s.e) / s.a;
      const latTop = latOf(top), latBottom = latOf(bottom), lonLeft = lonOf(left), lonRight = lonOf(right);
      context.font = gratFont;
      const latStep = gratStep(latTop - latBottom, pxPerLat, 3 * labelPx);
      // Room for the widest longitude label, "179.55°W", between two lines.
      const lonStep = gratStep(lonRight - lonLeft, pxPerLon,
        context.measureText(degreesText(-179.55, false, 2)).width + 16);
      const add = (text, x, y, centred) => {
        const width = context.measureText(text).width;
        const start = centred ? x - width / 2 : x;
        const box = { left: start - 2, top: y - 10, right: start + width + 2, bottom: y + 3 };
        if (start < s.left || start + width > s.right || meets(box, scaleBox)) return;
        labels.push({ text: text, x: start, y: y, box: box });
      };
      for (let lat = Math.ceil(latBottom / latStep) * latStep; lat <= latTop + 1e-9; lat += latStep) {
        const y = yOf(lat);
        line(left, y, right, y);
        const screenY = s.d * y + s.f;
        if (screenY - 14 > s.top) add(degreesText(lat, true, decimalsOf(latStep)), s.left + 4, screenY - 3, false);
      }
      for (let lon = Math.ceil(lonLeft / lonStep) * lonStep; lon <= lonRight + 1e-9; lon += lonStep) {
        const x = xOf(lon);
        line(x, top, x, bottom);
        const screenX = s.a * x + s.e;
        if (screenX > s.left + 40)
          add(degreesText(shownLon(lon), false, decimalsOf(lonStep)), screenX, s.bottom - 5, true);
      }
    }
    while (gratGroup.children.length > used) gratGroup.lastChild.remove();
    return labels;
  }

  function meets(a, b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }

  function drawTexts(context, texts, font, fill) {
    context.font = font;
    context.textAlign = "left";
    context.fillStyle = fill;
    context.strokeStyle = "#fff";
    context.lineWidth = 2 * labelPad + 1;
    context.lineJoin = "round";
    for (const t of texts) {
      context.strokeText(t.text, t.x, t.y);
      context.fillText(t.text, t.x, t.y);
    }
  }

  // The bar's place and length: a round number of nautical miles (a
  // minute of latitude) at most 120 px long, at the lower left.
  function scaleBar(s) {
    const nmPx = s.d * plot.height / (north - south) / 60;
    let nm = 0.001;
    for (let power = -3; power <= 4; ++power)
      for (const first of [1, 2, 5]) {
        const length = first * Math.pow(10, power);
        if (length * nmPx <= 120) nm = length;
      }
    const length = nm * nmPx, x = 10, y = s.height - 24;
    return { nm: nm, length: length, x: x, y: y,
             box: { left: x - 4, top: y - 16, right: x + Math.max(length, 50) + 4, bottom: y + 6 } };
  }

  function drawScaleBar(context, bar) {
    context.save();
    context.fillStyle = "rgba(255,255,255,0.8)";
    const b = bar.box;
    context.fillRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    context.strokeStyle = "#333";
    context.lineWidth = 1.5;
    context.beginPath();
    context.moveTo(bar.x + 0.5, bar.y - 5);
    context.lineTo(bar.x + 0.5, bar.y + 0.5);
    context.lineTo(bar.x + bar.length + 0.5, bar.y + 0.5);
    context.lineTo(bar.x + bar.length + 0.5, bar.y - 5);
    context.stroke();
    context.fillStyle = "#222";
    context.font = gratFont;
    context.textAlign = "left";
    context.fillText(Number(bar.nm.toPrecision(3)) + " nm", bar.x + 3, bar.y - 4);
    context.restore();
  }

  // The width of a label as the canvas sets it: the sum of its characters'
  // advances, each measured once.
  const advances = new Map();
  function textWidth(context, text) {
    let width = 0;
    for (const c of text) {
      let w = advances.get(c);
      if (w === undefined) {
        w = context.measureText(c).width;
        advances.set(c, w);
      }
      width += w;
    }
    return width;
  }

  // The labels of the points shown that fit, each in the first of the
  // eight places the SVG map tries, in its order, where its box and pad
  // meet nothing marked in the mask (a symbol, a label placed before it, a
  // degree label, the scale bar) and lie within the screen and the plot.
  function placeLabels(context, s, mask, shown, shownX, shownY) {
    const placed = [];
    context.font = labelFont;
    const ascent = 0.76 * labelPx, height = labelPx;
    const size = symbolSize();
    for (const i of labelOrder) {
      if (shown[i] === 0) continue;
      if (labelWidths[i] < 0) labelWidths[i] = textWidth(context, labelText(i));
      const w = labelWidths[i], x = shownX[i], y = shownY[i];
      const d = reaches[i] * size + 2, g = d * 0.7072;
      const places = [[d, -height / 2], [g, -g - height], [g, g], [-d - w, -height / 2],
                      [-g - w, -g - height], [-g - w, g], [-w / 2, -d - height], [-w / 2, d]];
      for (const [dx, dy] of places) {
        const left = x + dx, top = y + dy;
        if (left < s.left || left + w > s.right || top < s.top || top + height > s.bottom) continue;
        const clear = { left: left - labelPad, top: top - labelPad, right: left + w + labelPad,
                        bottom: top + height + labelPad };
        if (!boxFree(mask, clear)) continue;
        const box = { left: left, top: top, right: left + w, bottom: top + height };
        markBox(mask, box);
        placed.push({ index: i, text: labelText(i), x: left, y: top + ascent, box: box });
        break;
      }
    }
    return placed;
  }

  // Each kind's sprite at px device pixels across, as pixels (RGBA, a
  // 32-bit word each), made when first drawn at that size; the last few
  // sizes are kept.
  const spriteSizes = new Map();
  function spritePixels(px) {
    let made = spriteSizes.get(px);
    if (made !== undefined) return made;
    made = {};
    for (const kind in sprites) {
      const bitmap = document.createElement("canvas");
      bitmap.width = bitmap.height = px;
      const c = bitmap.getContext("2d", { willReadFrequently: true });
      c.imageSmoothingQuality = "high";
      c.drawImage(sprites[kind], 0, 0, px, px);
      made[kind] = new Uint32Array(c.getImageData(0, 0, px, px).data.buffer);
    }
    if (spriteSizes.size >= 8) spriteSizes.delete(spriteSizes.keys().next().value);
    spriteSizes.set(px, made);
    return made;
  }

  // Copies a sprite of px by px pixels into the frame's pixels (width w,
  // height h) at (x0, y0), laid over what is there.
  function blit(frame, w, h, sprite, px, x0, y0) {
    const i0 = Math.max(0, -x0), i1 = Math.min(px, w - x0);
    const j0 = Math.max(0, -y0), j1 = Math.min(px, h - y0);
    for (let j = j0; j < j1; ++j) {
      const row = (y0 + j) * w + x0, from = j * px;
      for (let i = i0; i < i1; ++i) {
        const p = sprite[from + i], a = p >>> 24;
        if (a === 0) continue;
        const q = frame[row + i], b = q >>> 24;
        if (a === 255 || b === 0) {
          frame[row + i] = p;
          continue;
        }
        // Over, in straight (not premultiplied) alpha.
        const under = b * (255 - a) / 255, out = a + under;
        const r = ((p & 255) * a + (q & 255) * under) / out;
        const g = (((p >>> 8) & 255) * a + ((q >>> 8) & 255) * under) / out;
        const bl = (((p >>> 16) & 255) * a + ((q >>> 16) & 255) * under) / out;
        frame[row + i] = ((Math.round(out) << 24) | (bl << 16) | (g << 8) | r) >>> 0;
      }
    }
  }

  // The points are written as pixels: copying a small sprite by hand is
  // quicker than thousands of drawImage calls, whatever the canvas runs on.
  let frameImage = null;
  function draw() {
    const started = performance.now();
    const ratio = window.devicePixelRatio || 1;
    const s = screen();
    const w = Math.round(s.width * ratio), h = Math.round(s.height * ratio);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      canvas.style.width = s.width + "px";
      canvas.style.height = s.height + "px";
    }
    const context = canvas.getContext("2d");
    if (frameImage === null || frameImage.width !== w || frameImage.height !== h)
      frameImage = context.createImageData(w, h);
    const frame = new Uint32Array(frameImage.data.buffer);
    frame.fill(0);
    const mask = makeMask(s.width, s.height);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    const bar = scaleBar(s);
    markBox(mask, bar.box);
    const degreeLabels = graticule(context, s, bar.box);
    for (const label of degreeLabels) markBox(mask, label.box);

    const size = symbolSize(), sizePx = spritePx * size;
    const px = Math.max(1, Math.round(sizePx * ratio)), half = px / 2;
    const pixels = spritePixels(px);
    const shown = new Uint8Array(points.length), shownX = new Float64Array(points.length),
      shownY = new Float64Array(points.length);
    let drawn = 0;
    for (let i = 0; i < points.length; ++i) {
      const kind = points[i][2];
      if (hidden.has(kind)) continue;
      ++drawn;  // drawn, if only off the screen now
      const cx = s.a * xs[i] + s.e, cy = s.d * ys[i] + s.f;
      if (cx < -sizePx || cy < -sizePx || cx > s.width + sizePx || cy > s.height + sizePx) continue;
      blit(frame, w, h, pixels[kind], px, Math.round(cx * ratio - half), Math.round(cy * ratio - half));
      const r = reaches[i] * size;
      markBox(mask, { left: cx - r, top: cy - r, right: cx + r, bottom: cy + r });
      shown[i] = 1;
      shownX[i] = cx;
      shownY[i] = cy;
    }
    context.putImageData(frameImage, 0, 0);
    const labels = placeLabels(context, s, mask, shown, shownX, shownY);
    drawTexts(context, labels, labelFont, "#111");
    drawTexts(context, degreeLabels, gratFont, "#556");
    drawScaleBar(context, bar);
    canvas.placedLabels = labels;
    canvas.degreeLabels = degreeLabels;
    canvas.scaleBar = { nm: bar.nm, length: bar.length };
    canvas.dataset.symbolSize = String(size);
    canvas.dataset.drawn = String(drawn);
    canvas.dataset.frameMs = (performance.now() - started).toFixed(1);
  }

  // The address: "#ZOOM/LAT/LON", the centre to about a pixel.
  function viewHash() {
    const s = screen();
    const degreesPerPx = (north - south) / plot.height / s.d;
    const digits = Math.min(6, Math.max(0, Math.ceil(-Math.log10(degreesPerPx))));
    const zoom = Number(zoomLevel().toFixed(2));
    const lat = latOf(box.y + box.height / 2), lon = shownLon(lonOf(box.x + box.width / 2));
    return "#" + zoom + "/" + lat.toFixed(digits) + "/" + lon.toFixed(digits);
  }

  let hashTimer = null;
  function writeHashSoon() {
    // Browsers refuse an address changed many times a second: written once
    // the view rests for a moment.
    clearTimeout(hashTimer);
    hashTimer = setTimeout(() => {
      const hash = viewHash();
      if (location.hash !== hash) history.replaceState(null, "", hash);
    }, 150);
  }

  // Sets the view from an address "#ZOOM/LAT/LON" (or "#map=ZOOM/LAT/LON");
  // false, the view unchanged, for any other.
  function readHash(hash) {
    const found = /^#(?:map=)?(-?\d+(?:\.\d*)?)\/(-?\d+(?:\.\d*)?)\/(-?\d+(?:\.\d*)?)$/.exec(hash);
    if (found === null) return false;
    const zoom = Math.min(Math.max(Number(found[1]), minZoom), maxZoom);
    const lat = Math.min(Math.max(Number(found[2]), -90), 90);
    let lon = ((Number(found[3]) + 180) % 360 + 360) % 360 - 180;
    if (east > 180 && lon < west) lon += 360;
    const width = home.width / Math.pow(2, zoom), height = home.height / Math.pow(2, zoom);
    box = { x: xOf(lon) - width / 2, y: yOf(lat) - height / 2, width: width, height: height };
    return true;
  }

  let drawPending = false;
  function show() {
    svg.setAttribute("viewBox", box.x + " " + box.y + " " + box.width + " " + box.height);
    picked.setAttribute("r", String(9 / svg.getScreenCTM().a));  // 9 px on the screen
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(() => {
        drawPending = false;
        draw();
      });
    }
    writeHashSoon();
  }

  // The point of the plot under a place on the screen.
  function plotPoint(clientX, clientY) {
    const p = svg.createSVGPoint();
    p.x = clientX;
    p.y = clientY;
    return p.matrixTransform(svg.getScreenCTM().inverse());
  }

  // The shown point nearest to a place on the screen, within its symbol's
  // reach; the one drawn last (on top) of equals. -1 when none.
  function pointAt(clientX, clientY) {
    const m = svg.getScreenCTM();
    const size = symbolSize();
    let best = -1, bestDistance = Infinity;
    for (let i = 0; i < points.length; ++i) {
      const [x, y, kind] = points[i];
      if (hidden.has(kind)) continue;
      const dx = m.a * x + m.e - clientX, dy = m.d * y + m.f - clientY;
      const distance = dx * dx + dy * dy, reach = Math.max(reachOf[kind] * size, 4);
      if (distance <= reach * reach && distance <= bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    return best;
  }

  // Zooms by factor (above 1: in) about the plot point (x, y).
  function zoom(factor, x, y) {
    const width = Math.min(Math.max(box.width / factor, home.width / Math.pow(2, maxZoom)),
                           home.width / Math.pow(2, minZoom));
    const scale = width / box.width;
    box = { x: x - (x - box.x) * scale, y: y - (y - box.y) * scale, width: width, height: box.height * scale };
    show();
  }

  function zoomAboutCentre(factor) {
    zoom(factor, box.x + box.width / 2, box.y + box.height / 2);
  }

  function centreOn(x, y, width) {
    const w = Math.min(box.width, width);
    const h = w * home.height / home.width;
    box = { x: x - w / 2, y: y - h / 2, width: w, height: h };
    show();
  }

  function degrees(value, positive, negative) {
    return Math.abs(value).toFixed(4) + "\u00B0" + (value >= 0 ? positive : negative);
  }

  function unitOf(kind) {
    if (kind === "ndb") return " kHz";
    if (kind === "airport" || kind === "other") return "";
    return " MHz";
  }

  const frequencyText = (i) => points[i][3] + unitOf(points[i][2]);

  function showRecord(index) {
    const rec = records[index];
    const [x, y, kind] = points[index];
    const rows = [
      ["Ident", rec.ident], ["Type", rec.type + " (" + kindLabels[kind] + ")"],
      ["Frequency", points[index][3] === "" ? "none" : frequencyText(index)],
      ["Name", rec.name], ["Latitude", degrees(rec.lat, "N", "S") + " (" + rec.lat + ")"],
      ["Longitude", degrees(rec.lon, "E", "W") + " (" + rec.lon + ")"],
      ["Variation", String(rec.var) + "\u00B0 " + rec.var_dir], ["Elevation", rec.elev + " ft"],
    ];
    if (rec.distance_nm !== undefined)
      rows.push(["Distance", rec.distance_nm + " nm"],
                ["Bearing", rec.bearing_true + "\u00B0 true, " + rec.bearing_mag + "\u00B0 magnetic to the centre"]);
    const list = document.getElementById("record");
    list.replaceChildren();
    for (const [name, value] of rows) {
      const dt = document.createElement("dt");
      dt.textContent = name;
      const dd = document.createElement("dd");
      dd.textContent = value;
      list.append(dt, dd);
    }
    picked.setAttribute("cx", x);
    picked.setAttribute("cy", y);
    picked.setAttribute("visibility", "visible");
  }

  // The tooltip of point index at a place on the screen, kept inside the
  // map; hidden for -1.
  function showTip(index, clientX, clientY) {
    if (index < 0) {
      tip.hidden = true;
      return;
    }
    const rec = records[index], kind = points[index][2];
    const ident = document.createElement("b");
    ident.textContent = rec.ident;
    const type = kind === "other" ? rec.type : kindLabels[kind] + " (" + rec.type + ")";
    const line = [type];
    if (points[index][3] !== "") line.push(frequencyText(index));
    if (rec.name !== "") line.push(rec.name);
    tip.replaceChildren(ident, document.createTextNode(line.join(", ")));
    tip.hidden = false;
    const area = svg.getBoundingClientRect();
    const x = clientX - area.left + 14, y = clientY - area.top + 16;
    tip.style.left = Math.max(0, Math.min(x, area.width - tip.offsetWidth - 4)) + "px";
    tip.style.top = (y + tip.offsetHeight > area.height ? y - tip.offsetHeight - 24 : y) + "px";
  }

  // Dragging pans; a press that does not move is a click.
  let drag = null;
  svg.addEventListener("pointerdown", (event) => {
    drag = { x: event.clientX, y: event.clientY, start: plotPoint(event.clientX, event.clientY), moved: false };
    svg.setPointerCapture(event.pointerId);
    svg.focus({ preventScroll: true });
  });
  svg.addEventListener("pointermove", (event) => {
    const at = plotPoint(event.clientX, event.clientY);
    document.getElementById("position").textContent =
      degrees(latOf(at.y), "N", "S") + " " + degrees(shownLon(lonOf(at.x)), "E", "W");
    if (drag === null) {
      showTip(pointAt(event.clientX, event.clientY), event.clientX, event.clientY);
      return;
    }
    if (Math.abs(event.clientX - drag.x) + Math.abs(event.clientY - drag.y) > 3) drag.moved = true;
    if (!drag.moved) return;
    tip.hidden = true;
    svg.classList.add("dragging");
    box.x -= at.x - drag.start.x;
    box.y -= at.y - drag.start.y;
    show();
  });
  svg.addEventListener("pointerleave", () => {
    tip.hidden = true;
  });
  svg.addEventListener("pointerup", (event) => {
    svg.classList.remove("dragging");
    const wasClick = drag !== null && !drag.moved;
    drag = null;
    if (!wasClick) return;
    const index = pointAt(event.clientX, event.clientY);
    if (index >= 0) showRecord(index);
  });
  svg.addEventListener("wheel", (event) => {
    event.preventDefault();
    tip.hidden = true;
    const at = plotPoint(event.clientX, event.clientY);
    zoom(event.deltaY < 0 ? 1.25 : 0.8, at.x, at.y);
  }, { passive: false });
  window.addEventListener("resize", show);

  // + and - zoom by two, the arrows pan by a fifth of what is shown; not
  // while typing in the search box, nor with a modifier (the browser's own
  // zoom).
  window.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const target = event.target;
    if (target instanceof HTMLTextAreaElement || (target instanceof HTMLInputElement && target.type !== "checkbox"))
      return;
    const s = screen();
    const across = s.width / s.a / 5, down = s.height / s.d / 5;
    const moves = { ArrowLeft: [-across, 0], ArrowRight: [across, 0], ArrowUp: [0, -down], ArrowDown: [0, down] };
    if (event.key === "+" || event.key === "=") zoomAboutCentre(2);
    else if (event.key === "-" || event.key === "_") zoomAboutCentre(0.5);
    else if (event.key in moves) {
      box.x += moves[event.key][0];
      box.y += moves[event.key][1];
      show();
    } else return;
    tip.hidden = true;
    event.preventDefault();
  });

  document.getElementById("zoom-in").addEventListener("click", () => zoomAboutCentre(2));
  document.getElementById("zoom-out").addEventListener("click", () => zoomAboutCentre(0.5));
  document.getElementById("zoom-all").addEventListener("click", () => {
    box = Object.assign({}, home);
    show();
  });

  window.addEventListener("hashchange", () => {
    if (readHash(location.hash)) show();
  });

  for (const check of document.querySelectorAll("#kinds input")) {
    check.addEventListener("change", () => {
      if (check.checked) hidden.delete(check.dataset.kind);
      else hidden.add(check.dataset.kind);
      show();
    });
  }

  // Idents that are the query first, then idents and names that hold it;
  // finding the same query again steps to the next.
  let lastQuery = "", matches = [], next = 0;
  document.getElementById("search").addEventListener("submit", (event) => {
    event.preventDefault();
    const query = document.getElementById("query").value.trim().toUpperCase();
    if (query === "") return;
    if (query !== lastQuery) {
      const exact = [], partial = [];
      records.forEach((rec, i) => {
        if (rec.ident.toUpperCase() === query) exact.push(i);
        else if (rec.ident.toUpperCase().includes(query) || rec.name.toUpperCase().includes(query)) partial.push(i);
      });
      matches = exact.concat(partial);
      lastQuery = query;
      next = 0;
    }
    const found = document.getElementById("found");
    if (matches.length === 0) {
      found.textContent = "not found";
      return;
    }
    const index = matches[next];
    found.textContent = (next + 1) + " of " + matches.length;
    next = (next + 1) % matches.length;
    centreOn(points[index][0], points[index][1], home.width / 8);
    showRecord(index);
  });

  readHash(location.hash);
  spritesReady.then(show, (error) => console.error("map symbols: " + error));
})();
