// The map page's behaviour: pan and zoom by the view box of the plot; the
// points drawn on the canvas over it, each as an image of its kind's SVG
// symbol (made once from the symbols in the page), a little larger as the
// map zooms in; the labels kept beside their points; the kinds shown or
// hidden by the legend's boxes; the search; and the fields of the record
// picked. Records and points come from the JSON of the page, in one order.
// When the points are drawn, the canvas's data-drawn says how many.
"use strict";
(function () {
  const svg = document.querySelector("#map > svg");
  const canvas = document.getElementById("dots");
  const records = JSON.parse(document.getElementById("records").textContent);
  const points = JSON.parse(document.getElementById("points").textContent);  // [x, y, kind]
  const picked = document.getElementById("picked");
  const labels = Array.from(svg.querySelectorAll("#labels text"));
  const whole = svg.viewBox.baseVal;
  const home = { x: whole.x, y: whole.y, width: whole.width, height: whole.height };
  let box = Object.assign({}, home);
  const [south, north, west, east] = svg.dataset.view.split(" ").map(Number);
  const symbolScale = Number(svg.dataset.symbolScale);
  const hidden = new Set();
  const kindLabels = {
    airport: "Airport", vor: "VOR", "vor-dme": "VOR-DME", vortac: "VORTAC",
    ndb: "NDB", dme: "DME", tacan: "TACAN", other: "Other",
  };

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

  // The size of a symbol on the screen, as a share of its full size: that
  // of the SVG map, growing a little as the map zooms in.
  function symbolSize() {
    return Math.min(1, symbolScale * Math.pow(home.width / box.width, 0.3));
  }

  // The place on the canvas (CSS px) of a point of the plot.
  function toCanvas(matrix, origin, x, y) {
    return [matrix.a * x + matrix.c * y + matrix.e - origin.left, matrix.b * x + matrix.d * y + matrix.f - origin.top];
  }

  function draw() {
    const ratio = window.devicePixelRatio || 1;
    const area = svg.getBoundingClientRect();
    if (canvas.width !== Math.round(area.width * ratio) || canvas.height !== Math.round(area.height * ratio)) {
      canvas.width = Math.round(area.width * ratio);
      canvas.height = Math.round(area.height * ratio);
      canvas.style.width = area.width + "px";
      canvas.style.height = area.height + "px";
    }
    const context = canvas.getContext("2d");
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.clearRect(0, 0, area.width, area.height);
    const matrix = svg.getScreenCTM();
    const size = spritePx * symbolSize();
    let drawn = 0;
    for (const [x, y, kind] of points) {
      if (hidden.has(kind)) continue;
      const [cx, cy] = toCanvas(matrix, area, x, y);
      if (cx < -size || cy < -size || cx > area.width + size || cy > area.height + size) {
        ++drawn;  // drawn, only not on the screen now
        continue;
      }
      context.drawImage(sprites[kind], cx - size / 2, cy - size / 2, size, size);
      ++drawn;
    }
    canvas.dataset.drawn = String(drawn);
  }

  let drawPending = false;
  function show() {
    const scale = box.width / home.width;
    svg.setAttribute("viewBox", box.x + " " + box.y + " " + box.width + " " + box.height);
    // A label keeps its place beside its point on the screen, and its size.
    for (const label of labels) {
      const [x, y] = points[Number(label.dataset.i)];
      label.setAttribute("x", x + Number(label.dataset.dx) * scale);
      label.setAttribute("y", y + Number(label.dataset.dy) * scale);
      label.setAttribute("font-size", String(10 * scale));
    }
    picked.setAttribute("r", String(9 * scale));
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(() => {
        drawPending = false;
        draw();
      });
    }
  }

  // The point of the plot under a place on the screen.
  function plotPoint(clientX, clientY) {
    const p = svg.createSVGPoint();
    p.x = clientX;
    p.y = clientY;
    return p.matrixTransform(svg.getScreenCTM().inverse());
  }

  // The shown point nearest to a place on the screen, within a symbol's
  // reach; the one drawn last (on top) of equals. -1 when none.
  function pointAt(clientX, clientY) {
    const matrix = svg.getScreenCTM();
    const reach = spritePx * symbolSize() / 2;
    let best = -1, bestDistance = reach * reach;
    points.forEach(([x, y, kind], i) => {
      if (hidden.has(kind)) return;
      const [cx, cy] = toCanvas(matrix, { left: 0, top: 0 }, x, y);
      const distance = (cx - clientX) ** 2 + (cy - clientY) ** 2;
      if (distance <= bestDistance) {
        best = i;
        bestDistance = distance;
      }
    });
    return best;
  }

  // Zooms by factor (above 1: in) about the plot point (x, y).
  function zoom(factor, x, y) {
    const width = Math.min(Math.max(box.width / factor, home.width / 2000), home.width * 2);
    const scale = width / box.width;
    box = { x: x - (x - box.x) * scale, y: y - (y - box.y) * scale, width: width, height: box.height * scale };
    show();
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

  function showRecord(index) {
    const rec = records[index];
    const [x, y, kind] = points[index];
    const rows = [
      ["Ident", rec.ident], ["Type", rec.type + " (" + kindLabels[kind] + ")"],
      ["Frequency", rec.freq === 0 ? "none" : String(rec.freq) + unitOf(kind)],
      ["Name", rec.name], ["Latitude", degrees(rec.lat, "N", "S") + " (" + rec.lat + ")"],
      ["Longitude", degrees(rec.lon, "E", "W") + " (" + rec.lon + ")"],
      ["Variation", String(rec.var) + "\u00B0 " + rec.var_dir], ["Elevation", rec.elev + " ft"],
    ];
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

  // Dragging pans; a press that does not move is a click.
  let drag = null;
  svg.addEventListener("pointerdown", (event) => {
    drag = { x: event.clientX, y: event.clientY, start: plotPoint(event.clientX, event.clientY), moved: false };
    svg.setPointerCapture(event.pointerId);
  });
  svg.addEventListener("pointermove", (event) => {
    const at = plotPoint(event.clientX, event.clientY);
    const lon = west + (at.x - home.x) / home.width * (east - west);
    const lat = north - (at.y - home.y) / home.height * (north - south);
    document.getElementById("position").textContent =
      degrees(lat, "N", "S") + " " + degrees(lon > 180 ? lon - 360 : lon, "E", "W");
    if (drag === null) return;
    if (Math.abs(event.clientX - drag.x) + Math.abs(event.clientY - drag.y) > 3) drag.moved = true;
    if (!drag.moved) return;
    svg.classList.add("dragging");
    box.x -= at.x - drag.start.x;
    box.y -= at.y - drag.start.y;
    show();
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
    const at = plotPoint(event.clientX, event.clientY);
    zoom(event.deltaY < 0 ? 1.25 : 0.8, at.x, at.y);
  }, { passive: false });
  window.addEventListener("resize", show);

  function zoomAboutCentre(factor) {
    zoom(factor, box.x + box.width / 2, box.y + box.height / 2);
  }
  document.getElementById("zoom-in").addEventListener("click", () => zoomAboutCentre(2));
  document.getElementById("zoom-out").addEventListener("click", () => zoomAboutCentre(0.5));
  document.getElementById("zoom-all").addEventListener("click", () => {
    box = Object.assign({}, home);
    show();
  });

  for (const check of document.querySelectorAll("#kinds input")) {
    check.addEventListener("change", () => {
      if (check.checked) hidden.delete(check.dataset.kind);
      else hidden.add(check.dataset.kind);
      const hide = !check.checked;
      for (const label of labels)
        if (points[Number(label.dataset.i)][2] === check.dataset.kind) label.style.display = hide ? "none" : "";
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

  spritesReady.then(show, (error) => console.error("map symbols: " + error));
})();
