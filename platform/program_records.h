// The program's records and their reset. Each program-wide record (the
// typed answers, the streams, the engine's state, the console's output,
// the printer, ...) is entered in one list by a ProgramRecord made beside
// its definition. Its initial value is its type's default member
// initialisers: the program starts with it, and reset_program_records
// assigns it again, so that an in-process test or a fuzz input starts as
// the program does. A record that holds something of the system (an open
// file, output not yet moved) names the step that gives it back first.
#pragma once

namespace platform {

struct ProgramRecord {
  const char* name;                      // the record's name, for a test's messages
  void* record;                          // the record itself
  void (*release)();                     // gives back what it holds of the system, or nullptr
  void (*assign_initial)(void* record);  // assigns the record its initial value
  bool (*initial)(const void* record);   // the record equals its initial value
  const ProgramRecord* next = nullptr;   // the record entered before, or nullptr

  // Enters record (of a type with == and whose default member
  // initialisers are its initial value) in the list. Made at the start of
  // the program, beside the record's definition.
  template <typename Record>
  ProgramRecord(Record& record, const char* record_name, void (*release_step)() = nullptr);
};

// Enters entry in the list: the constructor's work.
void enter_program_record(ProgramRecord& entry);

// The last record entered; the list goes on through next.
const ProgramRecord* program_records();

// Gives back what every record holds (its release step), then assigns
// every record its initial value.
// REQUIRES: no sort run in progress.
void reset_program_records();

template <typename Record>
ProgramRecord::ProgramRecord(Record& r, const char* record_name, void (*release_step)())
    : name(record_name),
      record(&r),
      release(release_step),
      assign_initial([](void* at) { *static_cast<Record*>(at) = Record{}; }),
      initial([](const void* at) { return *static_cast<const Record*>(at) == Record{}; }) {
  enter_program_record(*this);
}

}  // namespace platform
