#include "shell/menu_commands.h"

#include "commands/extract_command.h"
#include "commands/index_command.h"
#include "commands/sort_commands.h"
#include "commands/update_command.h"

const std::array<MenuCommand, 6> kMenuCommands = {{
    {'U', "Update",
     "update: sort an update file, merge it into the master file and write\n"
     "AIRPORTS.NEW (and the index AIRINDEX.NEW on request), with totals",
     update_command},
    {'I', "Build index", "build a new index file, AIRINDEX.NEW, of the master file's idents",
     build_index_command},
    {'S', "Sort", "sort the master file by chosen fields into AIRPORTS.NEW", sort_command},
    {'E', "Extract",
     "extract the records that match ids, facility types, state codes and\n"
     "a latitude/longitude box into AIRPORTS.EXT",
     extract_command},
    {'L', "List", "list the master file sorted by chosen fields", list_command},
    {kQuitLetter, "Quit", "quit", nullptr},
}};

const MenuCommand* menu_command(char letter) {
  for (const MenuCommand& command : kMenuCommands) {
    if (command.letter == letter) return &command;
  }
  return nullptr;
}
