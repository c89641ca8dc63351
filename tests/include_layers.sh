#!/bin/sh
# The layers stay as drawn: every program and navtool source includes only
# its own folder and the folders beneath it, and only platform/*.cpp (the
# system layer, beneath the program and navtool alike) include POSIX
# headers or map memory. navtool's folders are layers of their own, named
# in includes by their path ("navtool/formats/csv_out.h"), on records/ and
# platform/. Tests (*_test.cpp, tests/), the fuzz targets and the
# benchmarks may include anything.
# Usage: tests/include_layers.sh SOURCE_DIR   (exits 1 after listing each breach)
set -eu
cd "$1"

# allowed FOLDER: the folders a file of FOLDER may include from.
allowed() {
  case $1 in
    platform) echo "platform" ;;
    records)  echo "records" ;;
    navfiles) echo "navfiles records platform" ;;
    sort)     echo "sort platform" ;;
    session)  echo "session navfiles records platform" ;;
    commands) echo "commands session navfiles sort records platform" ;;
    shell)    echo "shell commands session platform" ;;
    navtool)  echo "navtool/commands navtool/formats navtool/geo navtool/access navtool/run records platform" ;;
    navtool/commands) echo "navtool/commands navtool/formats navtool/geo navtool/access navtool/run records platform" ;;
    navtool/formats)  echo "navtool/formats navtool/geo navtool/access navtool/run records platform" ;;
    navtool/geo)      echo "navtool/geo navtool/access navtool/run records platform" ;;
    navtool/access)   echo "navtool/access navtool/run records platform" ;;
    navtool/run)      echo "navtool/run platform" ;;
  esac
}
posix_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|dirent|termios|poll|pty|spawn|signal|pthread|sys/[a-z_/]+)\.h>'

folders="platform records navfiles sort session commands shell
         navtool navtool/commands navtool/formats navtool/geo navtool/access navtool/run"
breaches=0
# A source in a folder of its own would escape the layers.
for file in $(find platform records navfiles sort session commands shell navtool \
                -name '*.h' -o -name '*.cpp'); do
  case " $(echo $folders) " in
    *" ${file%/*} "*) ;;
    *) echo "$file is in no layer: give ${file%/*} its place in tests/include_layers.sh"; breaches=1 ;;
  esac
done
for folder in $folders; do
  ok=$(allowed "$folder")
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    case $file in *_test.cpp) continue ;; esac
    # Every quoted include names its folder first: "folder/file.h", or
    # "navtool/folder/file.h".
    for target in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
      from=${target%/*}
      [ "$from" = "$target" ] && from="(none)"
      case " $ok " in
        *" $from "*) ;;
        *) echo "$file includes \"$target\": $folder may include only from $ok"; breaches=1 ;;
      esac
    done
    if [ "$folder" != platform ] || [ "${file%.h}" != "$file" ]; then
      if grep -Eq "$posix_header" "$file"; then
        echo "$file includes a POSIX header: only platform/*.cpp may"
        breaches=1
      fi
    fi
    # The program's memory comes from the system through platform/memory.h alone.
    if [ "$folder" != platform ] || [ "${file%.h}" != "$file" ]; then
      if grep -Eq '(^|[^_[:alnum:]])(::)?(mmap|munmap|mremap|sbrk|brk)[[:space:]]*\(' "$file"; then
        echo "$file maps or moves memory itself: only platform/*.cpp may"
        breaches=1
      fi
    fi
  done
done
exit $breaches
