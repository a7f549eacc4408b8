// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Zeichensatz.h"

#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 controls of the same number,
// as Windows itself converts them, so that they survive a round trip.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Packs the code point into the shortest UTF-8 form, six bits to each trailing byte: U+20AC
// becomes E2 82 AC.
void Utf8Anhaengen(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Only 0x80 to 0x9F need the table; every other Windows-1252 byte equals its code point.
uint32_t Cp1252Zeichen(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kCp1252[b - 0x80] : b; }

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t Utf8Folge(std::string_view s, size_t i, uint32_t* cp = nullptr) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        if (cp) *cp = c;
        return 1;
    }
    size_t n;
    uint32_t wert, minimum;
    if ((c & 0xE0) == 0xC0) {
        n = 2, wert = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, wert = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, wert = c & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or a lead byte from 0xF8 up can't begin a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and this check also keeps the loop
    // below from reading past the end.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        wert = (wert << 6) | (b(i + k) & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode and surrogates. C0 AF, for example, decodes to
    // 0x2F, which is below the two-byte minimum of 0x80.
    if (wert < minimum || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return 0;
    if (cp) *cp = wert;
    return n;
}

}  // namespace

bool IstUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // Runs of ASCII are the common case: 32 bytes at a time.
        if (i + 32 <= text.size()) {
            uint64_t w[4];
            // Copied with memcpy because the text need not be aligned for 64-bit reads.
            std::memcpy(w, text.data() + i, 32);
            // ASCII bytes have a clear top bit, so one test on the combined words covers all 32
            // bytes. If it fails, the code below advances by one character and the block test is
            // tried again from there.
            if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) == 0) {
                i += 32;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = Utf8Folge(text, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

std::string Windows1252NachUtf8(std::string_view text) {
    std::string r;
    // The extra eighth is only an estimate: a single byte can grow to three, and the string then
    // enlarges itself.
    r.reserve(text.size() + text.size() / 8);
    for (char c : text) Utf8Anhaengen(r, Cp1252Zeichen(static_cast<unsigned char>(c)));
    return r;
}

std::string Utf8NachWindows1252(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        const size_t n = Utf8Folge(text, i, &cp);
        if (!n) {  // not UTF-8 at all: the byte is kept as it is
            r += text[i++];
            continue;
        }
        i += n;
        // U+0080 to U+009F are left out because those byte values mean other characters in
        // Windows-1252. They go through the table: U+0081 finds its entry, U+0080 has none and
        // becomes "?".
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            r += static_cast<char>(cp);
            continue;
        }
        char b = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252[k] == cp) {
                b = static_cast<char>(0x80 + k);
                break;
            }
        r += b;
    }
    return r;
}

size_t Utf8ZeichenLaenge(std::string_view text, size_t i) {
    const size_t n = Utf8Folge(text, i);
    return n ? n : 1;
}

// Returns a view into text, so it is valid only as long as the caller's buffer. It never splits a
// valid sequence: one character of "äb" gives two bytes. A count beyond the end returns the whole
// text.
std::string_view Utf8Anfang(std::string_view text, size_t zeichen) {
    size_t i = 0;
    for (size_t gezaehlt = 0; i < text.size() && gezaehlt < zeichen; ++gezaehlt) i += Utf8ZeichenLaenge(text, i);
    return text.substr(0, i);
}

size_t Utf8Laenge(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) i += Utf8ZeichenLaenge(text, i);
    return n;
}

std::string GueltigesUtf8(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8Folge(s, i);
        if (n) {
            r.append(s.substr(i, n));
            i += n;
        } else {
            // Re-encodes only the stray byte and resumes at the next one, so a lone 0x80 becomes
            // "€" and valid sequences around it stay unchanged.
            Utf8Anhaengen(r, Cp1252Zeichen(static_cast<unsigned char>(s[i])));
            ++i;
        }
    }
    return r;
}

bool Utf8Zeichen(std::string_view text, std::vector<std::string>& zeichen) {
    // Tested before anything is added, so a failure leaves zeichen as it was. On success the
    // characters go behind any entries already there, since the vector is not cleared.
    if (!IstUtf8(text)) return false;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8ZeichenLaenge(text, i);
        zeichen.emplace_back(text.substr(i, n));
        i += n;
    }
    return true;
}

std::string Latin1NachUtf8(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    // Latin-1 bytes equal their code points, so no table is needed; 0x80 becomes U+0080 here, not
    // the euro sign.
    for (char c : text) Utf8Anhaengen(r, static_cast<unsigned char>(c));
    return r;
}

std::string Utf8NachLatin1(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        const size_t n = Utf8Folge(text, i, &cp);
        // cp is set only when n is not zero, so n has to be tested first.
        r += n && cp <= 0xFF ? static_cast<char>(cp) : '?';
        i += n ? n : 1;
    }
    return r;
}
