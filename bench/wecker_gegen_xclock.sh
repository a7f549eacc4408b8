#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Wake-ups a second of the real program under Xvfb, against "xclock -update 1" on the same
# server over the same span: the context switches (voluntary and not) of all threads of each
# process, from /proc/PID/task/*/status. On these machines a wake-up costs far more processor
# time than the little work done in it, so this count, not the time, is the steady measure.
# All run at once, in ROUNDS spans of SECONDS each:
#   offline       the manual switch, offline, the value view
#   handschalter  the manual switch, online
#   schnittstelle a network interface as the line, up and running (one end of a veth pair in a
#                 network namespace of its own; as root only, else left out)
#   modem         a modem on a pseudo terminal (which has no modem lines: read on every tick)
# With -v each thread is shown as well.
#   bench/wecker_gegen_xclock.sh [-v] [BUILD_DIR] [SECONDS] [ROUNDS]
set -eu
einzeln=0
if [ "${1:-}" = "-v" ]; then einzeln=1; shift; fi
build=$(cd "${1:-build}" && pwd)
dauer=${2:-60}
runden=${3:-3}
programm="$build/app/aol-kostrix"
[ -x "$programm" ] || { echo "no $programm" >&2; exit 1; }
for p in Xvfb openbox xclock xdotool python3; do command -v "$p" >/dev/null || { echo "$p is missing (scripts/setup)" >&2; exit 1; }; done

# As root the whole run moves into a network namespace of its own, where a veth pair can be made
# without touching the machine's network. The X server's socket is a file and still reachable.
if [ "$(id -u)" = 0 ] && [ -z "${KOSTRIX_NETZRAUM:-}" ] && command -v unshare >/dev/null; then
    KOSTRIX_NETZRAUM=1 exec unshare --net -- "$0" $([ $einzeln = 1 ] && echo -v) "$build" "$dauer" "$runden"
fi
netzgeraet=""
if [ -n "${KOSTRIX_NETZRAUM:-}" ] && ip link add kx0 type veth peer name kx1 2>/dev/null; then
    ip link set kx1 up && ip link set kx0 up && netzgeraet=kx0
fi

tmp=$(mktemp -d)
pids=""
aufraeumen() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    sleep 0.5
    for p in $pids; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap aufraeumen EXIT INT TERM

# The server takes a free display itself and names it, so that runs beside this one (tests,
# another benchmark) never share it: their windows would be events for these.
Xvfb -screen 0 800x600x24 -nolisten tcp -displayfd 3 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids="$pids $!"
i=0
while [ ! -s "$tmp/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
export DISPLAY=":$(head -n1 "$tmp/display")"
openbox >"$tmp/openbox.log" 2>&1 &
pids="$pids $!"
sleep 1.5

# The modem's device: a pseudo terminal held open for the whole run.
python3 -c '
import os, pty, sys, time
m, s = pty.openpty()
print(os.ttyname(s), flush=True)
while True: time.sleep(3600)' >"$tmp/pty" &
pids="$pids $!"
i=0
while [ ! -s "$tmp/pty" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
pty=$(head -n1 "$tmp/pty")

# A copy of the program in a directory of its own with its files: tariffs entered, no billing
# reminder, the line as given.
starten() {  # name, x, y, manual online (0/1), [Netzwerkschnittstelle], [ModemGeraet]
    mkdir -p "$tmp/$1"
    cp "$programm" "$tmp/$1/"
    {
        printf '[PROGRAMM]\r\nPositionX=%s\r\nPositionY=%s\r\nManuellOnline=%s\r\n' "$2" "$3" "$4"
        [ -z "${5:-}" ] || printf 'Netzwerkschnittstelle=%s\r\n' "$5"
        [ -z "${6:-}" ] || printf 'ModemGeraet=%s\r\n' "$6"
        printf '[ALLGEMEIN]\r\nOnlineAbrechnung=0\r\n'
        for t in TARIF_WERKTAGS TARIF_FEIERTAG TARIF_SONDER; do
            printf '[%s]\r\n' "$t"
            for h in 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23; do printf '%s=90\r\n' "$h"; done
        done
    } >"$tmp/$1/TARIMET.INI"
    (cd "$tmp/$1" && exec ./aol-kostrix >"$tmp/$1.log" 2>&1) &
    echo $!
}
offline=$(starten offline 400 10 1)
handschalter=$(starten handschalter 10 10 1)
pids="$pids $offline $handschalter"
namen="offline handschalter"
if [ -n "$netzgeraet" ]; then
    schnittstelle=$(starten schnittstelle 400 300 0 "$netzgeraet")
    pids="$pids $schnittstelle"
    namen="$namen schnittstelle"
fi
modem=$(starten modem 10 300 0 "" "$pty")
xclock -update 1 -geometry 120x120+600+400 >"$tmp/xclock.log" 2>&1 &
xclock=$!
pids="$pids $modem $xclock"
namen="$namen modem xclock"

pid_von() { eval "echo \$$1"; }  # the process of the run named $1
for name in offline handschalter modem; do xdotool search --sync --onlyvisible --pid "$(pid_von $name)" >/dev/null 2>&1; done
# The double click on "Online" (LabelOnline at 7,4, 35 x 14) switches the line on.
fenster=$(xdotool search --sync --onlyvisible --pid "$handschalter" 2>/dev/null | head -n1)
xdotool mousemove --window "$fenster" 24 11 click --repeat 2 --delay 60 1
xdotool mousemove 790 590  # away from every window
sleep 3

wecker() {  # "tid name switches" for each thread of process $1
    for t in /proc/"$1"/task/*; do
        awk -v tid="${t##*/}" -v name="$(cat "$t/comm" 2>/dev/null | tr ' ' _)" \
            '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print tid, name, s }' "$t/status" 2>/dev/null || true
    done
}
runde=1
while [ $runde -le "$runden" ]; do
    for name in $namen; do wecker "$(pid_von $name)" >"$tmp/$name.a"; done
    sleep "$dauer"
    for name in $namen; do wecker "$(pid_von $name)" >"$tmp/$name.e"; done
    echo "Runde $runde: Aufwachen je Sekunde über $dauer s (alle Fäden)"
    x=$(awk -v d="$dauer" 'NR == FNR { a[$1] = $3; next } { s += $3 - a[$1] } END { printf "%.3f", s / d }' "$tmp/xclock.a" "$tmp/xclock.e")
    for name in $namen; do
        awk -v d="$dauer" -v name="$name" -v x="$x" -v einzeln="$einzeln" '
            NR == FNR { a[$1] = $3; next }
            { w = ($3 - a[$1]) / d; s += w; zeile[++n] = sprintf("      %-8s %-16s %7.3f", $1, $2, w) }
            END {
                printf "  %-14s %7.3f /s = %.2f x xclock\n", name, s, (x > 0 ? s / x : 0)
                if (einzeln) for (i = 1; i <= n; ++i) print zeile[i]
            }' "$tmp/$name.a" "$tmp/$name.e"
    done
    runde=$((runde + 1))
done
