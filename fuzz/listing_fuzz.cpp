// A data file of any bytes (cut to whole blocks, so that the reader never
// meets the short block that stops the program) through the I command with
// the listing on the screen or the printer, and every record it holds
// listed once more under a status letter. The index must hold the ident of
// every record the reader hands out: each slot that begins with neither 0
// nor 0x14, in file order, 51 to a block, one zero block when there is none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "navfiles/listing.h"
#include "navfiles/navaid_record.h"
#include "platform/console.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "shell/prompts.h"

namespace {

std::string expected_index(std::string_view data) {
  std::string idents;
  for (std::size_t at = 0; at + 255 <= data.size(); at += 255) {
    for (std::size_t slot = 0; slot < 5; ++slot) {
      const std::string_view rec = data.substr(at + slot * 50, 50);
      if (rec[0] != '\0' && rec[0] != '\x14') idents += rec.substr(0, 5);
    }
  }
  const std::size_t entries = idents.size() / 5;
  const std::size_t blocks = entries == 0 ? 1 : (entries + 50) / 51;
  idents.resize(blocks * 255, '\0');
  return idents;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_world();
  platform::console_start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  const char target = "SPX"[bytes[0] % 3];  // X lists on the screen too
  const char status = static_cast<char>(bytes[1]);
  const std::string_view data =
      fuzz::whole_blocks(std::string_view(reinterpret_cast<const char*>(bytes) + 2, size - 2));
  fuzz::empty_scratch_folder();
  fuzz::write_file("NAV", data);

  fuzz::type_answers({"i", "NAV", std::string(1, target)});
  show_menu();
  run_menu_choice();
  fuzz::finish_answers();
  fuzz::check(fuzz::read_file("AIRINDEX.NEW") == expected_index(data), "the index of the records read");

  program_state.record_status = status;
  for (std::size_t at = 0; at < data.size(); at += 255) {
    for (std::size_t slot = 0; slot < 5; ++slot) {
      NavaidRecord rec;
      for (std::size_t b = 0; b < kRecordBytes; ++b)
        rec.bytes[b] = static_cast<std::uint8_t>(data[at + slot * 50 + b]);
      list_record(rec);
    }
  }
  platform::console_flush();
  return 0;
}
