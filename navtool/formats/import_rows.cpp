#include "navtool/formats/import_rows.h"

#include <algorithm>
#include <tuple>

#include "navtool/formats/ascii_text.h"

namespace navtool {

std::vector<ImportRow> import_rows;
std::vector<std::string> import_files;

void reset_import_rows() {
  import_rows.clear();
  import_files.clear();
}

std::uint16_t add_import_file(const std::string& name) {
  import_files.push_back(name);
  return static_cast<std::uint16_t>(import_files.size() - 1);
}

bool set_row_ident(ImportRow& row, std::string_view text) {
  bool spelled = false;
  const std::size_t n = ident_letters(text, row.ident.data(), row.ident.size(), spelled);
  if (n == 0) return false;
  row.ident_size = static_cast<std::uint8_t>(n);
  if (spelled) mark_change(row, ImportReason::ident_spelled);
  return true;
}

void set_row_town(ImportRow& row, std::string_view name, TypeWords words) {
  row.town = town_of(name, words);
  if (row.town.cut) mark_change(row, ImportReason::name_cut);
  if (row.town.respelled) mark_change(row, ImportReason::name_respelled);
  if (row.town.size == 0) mark_change(row, ImportReason::name_from_ident);
}

namespace {

// What makes two rows the same place: the ident and the facility codes as
// one number (the ident's characters from the top, NUL padded, so that the
// numbers go in the order of the texts), the frequency and the position;
// and the row.
struct RowPlace {
  std::uint64_t codes;
  double frequency, lat, lon;
  std::uint32_t row;
};

RowPlace place_of(std::uint32_t i) {
  const ImportRow& r = import_rows[i];
  std::uint64_t codes = 0;
  for (std::size_t k = 0; k < r.ident.size(); ++k)
    codes = codes << 8 | (k < r.ident_size ? static_cast<unsigned char>(r.ident[k]) : 0u);
  codes = codes << 8 | static_cast<unsigned char>(r.type[0]);
  codes = codes << 8 | static_cast<unsigned char>(r.type[1]);
  return {codes, r.frequency, r.lat, r.lon, i};
}

bool same_place(const RowPlace& a, const RowPlace& b) {
  return a.codes == b.codes && a.frequency == b.frequency && a.lat == b.lat && a.lon == b.lon;
}

}  // namespace

void drop_repeated_rows() {
  std::vector<RowPlace> places;
  places.reserve(import_rows.size());
  for (std::uint32_t i = 0; i < import_rows.size(); ++i)
    if (import_rows[i].kept) places.push_back(place_of(i));
  // By place, the first read first among equals.
  std::sort(places.begin(), places.end(), [](const RowPlace& a, const RowPlace& b) {
    return std::tie(a.codes, a.frequency, a.lat, a.lon, a.row) <
           std::tie(b.codes, b.frequency, b.lat, b.lon, b.row);
  });
  for (std::size_t k = 1; k < places.size(); ++k) {
    if (!same_place(places[k], places[k - 1])) continue;
    ImportRow& row = import_rows[places[k].row];
    row.kept = false;
    report_row(ImportReason::repeated, row.file, row.line, row.ident_view());
  }
}

void report_row_changes() {
  for (const ImportRow& row : import_rows) {
    if (!row.kept || row.changes == 0) continue;
    for (std::size_t i = 0; i < kImportReasonCount; ++i)
      if (row.changes & (1u << i))
        report_row(
            static_cast<ImportReason>(i), row.file, row.line, row.ident_view(),
            i == static_cast<std::size_t>(ImportReason::region_guessed) ? row.guessed_nm : 0);
  }
}

}  // namespace navtool
