// SPDX-License-Identifier: GPL-3.0-or-later
// One rule for bytes that are not valid UTF-8, wherever text is cut, counted or converted: the
// profile files, the title bars, the X11 names and the simulator's separators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Fenstersystem.h"
#include "core/Zeichensatz.h"

namespace {

TEST(Zeichensatz, UngueltigeBytesSindUeberallEinZeichen) {
    const struct {
        std::string text;
        size_t zeichen;      // characters
        std::string latin1;  // as WM_NAME gets it
    } faelle[] = {
        {"abc", 3, "abc"},
        {"a\xC3\xA4" "b", 3, "a\xE4" "b"},                   // ä
        {"\xE2\x82\xAC", 1, "?"},                             // € is beyond Latin-1
        {"\x80", 1, "?"},                                     // a lone continuation byte
        {"a\xC3", 2, "a?"},                                   // a cut sequence
        {"\xC0\xAF", 2, "??"},                                // an overlong "/"
        {"\xED\xA0\x80", 3, "???"},                           // a surrogate
        {"\xF4\x90\x80\x80", 4, "????"},                      // beyond U+10FFFF
        {"\xC3\xA4\xFF\xC3\xA4", 3, "\xE4?\xE4"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Utf8Laenge(f.text), f.zeichen) << f.text;
        EXPECT_EQ(Utf8NachLatin1(f.text), f.latin1) << f.text;
        for (size_t n = 0; n <= f.zeichen; ++n)
            EXPECT_EQ(ZeichenKuerzen(f.text, n), std::string(Utf8Anfang(f.text, n))) << f.text << " " << n;
        std::vector<std::string> zeichen;
        const bool gueltig = IstUtf8(f.text);
        EXPECT_EQ(Utf8Zeichen(f.text, zeichen), gueltig) << f.text;
        EXPECT_EQ(zeichen.size(), gueltig ? f.zeichen : 0u) << f.text;
        // Latin-1 and back again is the text where Latin-1 can hold it.
        if (gueltig && f.latin1.find('?') == std::string::npos) {
            EXPECT_EQ(Latin1NachUtf8(f.latin1), f.text);
        }
    }
}

}  // namespace
