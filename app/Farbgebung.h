// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The meter's windows were drawn for a light ground: the purple heading and "ALLE" rows, the
// black column titles and the menus' check marks almost vanish on a dark desktop theme. So the
// program draws in one style of its own (Fusion) with its light palette, whatever style and
// palette the desktop hands to Qt. Called once the application object exists.
void HellGestalten();
