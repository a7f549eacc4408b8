// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// UTF-8, Windows-1252 and Latin-1, with one rule for bytes that are not valid UTF-8 wherever
// text is cut, counted or converted: such a byte is one character of its own. A valid sequence
// is the shortest form of a code point up to U+10FFFF that is not a surrogate.

bool IstUtf8(std::string_view text);

// Bytes of the character at byte i: the length of a valid sequence, else 1.
size_t Utf8ZeichenLaenge(std::string_view text, size_t i);
std::string_view Utf8Anfang(std::string_view text, size_t zeichen);  // the first `zeichen` characters
size_t Utf8Laenge(std::string_view text);
// The characters of valid UTF-8 text, one string each; false (and nothing added) for text that
// is not valid UTF-8.
bool Utf8Zeichen(std::string_view text, std::vector<std::string>& zeichen);

std::string Windows1252NachUtf8(std::string_view text);
// Characters Windows-1252 cannot hold become "?"; a byte that is not valid UTF-8 is kept as it is.
std::string Utf8NachWindows1252(std::string_view text);
// Valid UTF-8 from text that should be UTF-8: a stray byte is taken as Windows-1252.
std::string GueltigesUtf8(std::string_view text);

std::string Latin1NachUtf8(std::string_view text);
// Characters Latin-1 cannot hold become "?", and so does a byte that is not valid UTF-8.
std::string Utf8NachLatin1(std::string_view text);
