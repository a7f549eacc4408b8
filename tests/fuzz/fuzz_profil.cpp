// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the profile reader and writer. Input: a few edits, then the file.
//   byte 0: number of edits (mod 8); each edit: kind, section, key, value length, value bytes.
// Checks: an untouched file comes out byte for byte; an edit changes only the key (or section)
// it names; a written key reads back as in a fresh file; an erased section reads as missing;
// what the layer holds after the edits is what a fresh read of its text gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Profil.h"
#include "core/Zeichensatz.h"

namespace {

const char* const kAbschnitte[] = {"A", "a", "LOGBUCH", "", "Ä", "PROGRAMM"};
const char* const kSchluessel[] = {"k", "K", "0001", "", "Zeit", "ö"};
constexpr size_t kA = sizeof kAbschnitte / sizeof *kAbschnitte;
constexpr size_t kS = sizeof kSchluessel / sizeof *kSchluessel;
constexpr const char* kVorgabe = "\x01vorgabe";

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

bool GleichOhneFall(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

std::vector<std::string> AlleLesen(const Profil& p) {
    std::vector<std::string> werte;
    for (const char* a : kAbschnitte)
        for (const char* s : kSchluessel) werte.push_back(p.TextLesen(a, s, kVorgabe));
    return werte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    size_t pos = 0;
    const auto byte = [&]() -> uint8_t { return pos < groesse ? daten[pos++] : 0; };

    struct Aenderung {
        uint8_t art;
        size_t abschnitt, schluessel;
        std::string wert;
    };
    std::vector<Aenderung> aenderungen(byte() % 8);
    for (auto& a : aenderungen) {
        a.art = byte() % 4;
        a.abschnitt = byte() % kA;
        a.schluessel = byte() % kS;
        const size_t laenge = byte();
        for (size_t i = 0; i < laenge && pos < groesse; ++i) a.wert += static_cast<char>(daten[pos++]);
    }
    const std::string datei(reinterpret_cast<const char*>(daten) + pos, groesse - pos);

    Profil p = Profil::AusText(datei);
    Pruefen(p.Text() == datei);
    std::vector<std::string> vorher = AlleLesen(p);
    for (const std::string& w : vorher) Pruefen(w == kVorgabe || Utf8Laenge(w) <= 255);

    for (const auto& a : aenderungen) {
        const std::string abschnitt = kAbschnitte[a.abschnitt], schluessel = kSchluessel[a.schluessel];
        std::string erwartet;
        switch (a.art) {
            case 0:
            case 1: {
                p.TextSchreiben(abschnitt, schluessel, a.wert);
                Profil frisch = Profil::AusText(p.kodierung() == Profil::Kodierung::Utf8 ? "" : "\xFF\n");
                frisch.TextSchreiben(abschnitt, schluessel, a.wert);
                erwartet = frisch.TextLesen(abschnitt, schluessel, kVorgabe);
                Pruefen(p.TextLesen(abschnitt, schluessel, kVorgabe) == erwartet);
                break;
            }
            case 2: {
                uint32_t muster = 0;
                for (char c : a.wert) muster = muster * 31u + static_cast<unsigned char>(c);
                const int32_t zahl = static_cast<int32_t>(muster);
                p.ZahlSchreiben(abschnitt, schluessel, zahl);
                Pruefen(p.ZahlLesen(abschnitt, schluessel, zahl ^ 1) == zahl);
                break;
            }
            case 3:
                p.AbschnittLoeschen(abschnitt);
                for (const char* s : kSchluessel) Pruefen(p.TextLesen(abschnitt, s, kVorgabe) == kVorgabe);
                break;
        }
        const std::vector<std::string> nachher = AlleLesen(p);
        for (size_t i = 0; i < kA; ++i)
            for (size_t k = 0; k < kS; ++k) {
                const bool betroffen = GleichOhneFall(kAbschnitte[i], abschnitt) &&
                                       (a.art == 3 || GleichOhneFall(kSchluessel[k], schluessel));
                if (!betroffen) Pruefen(nachher[i * kS + k] == vorher[i * kS + k]);
            }
        vorher = nachher;
    }

    // The picture in memory and a fresh read of its text agree (unless erasing took away the
    // only bytes that made the file Windows-1252: its encoding is judged on the whole file).
    const std::string text = p.Text();
    const Profil neu = Profil::AusText(text);
    Pruefen(neu.Text() == text);
    if (neu.kodierung() == p.kodierung()) Pruefen(AlleLesen(neu) == vorher);
    return 0;
}
