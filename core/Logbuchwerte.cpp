// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Logbuchwerte.h"

#include <cctype>
#include <vector>

namespace {

// The cast matters: isdigit is undefined for negative values, which bytes of UTF-8 text can be
// where char is signed.
bool Ziffer(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string OhneRandblanks(const std::string& text) {
    const size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) return {};
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

bool DatumZeitAusText(const std::string& text, Datum& datum, Uhrzeit& zeit) {
    std::vector<int> werte;
    std::vector<size_t> breiten;
    for (size_t i = 0; i < text.size();) {
        if (!Ziffer(text[i])) {
            ++i;
            continue;
        }
        // A group takes at most five digits, so wert cannot overflow. A longer run is split, and
        // its first part, five wide, matches no expected width: "12345678" becomes 12345 and 678
        // and is refused.
        size_t j = i;
        int wert = 0;
        while (j < text.size() && Ziffer(text[j]) && j - i < 5) wert = wert * 10 + (text[j++] - '0');
        werte.push_back(wert);
        breiten.push_back(j - i);
        i = j;
    }
    const size_t erwartet[] = {2, 2, 4, 2, 2, 2};
    if (werte.size() != 6) return false;
    for (size_t i = 0; i < 6; ++i)
        if (breiten[i] != erwartet[i]) return false;
    if (werte[1] < 1 || werte[1] > 12 || werte[0] < 1 || werte[0] > 31 || werte[3] > 23 || werte[4] > 59 ||
        werte[5] > 59)
        return false;
    // The text runs day, month, year, but Datum is filled year first. Both results are set only
    // here, so a refused text leaves the caller's values untouched.
    datum = {werte[2], werte[1], werte[0]};
    zeit = {werte[3], werte[4], werte[5], 0};
    return true;
}

bool PfennigAusText(const std::string& text, int32_t& pfennig) {
    const std::string t = OhneRandblanks(text);
    size_t i = 0;
    const bool negativ = !t.empty() && t[0] == '-';
    if (negativ) ++i;
    int64_t mark = 0;
    size_t ziffern = 0;
    // Twelve digits keep mark * 100 within 64 bits; a thirteenth stands where the comma must be
    // and fails the next test.
    while (i < t.size() && Ziffer(t[i]) && ziffern < 12) {
        mark = mark * 10 + (t[i++] - '0');
        ++ziffern;
    }
    if (!ziffern || i + 3 != t.size() || t[i] != ',' || !Ziffer(t[i + 1]) || !Ziffer(t[i + 2])) return false;
    const int64_t betrag = mark * 100 + (t[i + 1] - '0') * 10 + (t[i + 2] - '0');
    if (betrag > INT32_MAX) return false;
    // The sign is applied last, since "-0000,05" has mark 0, which could not carry it: betrag 5
    // becomes -5.
    pfennig = static_cast<int32_t>(negativ ? -betrag : betrag);
    return true;
}
