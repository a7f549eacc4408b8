// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "core/Messzustand.h"
#include "core/Schnittstellen.h"

// Classifies the day: sets EinheitDauer for the hour and kind of day now in force, colours the
// weekday labels and sets LogbuchMeldung when the billing reminder is due.
void TagEinstufen(Messzustand& z, Uhr& uhr, Ansicht& ansicht);

// The same classification for a caller that runs it on every tick with its own clock reading.
// It remembers what it found: the kind of day and the label colours are worked out again only
// when the local hour or day, the holidays (FeiertageStand), the date separator or the
// special-tariff mark have changed since the last call. Every call still takes EinheitDauer from the table of the hour
// (so tariffs changed in the options count from the next call) and looks at the billing
// reminder, so the effects are exactly those of TagEinstufen at the same moment.
class Tageinstufung {
public:
    void Einstufen(Messzustand& z, TDateTime jetzt, Ansicht& ansicht);

private:
    bool gueltig_ = false;
    // The day counts that lie in the hour of the last classification: von_ <= t < bis_.
    TDateTime von_ = 0, bis_ = 0;
    bool sondertarif_ = false;
    uint32_t feiertageStand_ = 0;
    std::string trenner_;
    int monat_ = 0, tag_ = 0, stunde_ = 0;
    int16_t tagesart_ = kTagesartWerktag;
};
