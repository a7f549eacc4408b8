// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What can happen at one moment of a simulated run.
enum class Ereignis {
    Start,
    Online,
    Offline,
    Frei,
    NichtFrei,
    Sondertarif,
    Signal,
    Logbuch,
    LogbuchLoeschen,
    Ende,
    Absturz,
};

std::optional<Ereignis> EreignisAusText(std::string_view text);
std::string_view EreignisText(Ereignis e);

// One line "YYYY-MM-DD hh:mm:ss[.fff] EVENT", its local time already turned into an instant.
struct SzenarioZeile {
    int zeilennummer = 0;  // 1-based line of the file
    int64_t utcMs = 0;     // milliseconds since 1970 UTC
    Ereignis ereignis = Ereignis::Start;
};

using Szenario = std::vector<SzenarioZeile>;

// A malformed scenario. zeile is the offending line (0 when no single line is to blame);
// what() gives the reason alone, without the line number.
class SzenarioFehler : public std::runtime_error {
public:
    SzenarioFehler(int zeile, const std::string& grund) : std::runtime_error(grund), zeile_(zeile) {}
    int Zeile() const { return zeile_; }

private:
    int zeile_;
};

// Reads a whole scenario. Local times follow the process's time zone (TZ). Throws SzenarioFehler
// at the first malformed line: unreadable date or time, a time that does not exist on the local
// clock, a time before the previous line's, an unknown event, text after the event, a first event
// other than "start", a later "start", or any event after "ende" or "absturz".
Szenario SzenarioLesen(std::istream& ein);
