// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "core/Fenstersystem.h"

// The window system of this session: the X server named by DISPLAY (through xcb), or, where none
// can be reached (no display, a Wayland-only session), one that finds no window and changes
// nothing.
std::unique_ptr<Fenstersystem> FenstersystemOeffnen();

// The one that finds no window and changes nothing.
std::unique_ptr<Fenstersystem> LeeresFenstersystem();
