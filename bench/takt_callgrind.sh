#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Instruction counts of the timer tick against its baselines, under callgrind, which counts the
# same run after run on this noisy machine. Usage: bench/takt_callgrind.sh [BUILD_DIR] [N]
set -eu
build=${1:-build}
n=${2:-100000}
aus=$(mktemp -d)
trap 'rm -rf "$aus"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$aus/cg.out" "$build/bench/bench_messwerk" --zaehlen="$n" \
    >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$aus/cg.out" 2>/dev/null | awk -v n="$n" '
    function zahl(s) { gsub(",", "", s); return s + 0 }
    /ZaehlenLocaltime\(int\)/ && !lt { lt = zahl($1) }
    /ZaehlenClockGettime\(int\)/ && !cg { cg = zahl($1) }
    /ZaehlenTakteSystemuhr\(int\)/ && !ts { ts = zahl($1) }
    /ZaehlenTakteSystemuhr195\(int\)/ && !t195 { t195 = zahl($1) }
    /ZaehlenTakteGestellteUhr\(int\)/ && !tg { tg = zahl($1) }
    END {
        printf "Befehle je Aufruf (N = %d)\n", n
        printf "  localtime_r der Uhrzeit      %8.1f\n", lt / n
        printf "  clock_gettime                %8.1f\n", cg / n
        printf "  Takt, Systemuhr              %8.1f  = %.2f x localtime_r\n", ts / n, ts / lt
        printf "  Takt, Systemuhr alle 195 ms  %8.1f  = %.2f x localtime_r\n", t195 / n, t195 / lt
        printf "  Takt, gestellte Uhr          %8.1f  = %.2f x localtime_r\n", tg / n, tg / lt
    }'
