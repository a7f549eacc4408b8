// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The box "beim Anmelden starten" taken over: writes or removes the autostart entry for this
// program on the files it runs on (the directory of `iniPfad`). Throws SchreibFehler.
void AnmeldestartSetzen(bool an, const std::string& iniPfad);
