// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Feiertagsform.h"

namespace {

bool ZweiZiffern(const std::string& s, size_t ab, int& wert) {
    if (ab + 2 > s.size()) return false;
    const char a = s[ab], b = s[ab + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    wert = (a - '0') * 10 + (b - '0');
    return true;
}

}  // namespace

std::string FeiertagsForm(const std::string& datumTrenner) { return "TT" + datumTrenner + "MM" + datumTrenner; }

bool FeiertagErkennbar(const std::string& eintrag, const std::string& datumTrenner) {
    if (eintrag.empty()) return true;
    const size_t t = datumTrenner.size();
    // With "." as separator the length must be 4 + 2 * 1 = 6, so "25.12.2024" and "25.12" fail
    // here, and the positions read below lie inside the text.
    if (eintrag.size() != 4 + 2 * t) return false;
    int tag = 0, monat = 0;
    if (!ZweiZiffern(eintrag, 0, tag) || !ZweiZiffern(eintrag, 2 + t, monat)) return false;
    if (eintrag.compare(2, t, datumTrenner) != 0 || eintrag.compare(4 + t, t, datumTrenner) != 0) return false;
    static constexpr int kTage[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first because it indexes kTage: month 00 would read before the table.
    // "29.02." passes in every year, "31.04." fails.
    return monat >= 1 && monat <= 12 && tag >= 1 && tag <= kTage[monat - 1];
}
