// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/Leitungssonde.h"

// Answers each query from one of two probes, chosen by the shared Messzustand; this constructor
// only builds the serial probe and delegates to the other one.
Leitungssonde::Leitungssonde(const Messzustand& z, std::function<void(const std::string&)> meldung)
    : Leitungssonde(z, std::make_unique<SerielleSonde>(z, std::move(meldung))) {}

Leitungssonde::Leitungssonde(const Messzustand& z, std::unique_ptr<SerielleSonde> seriell)
    : z_(z), seriell_(std::move(seriell)), netz_(z) {}

uint8_t Leitungssonde::ModemStatusLesen() {
    if (z_.Netzwerkschnittstelle.empty()) return seriell_->ModemStatusLesen();
    // Runs on every query while an interface is named.
    seriell_->Freigeben();
    return netz_.ModemStatusLesen();
}
