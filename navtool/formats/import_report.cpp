#include "navtool/formats/import_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "navtool/formats/csv_out.h"
#include "navtool/formats/import_rows.h"

namespace navtool {
namespace {

// What each reason reads as after a count of one, and of more.
struct ReasonText {
  std::string_view one;
  std::string_view more;
};
constexpr std::array<ReasonText, kImportReasonCount> kReasonTexts = {{
    {"ILS part or marker", "ILS parts and markers"},
    {"approach point or GLS station", "approach points and GLS stations"},
    {"locator at an outer marker (LOM)", "locators at outer markers (LOM)"},
    {"test station", "test stations"},
    {"outside the NDB band (150-1750 kHz)", "outside the NDB band (150-1750 kHz)"},
    {"outside the VOR band (108.00-117.95 MHz)", "outside the VOR band (108.00-117.95 MHz)"},
    {"without a frequency", "without a frequency"},
    {"with an ident not of 1 to 5 capitals and digits",
     "with idents not of 1 to 5 capitals and digits"},
    {"airport of another type", "airports of other types"},
    {"navaid of another kind", "navaids of other kinds"},
    {"outside ", "outside "},  // + the country asked for
    {"outside the box", "outside the box"},
    {"in no country's outline", "in no country's outline"},
    {"in no state's outline", "in no state's outline"},
    {"row the list has twice", "rows the list has twice"},
    {"record load would refuse", "records load would refuse"},
    {"DME or TACAN folded into a VOR", "DMEs and TACANs folded into VORs"},
    {"NDB-DME kept as an NDB and a DME", "NDB-DMEs kept as an NDB and a DME each"},
    {"name cut to 20 characters", "names cut to 20 characters"},
    {"name spelled in plain ASCII", "names spelled in plain ASCII"},
    {"name taken from the ident", "names taken from the ident"},
    {"Cyrillic ident spelled in Latin letters", "Cyrillic idents spelled in Latin letters"},
    {"airport under another of its codes", "airports under another of their codes"},
    {"VOR with the model's variation", "VORs with the model's variation"},
    {"VOR variation brought within 180 degrees", "VOR variations brought within 180 degrees"},
    {"region guessed from the nearest outline", "regions guessed from the nearest outline"},
    {"elevation not given, taken as 0", "elevations not given, taken as 0"},
}};

constexpr std::size_t kIdentShown = 16;

struct ReportEntry {
  ImportReason reason;
  std::uint16_t file;
  std::uint32_t line;
  std::array<char, kIdentShown> ident;
  std::uint8_t ident_size;
  std::uint16_t distance_nm;  // region_guessed: to the nearest outline
  RecordDoubt refusal;        // load_refuses: what load would refuse
};

struct ImportReport {
  std::array<std::size_t, kImportReasonCount> counts{};
  std::vector<ReportEntry> entries;
  std::string country;
};

ImportReport report;

std::string reason_text(ImportReason reason, std::size_t count) {
  const ReasonText& texts = kReasonTexts[static_cast<std::size_t>(reason)];
  std::string text(count == 1 ? texts.one : texts.more);
  if (reason == ImportReason::other_country) text += report.country;
  return text;
}

}  // namespace

void report_row(ImportReason reason, std::uint16_t file, std::uint32_t line, std::string_view ident,
                std::uint16_t distance_nm) {
  // The two records of one row (an NDB-DME) count once.
  if (!report.entries.empty()) {
    const ReportEntry& last = report.entries.back();
    if (last.reason == reason && last.file == file && last.line == line) return;
  }
  ++report.counts[static_cast<std::size_t>(reason)];
  ReportEntry entry{reason, file, line, {}, 0, distance_nm, {}};
  entry.ident_size = static_cast<std::uint8_t>(std::min(ident.size(), kIdentShown));
  std::copy_n(ident.begin(), entry.ident_size, entry.ident.begin());
  report.entries.push_back(entry);
}

void report_refused(std::uint16_t file, std::uint32_t line, std::string_view ident,
                    const RecordDoubt& refusal) {
  const std::size_t before = report.entries.size();
  report_row(ImportReason::load_refuses, file, line, ident);
  if (report.entries.size() > before) report.entries.back().refusal = refusal;
}

void set_report_country(std::string_view country) { report.country = country; }

std::size_t reported_rows(ImportReason reason) {
  return report.counts[static_cast<std::size_t>(reason)];
}

void reset_import_report() { report = ImportReport{}; }

std::string import_summary() {
  std::size_t left_out = 0;
  std::string out_part, changed_part;
  for (std::size_t i = 0; i < kImportReasonCount; ++i) {
    const auto reason = static_cast<ImportReason>(i);
    const std::size_t n = report.counts[i];
    if (n == 0) continue;
    std::string& part = leaves_out(reason) ? out_part : changed_part;
    if (!part.empty()) part += ", ";
    part += std::to_string(n) + " " + reason_text(reason, n);
    if (leaves_out(reason)) left_out += n;
  }
  std::string text = left_out == 0 ? "no rows left out"
                                   : std::to_string(left_out) + (left_out == 1 ? " row" : " rows") +
                                         " left out: " + out_part;
  if (!changed_part.empty()) text += "; " + changed_part;
  return text;
}

void write_import_report(std::FILE* out) {
  const std::string_view header[] = {"file", "line", "ident", "outcome", "reason"};
  put_csv_row(out, header);
  std::stable_sort(report.entries.begin(), report.entries.end(),
                   [](const ReportEntry& a, const ReportEntry& b) {
                     return a.file != b.file ? a.file < b.file : a.line < b.line;
                   });
  for (const ReportEntry& e : report.entries) {
    const std::string line = std::to_string(e.line);
    std::string reason = reason_text(e.reason, 1);
    if (e.reason == ImportReason::region_guessed)
      reason += " (" + std::to_string(e.distance_nm) + " nm)";
    if (e.reason == ImportReason::load_refuses && e.refusal.what != nullptr)
      reason += " (" + std::string(field_name(e.refusal.field)) + ": " + e.refusal.what + ")";
    const std::string_view fields[] = {import_files[e.file], line,
                                       std::string_view(e.ident.data(), e.ident_size),
                                       leaves_out(e.reason) ? "left out" : "changed", reason};
    put_csv_row(out, fields);
  }
}

}  // namespace navtool
