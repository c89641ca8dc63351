// A data file of any bytes (cut to whole blocks, so that the reader never
// meets the short block that stops the program) through the I command with
// the listing on the screen or the printer, and every record it holds
// listed once more under a status letter. The index must hold the ident of
// every record the reader hands out: each slot that begins with neither 0
// nor 0x14, in file order, 51 to a block, one zero block when there is none.
// The fixed-point text of the listing's reals, and of any double the same
// bytes hold, must be that of their exact decimal expansion rounded half
// away from zero (the text has a quick way for the common values).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/console.h"
#include "platform/program_records.h"
#include "records/navaid_record.h"
#include "records/packed_real.h"
#include "records/real_text.h"
#include "session/listing.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "shell/menu.h"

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

// The value of a PackedReal: (-1)^sign * 2^(e-129) * (1 + f/2^23), 0 when e is 0.
double packed_value(const std::uint8_t* b) {
  if (b[3] == 0) return 0;
  const std::uint32_t f = b[0] | (b[1] << 8) | ((b[2] & 0x7F) << 16);
  const double magnitude = std::ldexp(1.0 + f / 8388608.0, b[3] - 129);
  return (b[2] & 0x80) != 0 ? -magnitude : magnitude;
}

// The fixed-point text from the exact digits, right-aligned in width.
std::string fixed_text(double value, int decimals, int width) {
  DecimalDigits d;
  exact_decimal(value, d);
  round_decimal(d, d.point + decimals);
  const auto digit = [&d](int position) {
    return position >= 0 && position < d.count ? d.digits[position] : '0';
  };
  std::string text = d.negative ? "-" : "";
  if (d.point <= 0) text += '0';
  for (int i = 0; i < d.point; ++i) text += digit(i);
  if (decimals > 0) text += '.';
  for (int i = 0; i < decimals; ++i) text += digit(d.point + i);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

void check_fixed(double value, int decimals, int width) {
  char out[kFixedTextMax];
  const std::size_t length = format_fixed(value, decimals, width, ' ', out);
  fuzz::check(std::string(out, length) == fixed_text(value, decimals, width), "fixed-point text");
}

// The reals of a record as the listing shows them: the frequency and the
// minutes with one decimal, the variation with none.
void check_record_reals(const NavaidRecord& rec) {
  for (std::size_t at : {record_field::kFrequency, record_field::kLatMinutes,
                         record_field::kLonMinutes, record_field::kVariation}) {
    const PackedReal real = record_real(rec, at);
    const double value = packed_value(real.bytes.data());
    fuzz::check(packed_real_value(real) == value, "the value of a packed real");
    check_fixed(value, at == record_field::kVariation ? 0 : 1,
                at == record_field::kFrequency ? 5 : 4);
  }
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
  platform::reset_program_records();  // each input starts as the program does
  fuzz::write_file("NAV", data);

  fuzz::type_answers({"i", "NAV", std::string(1, target)});
  show_menu();
  run_menu_choice();
  fuzz::finish_answers();
  fuzz::check(fuzz::read_file("AIRINDEX.NEW") == expected_index(data),
              "the index of the records read");

  program_state.record_status = status;
  for (std::size_t at = 0; at < data.size(); at += 255) {
    for (std::size_t slot = 0; slot < 5; ++slot) {
      NavaidRecord rec;
      for (std::size_t b = 0; b < kRecordBytes; ++b)
        rec.bytes[b] = static_cast<std::uint8_t>(data[at + slot * 50 + b]);
      list_record(rec);
      if (at < 4 * 255) check_record_reals(rec);  // the first blocks: exact digits are long work
    }
  }
  platform::console_flush();
  for (std::size_t at = 0; at + 8 <= data.size() && at < 16 * 8; at += 8) {
    double value;
    std::memcpy(&value, data.data() + at, sizeof value);
    if (std::isfinite(value)) check_fixed(value, data[at] & 3, 5);
  }
  return 0;
}
