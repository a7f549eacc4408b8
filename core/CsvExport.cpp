// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CsvExport.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "core/Formate.h"
#include "core/Logbuchwerte.h"
#include "core/Logbuchzeilen.h"

namespace {

const char* const kBom = "\xEF\xBB\xBF";
const char* const kZeilenende = "\r\n";

// The order is that of the fields which both export functions list by hand, so a column moved here
// must be moved in each of them.
const std::vector<std::string> kAllgemeineTitel = {
    "Eintrag",    "Startdatum- /Zeit", "Stopdatum- /Zeit", "Verb.Dauer",  "Einheiten",
    "Telefonkosten", "Onlinezeit",     "Onlinekosten",     "Gesamtkosten"};

// A stored date-time in the German form; other text (the marker, an empty cell) as it is.
std::string DeutschesDatum(const std::string& text) {
    Datum d;
    Uhrzeit u;
    // An entry that never ended takes this way: its marker is no date, so it reaches the cell with
    // only the outer blanks removed.
    if (!DatumZeitAusText(text, d, u)) return OhneRandblanks(text);
    char feld[32];
    std::snprintf(feld, sizeof feld, "%02d.%02d.%04d %02d:%02d:%02d", d.tag, d.monat, d.jahr, u.stunde, u.minute,
                  u.sekunde);
    return feld;
}

std::string Geld(int32_t pfennig) {
    // Widened before the sign is dropped, because the smallest int32_t has no positive counterpart
    // in 32 bits. The sign is set separately since whole marks lose it: -5 gives 0 and "05", hence
    // "-0,05".
    const int64_t betrag = pfennig;
    const int64_t ohneVorzeichen = betrag < 0 ? -betrag : betrag;
    std::string cent = std::to_string(ohneVorzeichen % 100);
    if (cent.size() < 2) cent.insert(0, "0");
    return (betrag < 0 ? "-" : "") + std::to_string(ohneVorzeichen / 100) + "," + cent;
}

// "0012,34" (or "-0000,05") as the general line holds it; other text stays as it is.
std::string GeldAusText(const std::string& text) {
    int32_t pfennig = 0;
    return PfennigAusText(text, pfennig) ? Geld(pfennig) : OhneRandblanks(text);
}

// "000008" as the general line holds it; other text stays as it is.
std::string ZahlAusText(const std::string& text) {
    const std::string t = OhneRandblanks(text);
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    // Covers both an empty cell and a lone "-", which have no digits to shorten.
    if (i == t.size()) return t;
    for (size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j]))) return t;
    // The zeros are cut from the text without converting it, so a long number cannot overflow:
    // "000008" gives "8", "-0012" gives "-12", and "-000" gives "0" without its sign.
    const size_t erste = t.find_first_not_of('0', i);
    const std::string ziffern = erste == std::string::npos ? "0" : t.substr(erste);
    return (i && ziffern != "0" ? "-" : "") + ziffern;
}

void ZeileAnhaengen(std::string& csv, const std::vector<std::string>& felder) {
    for (size_t i = 0; i < felder.size(); ++i) {
        if (i) csv += ';';
        csv += CsvFeld(felder[i]);
    }
    csv += kZeilenende;
}

}  // namespace

std::string CsvFeld(const std::string& text) {
    // Text without a separator, quote or line break goes out unchanged; otherwise a;"b" becomes
    // "a;""b""", the outer quotes being added around the doubled ones.
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string feld = "\"";
    for (char c : text) {
        if (c == '"') feld += '"';
        feld += c;
    }
    return feld + "\"";
}

std::string AllgemeinesLogbuchCsv(const std::vector<std::string>& zeilen, const TZaehler* gesamt) {
    std::string csv = kBom;
    ZeileAnhaengen(csv, kAllgemeineTitel);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const AllgemeineZeile z = AllgemeineZeileLesen(zeilen[i]);
        ZeileAnhaengen(csv, {std::to_string(i + 1), DeutschesDatum(z.Start), DeutschesDatum(z.Ende),
                             OhneRandblanks(z.Dauer), ZahlAusText(z.Einheiten), GeldAusText(z.Telefonkosten),
                             OhneRandblanks(z.Onlinezeit), GeldAusText(z.Onlinekosten), GeldAusText(z.Gesamtkosten)});
    }
    // The totals come from the caller's counter and are not summed from the rows. With no entries
    // both dates stay empty, as front() and back() must not be called on an empty vector.
    if (gesamt) {
        // As in the table: the period from the first entry's start to the last entry's end.
        const std::string start = zeilen.empty() ? "" : DeutschesDatum(AllgemeineZeileLesen(zeilen.front()).Start);
        const std::string ende = zeilen.empty() ? "" : DeutschesDatum(AllgemeineZeileLesen(zeilen.back()).Ende);
        ZeileAnhaengen(csv, {"ALLE", start, ende, ZeitText(gesamt->Zeit), std::to_string(gesamt->Einheiten),
                             Geld(gesamt->Telefonkosten), ZeitText(gesamt->Onlinezeit), Geld(gesamt->Onlinekosten),
                             Geld(gesamt->Gesamtkosten)});
    }
    return csv;
}

std::string PrivatesLogbuchCsv(const std::vector<std::string>& zeilen) {
    // A copy, so that the extra column does not get into the shared titles of the general logbook.
    std::vector<std::string> titel = kAllgemeineTitel;
    titel.push_back("Bemerkungen");
    std::string csv = kBom;
    ZeileAnhaengen(csv, titel);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const PrivateZeile z = PrivateZeileLesen(zeilen[i]);
        // The values of a private line arrive here as numbers and are formatted directly, where
        // the general line holds text that must be converted first. The note may contain
        // separators or line breaks; CsvFeld quotes it then.
        ZeileAnhaengen(csv, {std::to_string(i + 1), DeutschesDatum(z.Start), DeutschesDatum(z.Ende), ZeitText(z.Zeit),
                             std::to_string(z.Einheiten), Geld(z.Telefonkosten), ZeitText(z.Onlinezeit),
                             Geld(z.Onlinekosten), Geld(z.Gesamtkosten), z.Bemerkung});
    }
    return csv;
}
