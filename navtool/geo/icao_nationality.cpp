// The nationality letters of ICAO location indicators, as the ICAO's list
// of location indicators (Doc 7910) gives them to each state, by ISO 3166-1
// code. A prefix shared by a state and its territories, or by states whose
// fields once shared one, names each of them, so that a field the outlines
// place in any of them stays there: Svalbard under Norway's EN, the Aland
// Islands under Finland's EF, Western Sahara under Morocco's GM and Crimea
// under Russia's UR keep the outlines' answer.
#include "navtool/geo/icao_nationality.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace navtool {
namespace {

struct Nationality {
  std::string_view prefix;
  std::string_view countries;
};

// Sorted by prefix; a two-letter prefix wins over a one-letter one.
constexpr Nationality kNationalities[] = {
    {"AG", "SB"},          {"AN", "NR"},       {"AY", "PG"},          {"BG", "GL"},
    {"BI", "IS"},          {"BK", "XK"},       {"C", "CA"},           {"DA", "DZ"},
    {"DB", "BJ"},          {"DF", "BF"},       {"DG", "GH"},          {"DI", "CI"},
    {"DN", "NG"},          {"DR", "NE"},       {"DT", "TN"},          {"DX", "TG"},
    {"EB", "BE"},          {"ED", "DE"},       {"EE", "EE"},          {"EF", "FI AX"},
    {"EG", "GB GG JE IM"}, {"EH", "NL"},       {"EI", "IE"},          {"EK", "DK FO"},
    {"EL", "LU"},          {"EN", "NO SJ"},    {"EP", "PL"},          {"ES", "SE"},
    {"ET", "DE"},          {"EV", "LV"},       {"EY", "LT"},          {"FA", "ZA"},
    {"FB", "BW"},          {"FC", "CG"},       {"FD", "SZ"},          {"FE", "CF"},
    {"FG", "GQ"},          {"FH", "SH"},       {"FI", "MU"},          {"FJ", "IO"},
    {"FK", "CM"},          {"FL", "ZM"},       {"FM", "MG KM YT RE"}, {"FN", "AO"},
    {"FO", "GA"},          {"FP", "ST"},       {"FQ", "MZ"},          {"FS", "SC"},
    {"FT", "TD"},          {"FV", "ZW"},       {"FW", "MW"},          {"FX", "LS"},
    {"FY", "NA"},          {"FZ", "CD"},       {"GA", "ML"},          {"GB", "GM"},
    {"GC", "ES"},          {"GE", "ES"},       {"GF", "SL"},          {"GG", "GW"},
    {"GL", "LR"},          {"GM", "MA EH"},    {"GO", "SN"},          {"GQ", "MR"},
    {"GS", "EH MA"},       {"GU", "GN"},       {"GV", "CV"},          {"HA", "ET"},
    {"HB", "BI"},          {"HC", "SO"},       {"HD", "DJ"},          {"HE", "EG"},
    {"HH", "ER"},          {"HJ", "SS"},       {"HK", "KE"},          {"HL", "LY"},
    {"HR", "RW"},          {"HS", "SD SS"},    {"HT", "TZ"},          {"HU", "UG"},
    {"K", "US"},           {"LA", "AL"},       {"LB", "BG"},          {"LC", "CY"},
    {"LD", "HR"},          {"LE", "ES"},       {"LF", "FR PM"},       {"LG", "GR"},
    {"LH", "HU"},          {"LI", "IT SM VA"}, {"LJ", "SI"},          {"LK", "CZ"},
    {"LL", "IL PS"},       {"LM", "MT"},       {"LN", "MC"},          {"LO", "AT"},
    {"LP", "PT"},          {"LQ", "BA"},       {"LR", "RO"},          {"LS", "CH LI"},
    {"LT", "TR"},          {"LU", "MD"},       {"LV", "PS"},          {"LW", "MK"},
    {"LX", "GI"},          {"LY", "RS ME"},    {"LZ", "SK"},          {"MB", "TC"},
    {"MD", "DO"},          {"MG", "GT"},       {"MH", "HN"},          {"MK", "JM"},
    {"MM", "MX"},          {"MN", "NI"},       {"MP", "PA"},          {"MR", "CR"},
    {"MS", "SV"},          {"MT", "HT"},       {"MU", "CU"},          {"MW", "KY"},
    {"MY", "BS"},          {"MZ", "BZ"},       {"NC", "CK"},          {"NF", "FJ TO"},
    {"NG", "KI TV"},       {"NI", "NU"},       {"NL", "WF"},          {"NS", "WS AS"},
    {"NT", "PF"},          {"NV", "VU"},       {"NW", "NC"},          {"NZ", "NZ AQ"},
    {"OA", "AF"},          {"OB", "BH"},       {"OE", "SA"},          {"OI", "IR"},
    {"OJ", "JO PS"},       {"OK", "KW"},       {"OL", "LB"},          {"OM", "AE"},
    {"OO", "OM"},          {"OP", "PK"},       {"OR", "IQ"},          {"OS", "SY"},
    {"OT", "QA"},          {"OY", "YE"},       {"PA", "US"},          {"PB", "UM"},
    {"PC", "KI"},          {"PF", "US"},       {"PG", "GU MP"},       {"PH", "US"},
    {"PJ", "UM"},          {"PK", "MH"},       {"PL", "KI"},          {"PM", "UM"},
    {"PO", "US"},          {"PP", "US"},       {"PT", "FM PW"},       {"PW", "UM"},
    {"RC", "TW"},          {"RJ", "JP"},       {"RK", "KR"},          {"RO", "JP"},
    {"RP", "PH"},          {"SA", "AR"},       {"SB", "BR"},          {"SC", "CL"},
    {"SD", "BR"},          {"SE", "EC"},       {"SF", "FK"},          {"SG", "PY"},
    {"SI", "BR"},          {"SJ", "BR"},       {"SK", "CO"},          {"SL", "BO"},
    {"SM", "SR"},          {"SN", "BR"},       {"SO", "GF"},          {"SP", "PE"},
    {"SS", "BR"},          {"SU", "UY"},       {"SV", "VE"},          {"SW", "BR"},
    {"SY", "GY"},          {"TA", "AG"},       {"TB", "BB"},          {"TD", "DM"},
    {"TF", "GP MQ BL MF"}, {"TG", "GD"},       {"TI", "VI"},          {"TJ", "PR"},
    {"TK", "KN"},          {"TL", "LC"},       {"TN", "AW BQ CW SX"}, {"TQ", "AI"},
    {"TR", "MS"},          {"TT", "TT"},       {"TU", "VG"},          {"TV", "VC"},
    {"TX", "BM"},          {"U", "RU"},        {"UA", "KZ KG"},       {"UB", "AZ"},
    {"UC", "KG"},          {"UD", "AM"},       {"UG", "GE"},          {"UK", "UA"},
    {"UM", "BY RU"},       {"UR", "RU UA"},    {"UT", "TJ TM UZ"},    {"VA", "IN"},
    {"VC", "LK"},          {"VD", "KH"},       {"VE", "IN"},          {"VG", "BD"},
    {"VH", "HK"},          {"VI", "IN"},       {"VL", "LA"},          {"VM", "MO"},
    {"VN", "NP"},          {"VO", "IN"},       {"VQ", "BT"},          {"VR", "MV"},
    {"VT", "TH"},          {"VV", "VN"},       {"VY", "MM"},          {"WA", "ID"},
    {"WB", "MY BN"},       {"WI", "ID"},       {"WM", "MY"},          {"WP", "TL"},
    {"WQ", "ID"},          {"WR", "ID"},       {"WS", "SG"},          {"Y", "AU"},
    {"Z", "CN"},           {"ZK", "KP"},       {"ZM", "MN"},
};

// The entry of each prefix by its letters, one past the index into
// kNationalities (0: none): slot 27 x first + 0 for a one-letter prefix, 27 x
// first + 1 + second for a two-letter one, so that a lookup reads one slot.
constexpr int kSlots = 26 * 27;
constexpr int slot_of(char first, char second) {
  return (first - 'A') * 27 + (second == '\0' ? 0 : second - 'A' + 1);
}
constexpr std::array<std::uint8_t, kSlots> kBySlot = [] {
  std::array<std::uint8_t, kSlots> slots{};
  for (std::size_t i = 0; i < std::size(kNationalities); ++i) {
    const std::string_view p = kNationalities[i].prefix;
    slots[slot_of(p[0], p.size() > 1 ? p[1] : '\0')] = static_cast<std::uint8_t>(i + 1);
  }
  return slots;
}();
static_assert(std::size(kNationalities) < 255);

bool capital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string_view icao_nationality(std::string_view code) {
  if (code.size() != 4 || !capital(code[0]) || !capital(code[1])) return "";
  std::uint8_t at = kBySlot[slot_of(code[0], code[1])];
  if (at == 0) at = kBySlot[slot_of(code[0], '\0')];
  return at == 0 ? std::string_view() : kNationalities[at - 1].countries;
}

}  // namespace navtool
