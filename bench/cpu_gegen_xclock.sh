#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Processor time of the real program under Xvfb (with openbox) over one minute, online by the
# manual switch, offline, and online on a network interface as the line (the loopback interface,
# up and running, as pppd's ppp0 would be), against "xclock -update 1" over the same minute on
# the same server. All run at once; the time is each process's own (all its threads, from
# schedstat).
#   bench/cpu_gegen_xclock.sh [BUILD_DIR] [SECONDS]
set -eu
build=$(cd "${1:-build}" && pwd)
dauer=${2:-60}
programm="$build/app/aol-kostrix"
[ -x "$programm" ] || { echo "no $programm" >&2; exit 1; }
for p in Xvfb openbox xclock xdotool; do command -v "$p" >/dev/null || { echo "$p is missing (scripts/setup)" >&2; exit 1; }; done

tmp=$(mktemp -d)
pids=""
aufraeumen() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    sleep 0.5
    for p in $pids; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap aufraeumen EXIT INT TERM

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 800x600x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids="$pids $!"
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
openbox >"$tmp/openbox.log" 2>&1 &
pids="$pids $!"
sleep 1.5

# A copy of the program in a directory of its own with its files: tariffs entered, no billing
# reminder, the manual switch for the line (the serial port of the machine is not asked).
starten() {  # name, manual online (0/1), x, y[, network interface as the line]
    mkdir -p "$tmp/$1"
    cp "$programm" "$tmp/$1/"
    {
        printf '[PROGRAMM]\r\nPositionX=%s\r\nPositionY=%s\r\nManuellOnline=%s\r\n' "$3" "$4" "$2"
        [ -z "${5:-}" ] || printf 'Netzwerkschnittstelle=%s\r\n' "$5"
        printf '[ALLGEMEIN]\r\nOnlineAbrechnung=0\r\n'
        for t in TARIF_WERKTAGS TARIF_FEIERTAG TARIF_SONDER; do
            printf '[%s]\r\n' "$t"
            for h in 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23; do printf '%s=90\r\n' "$h"; done
        done
    } >"$tmp/$1/TARIMET.INI"
    (cd "$tmp/$1" && exec ./aol-kostrix >"$tmp/$1.log" 2>&1) &
    echo $!
}
online=$(starten online 1 10 10)
pids="$pids $online"
offline=$(starten offline 1 400 10)
pids="$pids $offline"
# A connection on a network interface, as with pppd: the loopback interface is up and running.
netz=$(starten netz 0 400 300 lo)
pids="$pids $netz"
xclock -update 1 -geometry 120x120+10+300 >"$tmp/xclock.log" 2>&1 &
xclock=$!
pids="$pids $xclock"

fenster=$(xdotool search --sync --onlyvisible --pid "$online" 2>/dev/null | head -n1)
xdotool search --sync --onlyvisible --pid "$offline" >/dev/null 2>&1
# The double click on "Online" (LabelOnline at 7,4, 35 x 14) switches the line on.
xdotool mousemove --window "$fenster" 24 11 click --repeat 2 --delay 60 1
sleep 2

zeit() {  # processor time of all threads of process $1 in nanoseconds
    s=0
    for t in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$t" && s=$((s + ns))
    done
    echo "$s"
}
a_on=$(zeit "$online"); a_off=$(zeit "$offline"); a_netz=$(zeit "$netz"); a_x=$(zeit "$xclock")
sleep "$dauer"
e_on=$(zeit "$online"); e_off=$(zeit "$offline"); e_netz=$(zeit "$netz"); e_x=$(zeit "$xclock")

on=$((e_on - a_on)); off=$((e_off - a_off)); netz=$((e_netz - a_netz)); x=$((e_x - a_x))
awk -v on="$on" -v off="$off" -v netz="$netz" -v x="$x" -v d="$dauer" 'BEGIN {
    printf "Prozessorzeit in %d s:\n", d
    printf "  xclock -update 1   %8.1f ms\n", x / 1e6
    printf "  online (Handschalter) %5.1f ms  = %.2f x xclock\n", on / 1e6, on / x
    printf "  offline            %8.1f ms  = %.2f x xclock\n", off / 1e6, off / x
    printf "  online (Schnittstelle lo) %3.1f ms  = %.2f x xclock\n", netz / 1e6, netz / x
}'
