// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/Fenstersystem.h"
#include "core/Messzustand.h"
#include "core/Zaehler.h"

// The meter's text in other windows' title bars. Everything from the first marker to the end of
// a title is the meter's; what stands before it is the window's own title.
inline constexpr const char* TitelTrenner = "   || ";
inline constexpr std::size_t kTitelLeseGrenze = 199;  // characters read of a foreign title
inline constexpr std::size_t kTitelGrenze = 255;      // characters of a composed title
inline constexpr const char* kAolFensterKlasse = "AOL Frame25";

// The text appended in display mode `modus` (1..6), marker included; empty for any other mode.
std::string TitelAnhang(int16_t modus, const TZaehler& aktuell);

// The window's own title: the title up to the first marker.
std::string TitelOhneAnhang(const std::string& titel);

// The own title followed by the text of the mode, cut to kTitelGrenze characters.
std::string TitelZusammensetzen(const std::string& titel, int16_t modus, const TZaehler& aktuell);

// The two title-bar targets: the active window and the AOL client's main window.
class Titelanzeige {
public:
    Titelanzeige(Fenstersystem& fenster, const Messzustand& z);

    // Appends the text to the active window and gives the window that lost the focus its own
    // title back.
    void TitelAktFenster();
    // Appends the text to the window of class "AOL Frame25", if there is one.
    void TitelAOLFenster();

    // The program ends: every window that still carries the meter's text from these two gets
    // its own title back. (While the program runs the last text stays where it was written.)
    void TitelZuruecknehmen();

    FensterHandle LetztesFenster() const { return letztesFenster_; }

private:
    // A title as read (cut to kTitelLeseGrenze) and, where the cut hid our text, as it stands.
    struct Gelesen {
        std::string titel;
        std::string ganz;
    };
    std::optional<Gelesen> Lesen(FensterHandle h);

    // Sets the composed title on h unless it already carries exactly that text.
    void Anhaengen(FensterHandle h);
    // Sets h's own title unless it already stands alone.
    void Abtrennen(FensterHandle h);

    Fenstersystem& fenster_;
    const Messzustand& z_;
    FensterHandle letztesFenster_ = kKeinFenster;
    std::set<FensterHandle> beschrieben_;  // the windows left with the meter's text
};
