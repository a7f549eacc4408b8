// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Taktruhe.h"

#include <algorithm>

#include "core/DatumZeit.h"

namespace {

// A countdown below 1 charges a unit on the next tick. Without a valid length in force it is
// held at 0 instead, and the tick that holds it there changes nothing.
bool EinheitGeschuldet(int32_t rest, int32_t dauer) { return rest < 1 && !(rest == 0 && dauer < 1); }

int64_t MsInDerStunde(const Uhrzeit& u) { return (int64_t{u.minute} * 60 + u.sekunde) * 1000 + u.millisekunde; }

}  // namespace

int64_t Taktruhe(const Messzustand& z, const Ruhelage& l) {
    if (!l.leitungGemeldet || !l.vordergrundErledigt) return 0;
    int64_t ruhe = kRuheOhneEnde;
    const Uhrzeit uhrzeit = DekodiereUhrzeit(l.jetzt.lokal);
    if (z.IstOnline) {
        const TZaehler& a = z.Aktuell;
        if (!z.ManuellFrei && !l.freibereichGemeldet) return 0;
        if (EinheitGeschuldet(a.EinheitRest, z.EinheitDauer)) return 0;
        if (!z.ImFreienBereich && EinheitGeschuldet(a.OnlineRest, z.OnlineDauer)) return 0;
        // A countdown that stands at the warning point without its beep beeps on the next tick,
        // also when it got there not by counting down but by a new unit of that very length.
        if (l.signalGewuenscht && !z.SignalGegeben && a.EinheitRest == kWarnpunkt) return 0;
        // The elapsed time is rounded to whole seconds: it shows the next one from half a
        // second after the one it shows now.
        const int64_t naechsteSekunde = z.StartMonotonMs + int64_t{a.Zeit} * 1000 + 500;
        ruhe = std::min(ruhe, naechsteSekunde - l.jetzt.monotonMs);
        ruhe = std::min(ruhe, 3600 * 1000 - MsInDerStunde(uhrzeit));
    }
    if (IstDatumOderUhrzeit(z.AnzeigeModus)) ruhe = std::min<int64_t>(ruhe, 1000 - uhrzeit.millisekunde);
    return std::max<int64_t>(ruhe, 0);
}

int SchlafTakte(int64_t ruheMs) {
    if (ruheMs <= kTaktVorlaufMs) return 1;
    // A quiet too long for a count of intervals is one only an announcement ends; checked
    // before the rounding up, which would overflow for a quiet without end.
    const int64_t ruhe = ruheMs - kTaktVorlaufMs;
    if (ruhe > int64_t{kBisGeweckt - 1} * kTaktIntervallMs) return kBisGeweckt;
    return static_cast<int>((ruhe + kTaktIntervallMs - 1) / kTaktIntervallMs);
}
