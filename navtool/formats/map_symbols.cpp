#include "navtool/formats/map_symbols.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace navtool {
namespace {

constexpr std::array<std::string_view, kFacilityKinds> kColours = {
    "#2a62b8",  // airport
    "#0d3f8a",  // VOR
    "#1b6e9e",  // VOR-DME
    "#3b4fa6",  // VORTAC
    "#8c2d6a",  // NDB
    "#2f7d3c",  // DME
    "#6a3fa0",  // TACAN
    "#3d6b5e",  // waypoint
    "#666666",  // other
};

constexpr double kPi = 3.14159265358979323846;

void append_number_pair(std::string& svg, double x, double y) {
  char text[48];
  const int n = std::snprintf(text, sizeof text, "%.2f %.2f", x, y);
  svg.append(text, static_cast<std::size_t>(n));
}

// The corners of a hexagon of radius r, pointing up and down.
void append_hexagon(std::string& svg, double r) {
  svg += "<path fill=\"#fff\" d=\"";
  for (int i = 0; i < 6; ++i) {
    const double a = (30 + 60 * i) * kPi / 180;
    svg += i == 0 ? 'M' : 'L';
    append_number_pair(svg, r * std::cos(a), r * std::sin(a));
  }
  svg += "Z\"/>";
}

// Three blocks on alternate sides of a hexagon of radius r (the VORTAC's
// and the TACAN's): each a rectangle along the side, pushed outward.
void append_blocks(std::string& svg, double r, std::string_view colour) {
  svg += "<path stroke=\"none\" fill=\"";
  svg += colour;
  svg += "\" d=\"";
  const double side_middle = r * std::cos(30 * kPi / 180);
  for (int i = 0; i < 3; ++i) {
    const double a = (90 + 120 * i) * kPi / 180;  // outward normal of the side
    const double nx = std::cos(a), ny = std::sin(a), tx = -ny, ty = nx;
    const double half = r / 2, inner = side_middle, outer = side_middle + 2.6;
    svg += 'M';
    append_number_pair(svg, nx * inner + tx * half, ny * inner + ty * half);
    svg += 'L';
    append_number_pair(svg, nx * outer + tx * half, ny * outer + ty * half);
    svg += 'L';
    append_number_pair(svg, nx * outer - tx * half, ny * outer - ty * half);
    svg += 'L';
    append_number_pair(svg, nx * inner - tx * half, ny * inner - ty * half);
    svg += 'Z';
  }
  svg += "\"/>";
}

void append_dot(std::string& svg, double r, std::string_view colour) {
  char text[96];
  const int n =
      std::snprintf(text, sizeof text, "<circle r=\"%.1f\" stroke=\"none\" fill=\"%.*s\"/>", r,
                    static_cast<int>(colour.size()), colour.data());
  svg.append(text, static_cast<std::size_t>(n));
}

}  // namespace

std::string_view kind_colour(FacilityKind kind) { return kColours[static_cast<std::size_t>(kind)]; }

double symbol_reach(FacilityKind kind) {
  // The corners of the drawing below with half the stroke beyond them.
  switch (kind) {
    case FacilityKind::airport: return 7.1;   // the ticks' ends
    case FacilityKind::vor: return 5.9;       // the hexagon's corners
    case FacilityKind::vor_dme: return 8.2;   // the square's corners
    case FacilityKind::vortac: return 7.6;    // the blocks' outer corners
    case FacilityKind::ndb: return 6.3;       // the ring of dots
    case FacilityKind::dme: return 7.3;       // the square's corners
    case FacilityKind::tacan: return 6.9;     // the blocks' outer corners
    case FacilityKind::waypoint: return 6.1;  // the star's points
    case FacilityKind::other: return 4.1;     // the disc
  }
  return 8.2;
}

void append_kind_symbol(std::string& svg, FacilityKind kind, double scale) {
  const std::string_view colour = kind_colour(kind);
  svg += "<g id=\"kind-";
  svg += kind_text(kind).id;
  svg += "\" fill=\"none\" stroke=\"";
  svg += colour;
  char text[48];
  svg.append(text,
             static_cast<std::size_t>(std::snprintf(
                 text, sizeof text, "\" stroke-width=\"1.2\" transform=\"scale(%.2f)\">", scale)));
  switch (kind) {
    case FacilityKind::airport:
      svg += "<path d=\"M0 -7V-4.5M0 4.5V7M-7 0H-4.5M4.5 0H7\" stroke-width=\"1.6\"/>";
      svg += "<circle r=\"4.2\" fill=\"#fff\"/>";
      append_dot(svg, 2.6, colour);
      break;
    case FacilityKind::vor:
      append_hexagon(svg, 5.2);
      append_dot(svg, 1.5, colour);
      break;
    case FacilityKind::vor_dme:
      svg += "<rect x=\"-5.2\" y=\"-5.2\" width=\"10.4\" height=\"10.4\" fill=\"#fff\"/>";
      append_hexagon(svg, 5.2);
      append_dot(svg, 1.5, colour);
      break;
    case FacilityKind::vortac:
      append_hexagon(svg, 5.2);
      append_blocks(svg, 5.2, colour);
      append_dot(svg, 1.5, colour);
      break;
    case FacilityKind::tacan:
      svg += "<path fill=\"#fff\" d=\"M0 -4.5L3.9 2.25L-3.9 2.25Z\" stroke-width=\"0.8\"/>";
      append_blocks(svg, 4.5, colour);
      append_dot(svg, 1.5, colour);
      break;
    case FacilityKind::dme:
      svg += "<rect x=\"-4.5\" y=\"-4.5\" width=\"9\" height=\"9\" fill=\"#fff\"/>";
      append_dot(svg, 1.5, colour);
      break;
    case FacilityKind::ndb: {
      svg += "<g stroke=\"none\" fill=\"";
      svg += colour;
      svg += "\">";
      for (int i = 0; i < 12; ++i) {
        const double a = i * 30 * kPi / 180;
        char text[80];
        const int n =
            std::snprintf(text, sizeof text, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"0.8\"/>",
                          5.5 * std::cos(a), 5.5 * std::sin(a));
        svg.append(text, static_cast<std::size_t>(n));
      }
      svg += "</g>";
      append_dot(svg, 2.2, colour);
      break;
    }
    case FacilityKind::waypoint:
      // Narrow at the waist, so that thousands of fixes leave the navaids
      // among them readable.
      svg +=
          "<path fill=\"#fff\" d=\"M0 -5.5L1.3 -1.3L5.5 0L1.3 1.3L0 5.5L-1.3 1.3L-5.5 0L-1.3 "
          "-1.3Z\"/>";
      append_dot(svg, 1.1, colour);
      break;
    case FacilityKind::other:
      svg += "<circle r=\"3.5\" fill=\"#fff\"/>";
      append_dot(svg, 1.8, colour);
      break;
  }
  svg += "</g>";
}

}  // namespace navtool
