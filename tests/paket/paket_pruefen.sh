#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from this build folder, lists and unpacks it, runs the unpacked
# programs, and lets desktop-file-validate, appstreamcli and lintian judge what was built.
#   paket_pruefen.sh BUILD_FOLDER VERSION
# Exit status 77: a checking tool is missing (the test counts as skipped).
set -euo pipefail
bau="$1"
version="$2"

for werkzeug in cpack dpkg-deb desktop-file-validate appstreamcli lintian; do
  if ! command -v "$werkzeug" >/dev/null; then
    echo "$werkzeug fehlt (scripts/setup installiert es)"
    exit 77
  fi
done

arbeit="$(mktemp -d /tmp/kostrix-paket-XXXXXX)"
trap 'rm -rf "$arbeit"' EXIT
fehler=0
pruefen() {  # pruefen TEXT BEDINGUNG...: reports and counts a failed check
  local text="$1"
  shift
  if "$@"; then echo "ok: $text"; else echo "FEHLER: $text"; fehler=$((fehler + 1)); fi
}

echo "== Paket bauen"
cpack -G DEB --config "$bau/CPackConfig.cmake" -B "$arbeit/paket" >"$arbeit/cpack.log" 2>&1 || {
  cat "$arbeit/cpack.log"
  exit 1
}
paket="$arbeit/paket/aol-kostrix_${version}_$(dpkg --print-architecture).deb"
[ -f "$paket" ] || { echo "kein Paket $paket"; ls -la "$arbeit/paket"; exit 1; }
ls -l "$paket"

echo "== Kopf"
dpkg-deb -I "$paket"
feld() { dpkg-deb -f "$paket" "$1"; }
pruefen "Paketname" test "$(feld Package)" = aol-kostrix
pruefen "Version aus dem Projekt" test "$(feld Version)" = "$version"
pruefen "Betreuer eingetragen" grep -Eq '^.+ <[^ @]+@[^ @]+>$' <<<"$(feld Maintainer)"
for bibliothek in libc6 libqt6widgets6 libqt6printsupport6; do
  pruefen "Abhängigkeit von dpkg-shlibdeps: $bibliothek mit Version" \
    grep -Eq "(^|, )$bibliothek \(>= [0-9.]+\)" <<<"$(feld Depends)"
done

echo "== Inhalt"
dpkg-deb -c "$paket" | tee "$arbeit/inhalt"
for datei in usr/bin/aol-kostrix usr/bin/kostrix-sim usr/share/applications/aol-kostrix.desktop \
             usr/share/icons/hicolor/scalable/apps/aol-kostrix.svg \
             usr/share/icons/hicolor/16x16/apps/aol-kostrix.png usr/share/icons/hicolor/256x256/apps/aol-kostrix.png \
             usr/share/man/man1/aol-kostrix.1.gz usr/share/man/man1/kostrix-sim.1.gz \
             usr/share/doc/aol-kostrix/README.md usr/share/doc/aol-kostrix/hilfe.html \
             usr/share/doc/aol-kostrix/copyright usr/share/doc/aol-kostrix/changelog.gz; do
  pruefen "$datei im Paket" grep -q " \./$datei\$" "$arbeit/inhalt"
done
pruefen "Metainfo im Paket" grep -Eq ' \./usr/share/metainfo/[^/]+\.metainfo\.xml$' "$arbeit/inhalt"
pruefen "nur unter /usr" test -z "$(grep -Ev ' \./(usr/.*)?$' "$arbeit/inhalt")"

echo "== Auspacken und starten"
wurzel="$arbeit/wurzel"
dpkg-deb -x "$paket" "$wurzel"
# No display and an empty home: what ends at once must neither need a screen nor leave files.
heim="$arbeit/heim"
mkdir -p "$heim"
laufen() { env -i PATH=/usr/bin:/bin HOME="$heim" LANG=C.UTF-8 "$@"; }
ausgabe="$(laufen "$wurzel/usr/bin/aol-kostrix" --version)"
pruefen "aol-kostrix --version: $ausgabe" test "$ausgabe" = "aol-kostrix $version"
laufen "$wurzel/usr/bin/aol-kostrix" --help >"$arbeit/hilfe"
pruefen "aol-kostrix --help beginnt mit dem Aufruf" grep -q '^Aufruf: aol-kostrix \[--verzeichnis VERZEICHNIS\]$' "$arbeit/hilfe"
pruefen "aol-kostrix --help nennt --verzeichnis" grep -q -- '--verzeichnis VERZEICHNIS  ' "$arbeit/hilfe"
ausgabe="$(laufen "$wurzel/usr/bin/kostrix-sim" --version)"
pruefen "kostrix-sim --version: $ausgabe" test "$ausgabe" = "kostrix-sim $version"
status=0
laufen "$wurzel/usr/bin/aol-kostrix" --gibtsnicht >/dev/null 2>"$arbeit/meldung" || status=$?
pruefen "unbekannte Option: Rückgabewert 2 (war $status)" test "$status" -eq 2
pruefen "unbekannte Option: Meldung" grep -q '^aol-kostrix: unbekannte Option --gibtsnicht$' "$arbeit/meldung"
pruefen "nichts angelegt" test -z "$(ls -A "$heim")"

echo "== Prüfwerkzeuge"
pruefen "desktop-file-validate" desktop-file-validate "$wurzel/usr/share/applications/aol-kostrix.desktop"
pruefen "appstreamcli validate --no-net" appstreamcli validate --no-net "$wurzel"/usr/share/metainfo/*.metainfo.xml
lintian --tag-display-limit 0 "$paket" 2>&1 | grep -v 'running with root privileges' | tee "$arbeit/lintian" || true
pruefen "lintian ohne E:" test -z "$(grep '^E:' "$arbeit/lintian")"
# The hardening is named only among lintian's informational tags.
lintian -I --tag-display-limit 0 "$paket" 2>&1 | grep 'hardening-' >"$arbeit/haertung" || true
pruefen "lintian -I ohne hardening-no-*" test ! -s "$arbeit/haertung"
for programm in aol-kostrix kostrix-sim; do
  pruefen "$programm: Stapelschutz" grep -q __stack_chk_fail <(nm -D --undefined-only "$wurzel/usr/bin/$programm")
  pruefen "$programm: full RELRO (BIND_NOW)" grep -q 'BIND_NOW' <(readelf -d "$wurzel/usr/bin/$programm")
done

pruefen "Menüeintrag des Pakets ruft aol-kostrix über PATH auf" \
  grep -qx 'Exec=aol-kostrix' "$wurzel/usr/share/applications/aol-kostrix.desktop"

echo "== Installieren für den Benutzer (wie scripts/run nach ~/.local)"
lokal="$arbeit/heim/.local"
cmake --install "$bau" --prefix "$lokal" >"$arbeit/install.log"
pruefen "Programm in bin" test -x "$lokal/bin/aol-kostrix"
pruefen "Symbol in hicolor" test -f "$lokal/share/icons/hicolor/48x48/apps/aol-kostrix.png"
pruefen "Menüeintrag mit vollem Pfad" grep -qx "Exec=$lokal/bin/aol-kostrix" "$lokal/share/applications/aol-kostrix.desktop"
pruefen "desktop-file-validate (Benutzer)" desktop-file-validate "$lokal/share/applications/aol-kostrix.desktop"

[ "$fehler" -eq 0 ] || { echo "$fehler Prüfungen fehlgeschlagen"; exit 1; }
echo "Paket in Ordnung"
