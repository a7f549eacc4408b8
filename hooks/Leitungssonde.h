// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Messzustand.h"
#include "hooks/NetzwerkSonde.h"
#include "core/Schnittstellen.h"
#include "hooks/SerielleSonde.h"

// The line the engine watches: the network interface named in Netzwerkschnittstelle while one
// is named, otherwise the carrier of the modem on the chosen port. The choice is made anew on
// every question, so a change in the options dialog counts from the next tick; the modem's
// device is let go while an interface is the line.
class Leitungssonde : public Traegersonde {
public:
    // `meldung` gets the serial probe's messages (no access, console port).
    Leitungssonde(const Messzustand& z, std::function<void(const std::string&)> meldung);
    Leitungssonde(const Messzustand& z, std::unique_ptr<SerielleSonde> seriell);

    uint8_t ModemStatusLesen() override;
    // The interface is watched through the kernel's announcements, the modem's lines where its
    // driver can wait for a change.
    bool AendertSichUnangekuendigt() const override {
        return z_.Netzwerkschnittstelle.empty() ? seriell_->AendertSichUnangekuendigt()
                                                : netz_.AendertSichUnangekuendigt();
    }
    void BeiAenderung(std::function<void()> melden) override {
        seriell_->BeiAenderung(melden);
        netz_.BeiAenderung(std::move(melden));
    }

private:
    const Messzustand& z_;
    std::unique_ptr<SerielleSonde> seriell_;
    NetzwerkSonde netz_;
};
