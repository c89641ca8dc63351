#include "navtool/formats/vor_folding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "navtool/formats/import_report.h"
#include "navtool/formats/import_rows.h"

namespace navtool {

void fold_dmes_into_vors() {
  // The kept VORs by ident, to look each DME's ident up in.
  std::vector<std::uint32_t> vors;
  for (std::uint32_t i = 0; i < import_rows.size(); ++i)
    if (import_rows[i].kept && import_rows[i].type[0] == 'V') vors.push_back(i);
  const auto by_ident = [](std::uint32_t a, std::uint32_t b) {
    return import_rows[a].ident_view() < import_rows[b].ident_view();
  };
  std::sort(vors.begin(), vors.end(), by_ident);

  for (ImportRow& dme : import_rows) {
    if (!dme.kept || (dme.type[0] != 'D' && dme.type[0] != 'T')) continue;
    const auto first = std::lower_bound(vors.begin(), vors.end(), dme.ident_view(),
                                        [](std::uint32_t v, std::string_view ident) {
                                          return import_rows[v].ident_view() < ident;
                                        });
    ImportRow* nearest = nullptr;
    double nearest_distance = 0;
    for (auto v = first; v != vors.end() && import_rows[*v].ident_view() == dme.ident_view(); ++v) {
      ImportRow& vor = import_rows[*v];
      const double dlat = std::fabs(vor.lat - dme.lat);
      const double dlon = std::fabs(vor.lon - dme.lon);
      if (dlat > kSamePlaceDegrees || dlon > kSamePlaceDegrees) continue;
      const double distance = dlat * dlat + dlon * dlon;
      if (nearest == nullptr || distance < nearest_distance)
        nearest = &vor, nearest_distance = distance;
    }
    if (nearest == nullptr) continue;
    if (dme.type[0] == 'T')
      nearest->type[1] = 'T';
    else if (nearest->type[1] == ' ')
      nearest->type[1] = 'D';
    dme.kept = false;
    report_row(ImportReason::folded_into_vor, dme.file, dme.line, dme.ident_view());
  }
}

}  // namespace navtool
