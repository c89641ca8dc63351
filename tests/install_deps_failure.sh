#!/bin/sh
# When apt-get cannot install what is missing, the install script says what
# the machine lacks, that the install failed and the line to run by hand,
# and exits 1. The machine it sees has no commands but a root `id` and an
# apt-get whose every run fails, so make, g++ and cmake are missing.
# Usage: tests/install_deps_failure.sh SOURCE_DIR   (exits 1 when it does not)
set -eu
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho 0\n' > "$fake/id"
printf '#!/bin/sh\nexit 100\n' > "$fake/apt-get"
chmod +x "$fake/id" "$fake/apt-get"

status=0
PATH=$fake /bin/sh "$1/scripts/install-deps" build > "$fake/out" 2> "$fake/err" || status=$?
failed=0
[ "$status" -eq 1 ] || { echo "exit status $status, not 1"; failed=1; }
for line in "This machine lacks: make g++ cmake" "Installing them failed (apt-get install ended with status 100)." \
            "    apt-get install -y make g++ cmake"; do
  # Further packages may follow the three commands on a machine without the libraries.
  grep -qF -- "$line" "$fake/err" || { echo "missing from standard error: $line"; failed=1; }
done
[ "$failed" -eq 0 ] || { echo "--- standard error:"; cat "$fake/err"; }
exit $failed
