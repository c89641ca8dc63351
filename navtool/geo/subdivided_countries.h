// The countries whose outlines navtool ships by first-level subdivision,
// each subdivision's ISO 3166-2 code of one or two letters or digits after
// the country's (DE-BY, CH-ZH, IT-RM, JP-13, AR-B): an import for one of
// them names each record by its subdivision. The other countries'
// subdivisions have longer codes (GB-ENG, MX-SON, AU-NSW) or none in the
// outlines, and their records keep the country's code. One table for the
// help and the tests, which hold it to the shipped outlines.
#pragma once

#include <string>
#include <string_view>

namespace navtool {

inline constexpr std::string_view kSubdividedCountries[] = {
    "AD", "AG", "AL", "AM", "AR", "AT", "BB", "BD", "BG", "BI", "BJ", "BN", "BO", "BR", "BT", "BW",
    "BY", "CA", "CH", "CL", "CM", "CR", "CU", "CV", "CY", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC",
    "ER", "ES", "ET", "FI", "FJ", "FR", "GA", "GD", "GE", "GM", "GN", "GQ", "GT", "GW", "GY", "HN",
    "HR", "HT", "ID", "IE", "IL", "IN", "IT", "JM", "JO", "JP", "KG", "KH", "KM", "KP", "KR", "KW",
    "LA", "LB", "LI", "LK", "LS", "LT", "ME", "MG", "MH", "MM", "MT", "MV", "MW", "MY", "MZ", "NE",
    "NG", "NI", "NP", "NR", "PA", "PT", "QA", "RO", "RS", "RW", "SA", "SB", "SD", "SE", "SG", "SH",
    "SK", "SL", "SM", "SN", "SO", "SR", "SS", "SV", "SZ", "TG", "TH", "TL", "TM", "TN", "TO", "TR",
    "TZ", "UA", "UM", "US", "UY", "UZ", "VC", "VN", "WF", "WS", "YE", "ZM", "ZW"};

// The table as lines of at most width characters, the codes apart by
// spaces, each line after indent.
std::string subdivided_countries_text(std::size_t width, std::string_view indent);

}  // namespace navtool
