// The bash completion script: commands after "navtool" (and import's
// after "import"), each command's options after a dash, the words of -f
// and --format (also as --format=) and of --airport-types (each after a
// comma too), folders after --data, and file names elsewhere, each one
// word whatever it holds.
#include <cstdio>
#include <string_view>

#include "navtool/commands/commands.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

constexpr std::string_view kBashScript =
    R"(# bash completion for navtool: source <(navtool completion bash)
_navtool() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  # bash parts --format=json into --format, = and json.
  if [[ $cur == = && $prev == --* ]]; then
    cur=""
  elif [[ $prev == = && ${COMP_WORDS[COMP_CWORD-2]} == --* ]]; then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  fi
  local commands="dump find load index diff delta check stats map import completion"
  local filters="--ident --type --state --name --freq --box --near --radius --nearest"
  if [ "$COMP_CWORD" -eq 1 ]; then
    COMPREPLY=($(compgen -W "$commands -h --help -V --version" -- "$cur"))
    return
  fi
  local options=""
  case ${COMP_WORDS[1]} in
    dump|find) options="-f --format $filters" ;;
    load) options="-f --format -u --upper-case --lenient" ;;
    diff) options="-s --summary" ;;
    delta) options="-o --output" ;;
    check) options="-m --max-problems" ;;
    stats) options="-f --format $filters" ;;
    map) options="-o --output --outline --no-outline $filters" ;;
    import)
      if [ "$COMP_CWORD" -eq 2 ]; then
        COMPREPLY=($(compgen -W "navdat ourairports -h --help" -- "$cur"))
        return
      fi
      options="-o --output --country --date --report --data"
      [ "${COMP_WORDS[2]}" = ourairports ] && options="$options --airports --navaids --airport-types" ;;
    completion) COMPREPLY=($(compgen -W "bash" -- "$cur")); return ;;
  esac
  case $prev in
    -f|--format)
      case ${COMP_WORDS[1]} in
        dump|find) COMPREPLY=($(compgen -W "csv tsv json ndjson geojson geojsonseq kml gpx" -- "$cur")) ;;
        load) COMPREPLY=($(compgen -W "csv tsv" -- "$cur")) ;;
        stats) COMPREPLY=($(compgen -W "table json" -- "$cur")) ;;
      esac
      return ;;
    -m|--max-problems|--ident|--type|--state|--name|--freq|--box|--near|--radius|--nearest|--country|--date) return ;;
    --airport-types)
      # The word after the last comma, the types before it kept.
      local last=${cur##*,}
      COMPREPLY=($(compgen -P "${cur%"$last"}" -W "large_airport medium_airport small_airport heliport seaplane_base balloonport closed" -- "$last"))
      return ;;
    --data)
      COMPREPLY=($(compgen -d -- "$cur"))
      return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options -h --help" -- "$cur"))
  else
    # One name a line, so a name holding spaces stays one word.
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}
complete -o filenames -F _navtool navtool
)";

}  // namespace

int completion_command() {
  std::fwrite(kBashScript.data(), 1, kBashScript.size(), stdout);
  return finish(kExitOk);
}

}  // namespace navtool
