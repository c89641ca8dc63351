#include "tests/support/console_text.h"

namespace test_support {

std::string lines(std::initializer_list<std::string_view> text) {
  std::string out;
  for (std::string_view line : text) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string menu() {
  return lines({"      Orvane Maintenance ", "", "U  : Update Existing Data Base",
                "I  : Build new Index File", "S  : Sort an existing Data Base",
                "E  : Extract records from Data Base", "L  : List records on Data Base",
                "Q  : Quit", ""}) +
         std::string(kSelectionPrompt);
}

std::string records_read_line(long count) {
  return lines({std::to_string(count) + " records read."});
}

std::string file_not_found(std::string_view name) {
  return lines({"File " + std::string(name) + "  not found"});
}

std::string update_file_not_found(std::string_view name) {
  return lines({"Update File " + std::string(name) + "  not found"});
}

std::string end_of_input() { return lines({"End of input"}); }

std::string printer_page_header() {
  return lines({"\f",
                "Status Ident  T   Name                    "
                " Elev  Freq    Lat      Lon    Var"});
}

}  // namespace test_support
