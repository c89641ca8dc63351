#include "navtool/formats/import_report.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "navtool/data/tool_exit.h"
#include "navtool/formats/csv_out.h"
#include "navtool/formats/import_rows.h"

namespace navtool {
namespace {

// What each reason reads as after its count.
constexpr std::array<std::string_view, kImportReasonCount> kReasonTexts = {
    "ILS and markers",
    "approach path points and GLS stations",
    "locators at outer markers (LOM)",
    "test stations",
    "outside the NDB band (190-1750 kHz)",
    "outside the VOR band (108.00-117.95 MHz)",
    "without a frequency",
    "with idents not of 1 to 5 capitals and digits",
    "airports of other types",
    "navaids of other kinds",
    "outside ",  // + the country asked for
    "in no country's outline",
    "in no state's outline",
    "DMEs and TACANs folded into VORs",
    "NDB-DMEs kept as an NDB and a DME",
    "names cut to 20 characters",
    "names spelled in plain ASCII",
    "names taken from the ident",
    "Cyrillic idents spelled in Latin letters",
    "airports under another of their codes",
    "VORs with the model's variation",
};

constexpr std::size_t kIdentShown = 16;

struct ReportEntry {
  ImportReason reason;
  std::uint16_t file;
  std::uint32_t line;
  std::array<char, kIdentShown> ident;
  std::uint8_t ident_size;
};

struct ImportReport {
  std::array<std::size_t, kImportReasonCount> counts{};
  std::vector<ReportEntry> entries;
  std::string country;
};

ImportReport report;

std::string reason_text(ImportReason reason) {
  std::string text(kReasonTexts[static_cast<std::size_t>(reason)]);
  if (reason == ImportReason::other_country) text += report.country;
  return text;
}

}  // namespace

void report_row(ImportReason reason, std::uint16_t file, std::uint32_t line,
                std::string_view ident) {
  ++report.counts[static_cast<std::size_t>(reason)];
  ReportEntry entry{reason, file, line, {}, 0};
  entry.ident_size = static_cast<std::uint8_t>(std::min(ident.size(), kIdentShown));
  std::copy_n(ident.begin(), entry.ident_size, entry.ident.begin());
  report.entries.push_back(entry);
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
    part += std::to_string(n) + " " + reason_text(reason);
    if (leaves_out(reason)) left_out += n;
  }
  std::string text = left_out == 0 ? "no rows left out"
                                   : std::to_string(left_out) + (left_out == 1 ? " row" : " rows") +
                                         " left out: " + out_part;
  if (!changed_part.empty()) text += "; " + changed_part;
  return text;
}

void write_import_report(const std::string& name) {
  std::FILE* out = std::fopen(name.c_str(), "w");
  if (out == nullptr) fail_system(name, "cannot create", errno);
  const std::string_view header[] = {"file", "line", "ident", "outcome", "reason"};
  put_csv_row(out, header);
  std::stable_sort(report.entries.begin(), report.entries.end(),
                   [](const ReportEntry& a, const ReportEntry& b) {
                     return a.file != b.file ? a.file < b.file : a.line < b.line;
                   });
  for (const ReportEntry& e : report.entries) {
    const std::string line = std::to_string(e.line);
    const std::string reason = reason_text(e.reason);
    const std::string_view fields[] = {import_files[e.file], line,
                                       std::string_view(e.ident.data(), e.ident_size),
                                       leaves_out(e.reason) ? "left out" : "changed", reason};
    put_csv_row(out, fields);
  }
  const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
  const int err = errno;
  if (std::fclose(out) != 0 || !flushed) fail_system(name, "cannot write", flushed ? errno : err);
}

}  // namespace navtool
