// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for the world outside the metering core: a clock the test moves by hand, a carrier
// line, a free-area probe, a beeper and a storage that records every call.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Messzustand.h"
#include "core/Schnittstellen.h"
#include "core/Speicher.h"

// Local time and the elapsed-time clock move together, except when the local clock is set
// (daylight saving, by hand).
class TestUhr : public Uhr {
public:
    TDateTime tag = 0;        // local midnight of the day the test starts on
    int64_t lokalMs = 0;      // local milliseconds since that midnight
    int64_t monotonMs = 5'000'000;
    int lesungen = 0;

    Zeitpunkt Jetzt() override {
        ++lesungen;
        return {tag + static_cast<double>(lokalMs) / 86400000.0, monotonMs};
    }
    void Stellen(const Datum& d, const Uhrzeit& u) {
        tag = KodiereDatumZeit(d);
        lokalMs = ((u.stunde * 60LL + u.minute) * 60 + u.sekunde) * 1000 + u.millisekunde;
    }
    void Vor(int64_t ms) {
        lokalMs += ms;
        monotonMs += ms;
    }
    void LokalVerstellen(int64_t ms) { lokalMs += ms; }
};

class TestTraeger : public Traegersonde {
public:
    bool traeger = false;
    uint8_t andereBits = 0x30;  // CTS and DSR, which must not count as carrier
    int lesungen = 0;
    uint8_t ModemStatusLesen() override {
        ++lesungen;
        return static_cast<uint8_t>(andereBits | (traeger ? 0x80 : 0x00));
    }
};

class TestFrei : public FreibereichSonde {
public:
    bool frei = false;
    int fragen = 0;
    bool ImFreienBereich() override {
        ++fragen;
        return frei;
    }
};

class TestSignal : public Signalgeber {
public:
    explicit TestSignal(const Messzustand& z) : z_(z) {}
    std::vector<int32_t> restBeimPiep;  // Aktuell.EinheitRest at each beep
    void Piep() override { restBeimPiep.push_back(z_.Aktuell.EinheitRest); }

private:
    const Messzustand& z_;
};

enum class Art { GesamtLesen, ZaehlerSpeichern, PrivatEintragSchreiben, AnnullierungSpeichern };

// What the state looked like when a storage call came.
struct Aufruf {
    Art art;
    TZaehler aktuell, gesamt;
    int32_t zusatzFreidauer;
    int16_t logbuchIndex;
    TDateTime startzeit, endzeit;
    int16_t privatIndex;
    TPrivatEintrag privat;
    std::array<int16_t, 6> privatEintraege;
};

// Behaves like the settings and logbook files: GesamtLesen loads what ZaehlerSpeichern stored,
// a private write with Neu appends an entry. Any call can be made to refuse its write.
class TestSpeicher : public ZaehlerSpeicher {
public:
    explicit TestSpeicher(Messzustand& z) : z_(z) {}

    TZaehler dateiGesamt{};
    int32_t dateiZusatz = 0;
    std::map<int, std::pair<TDateTime, TZaehler>> logbuch;          // entry number -> end, counters
    std::map<std::pair<int, int>, TPrivatEintrag> privatLogbuch;    // (logbook, entry) -> entry
    std::vector<Aufruf> aufrufe;
    std::set<Art> verweigert;
    std::string pfad = "/home/nutzer/.local/share/AOL-Kostrix/TARIMET.INI";

    void GesamtLesen() override {
        Merken(Art::GesamtLesen);
        TZaehler& g = z_.Gesamt;
        g.Zeit = dateiGesamt.Zeit;
        g.Einheiten = dateiGesamt.Einheiten;
        g.Onlinezeit = dateiGesamt.Onlinezeit;
        g.Telefonkosten = dateiGesamt.Telefonkosten;
        g.Onlinekosten = dateiGesamt.Onlinekosten;
        g.Gesamtkosten = dateiGesamt.Gesamtkosten;
        z_.ZusatzFreidauer = dateiZusatz;
    }
    void ZaehlerSpeichern() override {
        Merken(Art::ZaehlerSpeichern);
        SummenPruefen();
        if (verweigert.count(Art::ZaehlerSpeichern)) throw SchreibFehler(pfad);
        dateiGesamt = z_.Gesamt;
        dateiZusatz = z_.ZusatzFreidauer;
        logbuch[z_.LogbuchIndex] = {z_.Endzeit, z_.Aktuell};
    }
    void PrivatEintragSchreiben() override {
        Merken(Art::PrivatEintragSchreiben);
        if (verweigert.count(Art::PrivatEintragSchreiben)) throw SchreibFehler(pfad);
        const int i = z_.PrivatIndex;
        if (z_.PrivatEintrag.Neu) {
            ++z_.PrivatEintraege[i];
            z_.PrivatEintrag.Neu = false;
        }
        privatLogbuch[{i, z_.PrivatEintraege[i]}] = z_.PrivatEintrag;
    }
    void AnnullierungSpeichern() override {
        Merken(Art::AnnullierungSpeichern);
        if (verweigert.count(Art::AnnullierungSpeichern)) throw SchreibFehler(pfad);
    }

    int Anzahl(Art art) const {
        int n = 0;
        for (const Aufruf& a : aufrufe) n += a.art == art;
        return n;
    }
    const Aufruf* Letzter(Art art) const {
        for (auto it = aufrufe.rbegin(); it != aufrufe.rend(); ++it)
            if (it->art == art) return &*it;
        return nullptr;
    }

private:
    void Merken(Art art) {
        aufrufe.push_back({art, z_.Aktuell, z_.Gesamt, z_.ZusatzFreidauer, z_.LogbuchIndex, z_.Startzeit,
                           z_.Endzeit, z_.PrivatIndex, z_.PrivatEintrag, z_.PrivatEintraege});
    }
    void SummenPruefen() const {
        EXPECT_EQ(z_.Aktuell.Gesamtkosten, z_.Aktuell.Telefonkosten + z_.Aktuell.Onlinekosten);
        EXPECT_EQ(z_.Gesamt.Gesamtkosten, z_.Gesamt.Telefonkosten + z_.Gesamt.Onlinekosten);
    }
    Messzustand& z_;
};
