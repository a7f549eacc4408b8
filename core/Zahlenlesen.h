// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

// The number rule of the profile reader: a leading "0x" (either case) stands for "$"; then an
// optional sign and a signed 32-bit decimal number, or hexadecimal digits after "$" taken as a
// 32-bit pattern ("$FFFFFFFF" is -1). Anything else, the empty text included, is no number.
bool ZahlAusText(std::string_view text, int32_t& zahl);
