// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the two logbook line readers.
// The input is read as a stored line (no crash, fields are pieces of the line), and its first
// bytes also give counters, times and a note: the lines built from them must read back exactly,
// fields wider than their places included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/DatumZeit.h"
#include "core/Formate.h"
#include "core/Logbuchzeilen.h"

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

bool IstTeil(const std::string& teil, const std::string& ganz) { return ganz.find(teil) != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::string zeile(reinterpret_cast<const char*>(daten), groesse);

    const AllgemeineZeile a = AllgemeineZeileLesen(zeile);
    for (const std::string* f : {&a.Start, &a.Ende, &a.Dauer, &a.Einheiten, &a.Telefonkosten, &a.Onlinezeit,
                                 &a.Onlinekosten, &a.Gesamtkosten})
        Pruefen(IstTeil(*f, zeile));
    const PrivateZeile p = PrivateZeileLesen(zeile);
    Pruefen(IstTeil(p.Start, zeile) && IstTeil(p.Ende, zeile) && IstTeil(p.Bemerkung, zeile));
    Pruefen(zeile.compare(0, PrivaterFesterTeil(zeile).size(), PrivaterFesterTeil(zeile)) == 0);

    // Values from the first 36 bytes, the note from the rest.
    uint8_t roh[36] = {};
    std::memcpy(roh, daten, groesse < sizeof roh ? groesse : sizeof roh);
    int32_t w[9];
    std::memcpy(w, roh, sizeof w);
    const std::string bemerkung = groesse > sizeof roh ? zeile.substr(sizeof roh) : std::string();

    const auto zeitpunkt = [](int32_t x) {
        const uint32_t u = static_cast<uint32_t>(x);
        const TDateTime tag = 1 + u % 2958464;  // 31.12.1899 .. 31.12.9999
        return tag + static_cast<double>((u / 2958464) % 86400) / 86400.0;
    };
    const Trenner t{".", ":"};
    TZaehler z;
    z.Zeit = w[2];
    z.Einheiten = w[3];
    z.Telefonkosten = w[4];
    z.Onlinezeit = w[5];
    z.Onlinekosten = w[6];
    z.Gesamtkosten = w[7];

    const TDateTime start = zeitpunkt(w[0]);
    const TDateTime ende = (w[8] & 1) ? 0 : zeitpunkt(w[1]);
    const std::string allgemein = AllgemeineZeileBauen(start, ende, z, t);
    const AllgemeineZeile ga = AllgemeineZeileLesen(allgemein);
    Pruefen(ga.Start == DatumZeitText(start, "dd/mm/yyyy hh:mm:ss", t));
    Pruefen(ga.Ende == (ende == 0 ? std::string(kAbbruchMarke) : DatumZeitText(ende, "dd/mm/yyyy hh:mm:ss", t)));
    Pruefen(ga.Dauer == ZeitText(z.Zeit) && ga.Einheiten == ZahlText(z.Einheiten, 6));
    Pruefen(ga.Telefonkosten == PfennigText(z.Telefonkosten) && ga.Onlinezeit == ZeitText(z.Onlinezeit));
    Pruefen(ga.Onlinekosten == PfennigText(z.Onlinekosten) && ga.Gesamtkosten == PfennigText(z.Gesamtkosten));

    TPrivatEintrag e;
    e.Startzeit = start;
    e.Endzeit = zeitpunkt(w[1]);
    e.Zaehler = z;
    const std::string fest = PrivateZeileBauen(e, t);
    const std::string privat = fest + "|" + bemerkung;
    const PrivateZeile gp = PrivateZeileLesen(privat);
    Pruefen(gp.Zeit == z.Zeit && gp.Einheiten == z.Einheiten && gp.Telefonkosten == z.Telefonkosten);
    Pruefen(gp.Onlinezeit == z.Onlinezeit && gp.Onlinekosten == z.Onlinekosten && gp.Gesamtkosten == z.Gesamtkosten);
    Pruefen(gp.Bemerkung == bemerkung);
    Pruefen(PrivaterFesterTeil(privat) == fest && PrivaterFesterTeil(fest) == fest);
    return 0;
}
