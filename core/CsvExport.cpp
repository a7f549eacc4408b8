#include "CsvExport.h"

#include <cctype>
#include <cstdint>

#include "Formate.h"
#include "Logbuchzeilen.h"

namespace {

const char* const kBom = "\xEF\xBB\xBF";
const char* const kZeilenende = "\r\n";

const std::vector<std::string> kAllgemeineTitel = {
    "Eintrag",    "Startdatum- /Zeit", "Stopdatum- /Zeit", "Verb.Dauer",  "Einheiten",
    "Telefonkosten", "Onlinezeit",     "Onlinekosten",     "Gesamtkosten"};

std::string Getrimmt(const std::string& text) {
    const size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) return {};
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

// A stored date-time has six groups of digits (day, month, year, hour, minute, second) between
// whatever separators the system used when it was written.
std::string DeutschesDatum(const std::string& text) {
    std::vector<std::string> gruppen;
    std::string gruppe;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            gruppe += c;
        } else if (!gruppe.empty()) {
            gruppen.push_back(gruppe);
            gruppe.clear();
        }
    }
    if (!gruppe.empty()) gruppen.push_back(gruppe);
    const size_t breiten[] = {2, 2, 4, 2, 2, 2};
    if (gruppen.size() != 6) return Getrimmt(text);
    for (size_t i = 0; i < 6; ++i)
        if (gruppen[i].size() != breiten[i]) return Getrimmt(text);
    return gruppen[0] + "." + gruppen[1] + "." + gruppen[2] + " " + gruppen[3] + ":" + gruppen[4] + ":" + gruppen[5];
}

std::string Geld(int32_t pfennig) {
    const int64_t betrag = pfennig;
    const int64_t ohneVorzeichen = betrag < 0 ? -betrag : betrag;
    std::string cent = std::to_string(ohneVorzeichen % 100);
    if (cent.size() < 2) cent.insert(0, "0");
    return (betrag < 0 ? "-" : "") + std::to_string(ohneVorzeichen / 100) + "," + cent;
}

// "0012,34" (or "-0000,05") as the general line holds it; other text stays as it is.
std::string GeldAusText(const std::string& text) {
    const std::string t = Getrimmt(text);
    size_t i = 0;
    const bool negativ = !t.empty() && t[0] == '-';
    if (negativ) ++i;
    int64_t mark = 0;
    size_t ziffern = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && ziffern < 12) {
        mark = mark * 10 + (t[i++] - '0');
        ++ziffern;
    }
    if (!ziffern || i + 3 != t.size() || t[i] != ',' || !std::isdigit(static_cast<unsigned char>(t[i + 1])) ||
        !std::isdigit(static_cast<unsigned char>(t[i + 2])))
        return t;
    const int64_t cent = mark * 100 + (t[i + 1] - '0') * 10 + (t[i + 2] - '0');
    if (cent > INT32_MAX) return t;
    return Geld(static_cast<int32_t>(negativ ? -cent : cent));
}

// "000008" as the general line holds it; other text stays as it is.
std::string ZahlAusText(const std::string& text) {
    const std::string t = Getrimmt(text);
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    if (i == t.size()) return t;
    for (size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j]))) return t;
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
                             Getrimmt(z.Dauer), ZahlAusText(z.Einheiten), GeldAusText(z.Telefonkosten),
                             Getrimmt(z.Onlinezeit), GeldAusText(z.Onlinekosten), GeldAusText(z.Gesamtkosten)});
    }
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
    std::vector<std::string> titel = kAllgemeineTitel;
    titel.push_back("Bemerkungen");
    std::string csv = kBom;
    ZeileAnhaengen(csv, titel);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const PrivateZeile z = PrivateZeileLesen(zeilen[i]);
        ZeileAnhaengen(csv, {std::to_string(i + 1), DeutschesDatum(z.Start), DeutschesDatum(z.Ende), ZeitText(z.Zeit),
                             std::to_string(z.Einheiten), Geld(z.Telefonkosten), ZeitText(z.Onlinezeit),
                             Geld(z.Onlinekosten), Geld(z.Gesamtkosten), z.Bemerkung});
    }
    return csv;
}
