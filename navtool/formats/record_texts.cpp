#include "navtool/formats/record_texts.h"

#include <cmath>
#include <cstdio>

namespace navtool {
namespace {

// Distances and bearings to a tenth; a bearing that rounds to 360.0 is 0.0.
std::string_view tenths(double value, bool bearing, NearText& out) {
  double rounded = std::round(value * 10) / 10;
  if (bearing && rounded >= 360) rounded -= 360;
  const int n = std::snprintf(out.data(), out.size(), "%.1f", rounded == 0 ? 0.0 : rounded);
  return std::string_view(out.data(), static_cast<std::size_t>(n));
}

std::string_view frequency_unit(FacilityKind kind) {
  switch (kind) {
    case FacilityKind::airport:
    case FacilityKind::waypoint:
    case FacilityKind::other: return "";
    case FacilityKind::ndb: return " kHz";
    default: return " MHz";
  }
}

}  // namespace

void record_texts(const NavaidRecord& rec, const NearFields* near, RecordTexts& texts) {
  for (std::size_t column = 0; column < kFieldCount; ++column)
    texts.fields[column] = format_field(rec, field_at(column), texts.buffers[column]);
  texts.kind = record_kind(rec);
  texts.near = near != nullptr;
  if (near == nullptr) return;
  texts.near_fields[0] = tenths(near->distance_nm, false, texts.near_buffers[0]);
  texts.near_fields[1] = tenths(near->bearing_true, true, texts.near_buffers[1]);
  texts.near_fields[2] = tenths(near->bearing_mag, true, texts.near_buffers[2]);
}

void append_frequency(std::string& out, const RecordTexts& texts) {
  const std::string_view freq = text_of(texts, Field::freq);
  if (freq == "0") return;
  out += freq;
  if (frequency_unit(texts.kind) == " MHz" && freq.find('.') == std::string_view::npos) out += ".0";
}

void append_description(std::string& out, const RecordTexts& texts) {
  out +=
      texts.kind == FacilityKind::other ? text_of(texts, Field::type) : kind_text(texts.kind).label;
  const std::string_view freq = text_of(texts, Field::freq);
  if (freq != "0") {
    out += ' ';
    out += freq;
    out += frequency_unit(texts.kind);
  }
  const std::string_view name = text_of(texts, Field::name);
  if (!name.empty()) {
    out += ", ";
    out += name;
  }
  if (!texts.near) return;
  out += "; ";
  out += texts.near_fields[0];
  out += " nm, bearing ";
  out += texts.near_fields[1];
  out += " true, ";
  out += texts.near_fields[2];
  out += " magnetic to the point";
}

}  // namespace navtool
