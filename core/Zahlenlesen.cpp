// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zahlenlesen.h"

#include <climits>
#include <cstdint>
#include <string>

// Turns a profile text into a 32-bit number in one pass, rewriting "0x" to "$" first, and leaves
// zahl untouched whenever it returns false.
bool ZahlAusText(std::string_view text, int32_t& zahl) {
    std::string umgeschrieben;
    std::string_view s = text;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        // The prefix is tested before the sign, so "-0x10" is no number while "-$10" gives -16.
        umgeschrieben = "$";
        umgeschrieben.append(s.substr(2));
        s = umgeschrieben;
    }
    size_t i = 0;
    bool negativ = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
    if (i >= s.size()) return false;
    if (s[i] == '$') {
        if (++i >= s.size()) return false;
        uint64_t wert = 0;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            int ziffer;
            if (c >= '0' && c <= '9') ziffer = c - '0';
            else if (c >= 'a' && c <= 'f') ziffer = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') ziffer = c - 'A' + 10;
            else return false;
            wert = wert * 16 + static_cast<uint64_t>(ziffer);
            // Checked after each digit, so wert stays far below the 64-bit limit however long the
            // text is.
            if (wert > 0xFFFFFFFFull) return false;
        }
        uint32_t muster = static_cast<uint32_t>(wert);
        if (negativ) muster = 0u - muster;
        zahl = static_cast<int32_t>(muster);
        return true;
    }
    int64_t wert = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        wert = wert * 10 + (s[i] - '0');
        // One more than INT32_MAX is let through here because "-2147483648" needs it; without the
        // minus sign the check after the loop refuses it.
        if (wert > 2147483648LL) return false;
    }
    if (negativ) wert = -wert;
    if (wert > INT32_MAX) return false;
    zahl = static_cast<int32_t>(wert);
    return true;
}
