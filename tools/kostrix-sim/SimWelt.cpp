// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/kostrix-sim/SimWelt.h"

// Writes beeps and error messages as text lines to the streams handed in at construction.
void SimSignal::Piep() { aus_ << "piep " << LokalzeitText(uhr_.UtcMs()) << '\n'; }

void SimAnsicht::FehlerMelden(const std::string& text) {
    if (gemeldet_.insert(text).second) fehlerAus_ << "kostrix-sim: " << text << std::endl;
}
