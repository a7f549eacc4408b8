#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the project with BUILD_TESTING=OFF while CMake may find neither GoogleTest nor
# Google Benchmark, and checks that the programs to install are there and no test program is.
#   ohne_testwerkzeuge.sh CMAKE SOURCE_FOLDER
set -euo pipefail
cmake="$1"
quellen="$2"
bau="$(mktemp -d /tmp/kostrix-ohnetests-XXXXXX)"
trap 'rm -rf "$bau"' EXIT
"$cmake" -S "$quellen" -B "$bau" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$bau/konfiguration.log" 2>&1 || {
  cat "$bau/konfiguration.log"
  exit 1
}
"$cmake" --build "$bau" --target help >"$bau/ziele"
fehler=0
for ziel in aol-kostrix kostrix-sim; do
  grep -q "^\.\.\. $ziel\$" "$bau/ziele" || { echo "FEHLER: Ziel $ziel fehlt"; fehler=1; }
done
if grep -E '^\.\.\. (test_|bench_|fuzz_)' "$bau/ziele"; then
  echo "FEHLER: Test-, Benchmark- oder Fuzz-Programme ohne BUILD_TESTING"
  fehler=1
fi
if [ -f "$bau/CTestTestfile.cmake" ] && grep -q add_test "$bau/CTestTestfile.cmake"; then
  echo "FEHLER: Tests ohne BUILD_TESTING"
  fehler=1
fi
[ "$fehler" -eq 0 ] && echo "ohne GoogleTest und Google Benchmark konfiguriert"
exit "$fehler"
