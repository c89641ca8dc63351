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

void drop_repeated_rows() {
  std::vector<std::uint32_t> order;
  for (std::uint32_t i = 0; i < import_rows.size(); ++i)
    if (import_rows[i].kept) order.push_back(i);
  const auto place = [](std::uint32_t i) {
    const ImportRow& r = import_rows[i];
    return std::make_tuple(r.ident_view(), r.type[0], r.type[1], r.frequency, r.lat, r.lon);
  };
  // By place, the first read first among equals.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return place(a) < place(b); });
  for (std::size_t k = 1; k < order.size(); ++k) {
    if (place(order[k]) != place(order[k - 1])) continue;
    ImportRow& row = import_rows[order[k]];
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
