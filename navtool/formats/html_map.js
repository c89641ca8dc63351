// The map page's behaviour: pan and zoom by the view box of the plot, the
// symbols and labels kept at their size on the screen (the symbols of the
// kinds scaled against the zoom, the legend's against them), the
// kinds shown or hidden by the legend's boxes, the search, and the fields
// of the record picked. The records come from the JSON of the page, in the
// order of the points (data-i).
"use strict";
(function () {
  const svg = document.querySelector("#map > svg");
  const records = JSON.parse(document.getElementById("records").textContent);
  const points = Array.from(svg.querySelectorAll("#points use"));
  const picked = document.getElementById("picked");
  const whole = svg.viewBox.baseVal;
  const home = { x: whole.x, y: whole.y, width: whole.width, height: whole.height };
  let box = Object.assign({}, home);
  const [south, north, west, east] = svg.dataset.view.split(" ").map(Number);

  const kindLabels = {
    airport: "Airport", vor: "VOR", "vor-dme": "VOR-DME", vortac: "VORTAC",
    ndb: "NDB", dme: "DME", tacan: "TACAN", other: "Other",
  };

  const labels = Array.from(svg.querySelectorAll("#labels text"));
  const symbols = Array.from(svg.querySelectorAll("defs > g[id^=kind-]"));
  const legendSymbols = Array.from(document.querySelectorAll("use.legend-symbol"));
  const symbolScale = Number(svg.dataset.symbolScale);

  function show() {
    const scale = box.width / home.width;
    svg.setAttribute("viewBox", box.x + " " + box.y + " " + box.width + " " + box.height);
    svg.style.setProperty("--symbol-scale", String(scale));
    // Symbols grow a little as the map zooms in, to their full size at most.
    const onScreen = Math.min(1, symbolScale * Math.pow(1 / scale, 0.3));
    for (const symbol of symbols) symbol.setAttribute("transform", "scale(" + onScreen * scale + ")");
    for (const symbol of legendSymbols) symbol.setAttribute("transform", "scale(" + 1 / (onScreen * scale) + ")");
    picked.setAttribute("r", String(9 * scale));
    // A label keeps its place beside its point on the screen.
    for (const label of labels) {
      const point = points[Number(label.dataset.i)];
      label.setAttribute("x", Number(point.getAttribute("x")) + Number(label.dataset.dx) * scale);
      label.setAttribute("y", Number(point.getAttribute("y")) + Number(label.dataset.dy) * scale);
    }
  }

  // The point of the plot under a place on the screen.
  function plotPoint(clientX, clientY) {
    const p = svg.createSVGPoint();
    p.x = clientX;
    p.y = clientY;
    return p.matrixTransform(svg.getScreenCTM().inverse());
  }

  // Zooms by factor (above 1: in) about the plot point (x, y).
  function zoom(factor, x, y) {
    const width = Math.min(Math.max(box.width / factor, home.width / 2000), home.width * 2);
    const scale = width / box.width;
    box = {
      x: x - (x - box.x) * scale, y: y - (y - box.y) * scale,
      width: width, height: box.height * scale,
    };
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
    const point = points[index];
    const kind = point.getAttribute("class").slice("kind-".length);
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
    picked.setAttribute("cx", point.getAttribute("x"));
    picked.setAttribute("cy", point.getAttribute("y"));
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
    const hit = document.elementFromPoint(event.clientX, event.clientY);
    const point = hit === null ? null : hit.closest("#points use");
    if (point !== null) showRecord(Number(point.dataset.i));
  });
  svg.addEventListener("wheel", (event) => {
    event.preventDefault();
    const at = plotPoint(event.clientX, event.clientY);
    zoom(event.deltaY < 0 ? 1.25 : 0.8, at.x, at.y);
  }, { passive: false });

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
    check.addEventListener("change", () => svg.classList.toggle("hide-" + check.dataset.kind, !check.checked));
  }
  const hiding = document.createElement("style");
  hiding.textContent = Object.keys(kindLabels)
    .map((kind) => ".hide-" + kind + " .kind-" + kind + " { display: none; }").join("\n");
  document.head.append(hiding);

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
    const point = points[index];
    centreOn(Number(point.getAttribute("x")), Number(point.getAttribute("y")), home.width / 8);
    showRecord(index);
  });

  show();
})();
