// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Anzeigetexte.h"

#include <algorithm>

#include "core/Formate.h"

namespace {

// Grouping turns "001234" into "00 12 34": eight characters, which LEDZuordnung spreads over all
// six digits, with the blanks as unlit separators.
std::string EinheitenLED(int32_t einheiten) {
    const std::string s = ZahlText(einheiten, 6);
    if (s.size() != 6) return s;  // a million units and more: no grouping fits
    return s.substr(0, 2) + " " + s.substr(2, 2) + " " + s.substr(4, 2);
}

// A blank or any unknown character gives the unlit separator; kTrennerSchwarz never results from a
// text.
int TrennerArt(char c) {
    switch (c) {
        case ':': return kTrennerDoppelpunkt;
        case '.': return kTrennerPunkt;
        case ',': return kTrennerKomma;
        default: return kTrennerLeer;
    }
}

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The counts come from `a`, while `jetzt` and `trenner` matter only for date and clock. Units are
// grouped for LED digits alone; elsewhere they stay plain.
std::optional<std::string> Hauptwert(int16_t modus, const TZaehler& a, bool ledAnzeige,
                                     TDateTime jetzt, const Trenner& trenner) {
    switch (modus) {
        case kModusZeit: return ZeitText(a.Zeit);
        case kModusEinheiten: return ledAnzeige ? EinheitenLED(a.Einheiten) : ZahlText(a.Einheiten, 6);
        case kModusTelefonkosten: return PfennigText(a.Telefonkosten);
        case kModusOnlinezeit: return ZeitText(a.Onlinezeit);
        case kModusOnlinekosten: return PfennigText(a.Onlinekosten);
        case kModusGesamtkosten: return PfennigText(a.Gesamtkosten);
        case kModusDatum: return DatumZeitText(jetzt, "dd/mm/yy", trenner);
        case kModusUhrzeit: return DatumZeitText(jetzt, "hh:mm:ss", trenner);
        default: return std::nullopt;
    }
}

std::optional<std::string> Zweitwert(int16_t modus, bool restzeit, const TZaehler& a,
                                     const TZaehler& g) {
    // Tested before the mode, so the remaining time also appears in modes that have no second
    // value of their own. It is taken from the current record `a`, whereas the totals below come
    // from `g`.
    if (restzeit) return ZeitText(a.EinheitRest);
    switch (modus) {
        case kModusZeit: return ZeitText(g.Zeit);
        case kModusEinheiten: return ZahlText(g.Einheiten, 6);
        case kModusTelefonkosten: return PfennigText(g.Telefonkosten);
        case kModusOnlinezeit: return ZeitText(g.Onlinezeit);
        case kModusOnlinekosten: return PfennigText(g.Onlinekosten);
        case kModusGesamtkosten: return PfennigText(g.Gesamtkosten);
        default: return std::nullopt;
    }
}

std::optional<std::string> MinimiertTitel(int16_t modus, const TZaehler& a) {
    switch (modus) {
        case kModusZeit: return "Verb.Dauer: " + ZeitText(a.Zeit);
        case kModusEinheiten: return "Einheiten: " + ZahlText(a.Einheiten, 6);
        case kModusTelefonkosten: return "Tel.Kosten: " + PfennigText(a.Telefonkosten) + " DM";
        case kModusOnlinezeit: return "Onlinezeit: " + ZeitText(a.Onlinezeit);
        case kModusOnlinekosten: return "Onl.Kosten: " + PfennigText(a.Onlinekosten) + " DM";
        case kModusGesamtkosten: return "Ges.Kosten: " + PfennigText(a.Gesamtkosten) + " DM";
        default: return std::nullopt;
    }
}

// The array is static, so the returned reference stays valid for the whole run. The six mode
// labels come first, then the two unit labels that several modes share.
const std::array<const char*, 8>& ModusLabels() {
    static const std::array<const char*, 8> labels{
        "LabelDauer",        "LabelEinheiten",    "LabelTelefonkosten", "LabelOnlinezeit",
        "LabelOnlinekosten", "LabelGesamtkosten", "Labelhhmmss",        "LabelDM"};
    return labels;
}

// Durations light the hhmmss label and amounts the DM label along with their own; the unit count
// has no unit label. The names must be spelt as in ModusLabels, as both refer to the same objects.
std::vector<std::string> AquaLabels(int16_t modus) {
    switch (modus) {
        case kModusZeit: return {"LabelDauer", "Labelhhmmss"};
        case kModusEinheiten: return {"LabelEinheiten"};
        case kModusTelefonkosten: return {"LabelTelefonkosten", "LabelDM"};
        case kModusOnlinezeit: return {"LabelOnlinezeit", "Labelhhmmss"};
        case kModusOnlinekosten: return {"LabelOnlinekosten", "LabelDM"};
        case kModusGesamtkosten: return {"LabelGesamtkosten", "LabelDM"};
        default: return {};
    }
}

LEDBild LEDZuordnung(const std::string& text) {
    // Place of each character: 0..5 a digit, -1/-2 the first/second separator.
    static constexpr int acht[8] = {0, 1, -1, 2, 3, -2, 4, 5};
    // An amount such as "0123,45" gives the digits 0 1 2 3 4 5 and a comma as second separator. No
    // entry is -1, so the first separator keeps its unlit start value.
    static constexpr int betrag[7] = {0, 1, 2, 3, -2, 4, 5};

    LEDBild bild;
    // Places the text does not reach must stay dark. Left at the zeros of a new LEDBild, they
    // would show the digit 0 and colons.
    bild.ziffern.fill(-1);
    bild.trenner = {kTrennerLeer, kTrennerLeer};

    const bool achtZeichen = text.size() == 8;
    // The limit of 7 keeps the index inside `betrag`: longer texts are cut off, and shorter ones
    // fill only the first places.
    const size_t n = achtZeichen ? 8 : std::min<size_t>(text.size(), 7);
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        // Separator places are negative so that one table serves both arrays; -platz - 1 maps -1
        // to trenner[0] and -2 to trenner[1]. In "12:34:56" the character at i = 5 has place -2
        // and sets trenner[1] to the colon.
        const int platz = achtZeichen ? acht[i] : betrag[i];
        if (platz >= 0)
            bild.ziffern[platz] = IstZiffer(c) ? static_cast<int16_t>(c - '0') : int16_t{-1};
        else
            bild.trenner[-platz - 1] = IstZiffer(c) ? kTrennerLeer : TrennerArt(c);
    }
    return bild;
}
