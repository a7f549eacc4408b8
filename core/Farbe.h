// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The signal colours of the main window, as 0xRRGGBB.
enum class Farbe : uint32_t {
    clBlack = 0x000000,
    clGray = 0x808080,
    clAqua = 0x00FFFF,
    clFuchsia = 0xFF00FF,
    clLime = 0x00FF00,
    clYellow = 0xFFFF00,
    clPurple = 0x800080,
};
