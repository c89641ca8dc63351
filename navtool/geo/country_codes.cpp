#include "navtool/geo/country_codes.h"

#include <array>

namespace navtool {
namespace {

// Every code, two letters each, in order.
constexpr std::string_view kCodes =
    "ADAEAFAGAIALAMAOAQARASATAUAWAXAZBABBBDBEBFBGBHBIBJBLBMBNBOBQBRBSBTBVBWBYBZ"
    "CACCCDCFCGCHCICKCLCMCNCOCRCUCVCWCXCYCZDEDJDKDMDODZECEEEGEHERESETFIFJFKFMFO"
    "FRGAGBGDGEGFGGGHGIGLGMGNGPGQGRGSGTGUGWGYHKHMHNHRHTHUIDIEILIMINIOIQIRISITJE"
    "JMJOJPKEKGKHKIKMKNKPKRKWKYKZLALBLCLILKLRLSLTLULVLYMAMCMDMEMFMGMHMKMLMMMNMO"
    "MPMQMRMSMTMUMVMWMXMYMZNANCNENFNGNINLNONPNRNUNZOMPAPEPFPGPHPKPLPMPNPRPSPTPW"
    "PYQARERORSRURWSASBSCSDSESGSHSISJSKSLSMSNSOSRSSSTSVSXSYSZTCTDTFTGTHTJTKTLTM"
    "TNTOTRTTTVTWTZUAUGUMUSUYUZVAVCVEVGVIVNVUWFWSXKYEYTZAZMZW";
static_assert(kCodes.size() == 2 * 250);

// Codes that are not a country's but are taken for one: other standards'
// and everyday abbreviations.
constexpr std::array<std::array<std::string_view, 3>, 2> kMistaken = {{
    {"UK", "the United Kingdom", "GB"},
    {"EL", "Greece", "GR"},
}};

}  // namespace

bool known_country_code(std::string_view code) {
  if (code.size() != 2) return false;
  for (std::size_t at = 0; at < kCodes.size(); at += 2)
    if (kCodes.substr(at, 2) == code) return true;
  return false;
}

MeantCountry country_meant_by(std::string_view code) {
  for (const auto& [mistake, name, right] : kMistaken)
    if (mistake == code) return {name, right};
  return {};
}

}  // namespace navtool
