#include "Simulation.h"

#include <filesystem>

#include "Messwerk.h"
#include "Messzustand.h"
#include "SimUhr.h"
#include "SimWelt.h"
#include "Speicher.h"
#include "TagEinstufen.h"

namespace {

void Schlusswerte(const Messzustand& z, std::ostream& aus) {
    const auto zaehler = [&aus](const char* name, const TZaehler& c) {
        aus << name << ".Zeit=" << c.Zeit << '\n'
            << name << ".Einheiten=" << c.Einheiten << '\n'
            << name << ".Telefonkosten=" << c.Telefonkosten << '\n'
            << name << ".Onlinezeit=" << c.Onlinezeit << '\n'
            << name << ".Onlinekosten=" << c.Onlinekosten << '\n'
            << name << ".Gesamtkosten=" << c.Gesamtkosten << '\n';
    };
    zaehler("Aktuell", z.Aktuell);
    zaehler("Gesamt", z.Gesamt);
    aus << "ZusatzFreidauer=" << z.ZusatzFreidauer << '\n'
        << "LogbuchIndex=" << z.LogbuchIndex << '\n'
        << "PrivatIndex=" << z.PrivatIndex << '\n';
    aus.flush();
}

class Lauf {
public:
    Lauf(const SimOptionen& optionen, int64_t startMs, std::ostream& aus, std::ostream& fehler)
        : uhr_(startMs), signal_(uhr_, aus), ansicht_(fehler), speicher_(z_, uhr_),
          messwerk_(z_, uhr_, ansicht_, traeger_, frei_, signal_, speicher_) {
        // IniPfad and LogPfad are full paths, as the program builds them from its own file's
        // directory: a refused write then names the whole path also for a relative --dir.
        std::error_code fehlerCode;
        const std::filesystem::path absolut = std::filesystem::absolute(optionen.verzeichnis, fehlerCode);
        std::string verzeichnis = fehlerCode ? optionen.verzeichnis : absolut.lexically_normal().string();
        if (verzeichnis.empty() || verzeichnis.back() != '/') verzeichnis += '/';
        z_.IniPfad = verzeichnis + "TARIMET.INI";
        z_.LogPfad = verzeichnis + "TARIMET.LOG";
        z_.trenner = optionen.trenner ? *optionen.trenner : RegionaleTrenner();
    }

    // As the main window is created: mode 1, offline, counters, settings, catalogue, the day.
    void Programmstart() {
        z_.AnzeigeModus = kModusZeit;
        z_.ImFreienBereich = false;
        z_.IstOnline = false;
        speicher_.GesamtLesen();
        speicher_.EinstellungenLesen();
        speicher_.PrivatKatalogLesen();
        z_.PortAdresse = 0;
        TagEinstufen(z_, uhr_, ansicht_);
    }

    void Takt(int64_t utcMs) {
        uhr_.Stellen(utcMs);
        Geschuetzt([&] { messwerk_.SekundenTimerTimer(); });
    }

    // Returns false when the program ends with this event.
    bool Anwenden(const SzenarioZeile& zeile) {
        uhr_.Stellen(zeile.utcMs);
        switch (zeile.ereignis) {
            case Ereignis::Start:
                break;
            case Ereignis::Online:
                traeger_.online = true;
                // With the manual switch the label's colour is the line state, as the user's
                // double click on "Online" sets it.
                if (z_.ManuellOnline && ansicht_.LabelOnlineFarbe() != Farbe::clFuchsia)
                    ansicht_.LabelOnlineFaerben(Farbe::clFuchsia);
                break;
            case Ereignis::Offline:
                traeger_.online = false;
                if (z_.ManuellOnline && ansicht_.LabelOnlineFarbe() == Farbe::clFuchsia) {
                    ansicht_.LabelOnlineFaerben(Farbe::clGray);
                    ansicht_.LabelFreiFaerben(Farbe::clGray);
                }
                break;
            case Ereignis::Frei:
            case Ereignis::NichtFrei: {
                const bool frei = zeile.ereignis == Ereignis::Frei;
                frei_.frei = frei;
                if (z_.ManuellFrei) {
                    // The manual switch works only while online; offline it just greys the label.
                    if (z_.IstOnline) {
                        if (z_.ImFreienBereich != frei) {
                            z_.ImFreienBereich = frei;
                            ansicht_.LabelFreiFaerben(frei ? Farbe::clLime : Farbe::clGray);
                        }
                    } else {
                        ansicht_.LabelFreiFaerben(Farbe::clGray);
                    }
                }
                break;
            }
            case Ereignis::Sondertarif:
                ansicht_.wahlSondertarif = !ansicht_.wahlSondertarif;
                break;
            case Ereignis::Signal:
                ansicht_.wahlSignal = !ansicht_.wahlSignal;
                break;
            case Ereignis::Logbuch:
                Geschuetzt([&] { messwerk_.NaechstesPrivatLogbuch(); });
                break;
            case Ereignis::LogbuchLoeschen:
                Geschuetzt([&] { speicher_.LogbuchLoeschen(); });
                break;
            case Ereignis::Ende:
                // The two files are independent: a refused INI must not cost the catalogue.
                Geschuetzt([&] { speicher_.ProgrammSpeichern(); });
                Geschuetzt([&] { speicher_.PrivatKatalogSpeichern(); });
                return false;
            case Ereignis::Absturz:
                return false;
        }
        return true;
    }

    const Messzustand& Zustand() const { return z_; }
    bool FehlerGemeldet() const { return ansicht_.FehlerGemeldet(); }

private:
    template <class F>
    void Geschuetzt(F schritt) {
        try {
            schritt();
        } catch (const SchreibFehler& e) {
            ansicht_.FehlerMelden(e.what());
        }
    }

    Messzustand z_;
    SimUhr uhr_;
    SimTraeger traeger_;
    SimFreibereich frei_;
    SimSignal signal_;
    SimAnsicht ansicht_;
    Dateispeicher speicher_;
    Messwerk messwerk_;
};

}  // namespace

int Simulieren(const Szenario& szenario, const SimOptionen& optionen, std::ostream& aus, std::ostream& fehler) {
    if (szenario.empty()) return 0;
    const int64_t start = szenario.front().utcMs;
    const int64_t letzte = szenario.back().utcMs;
    Lauf lauf(optionen, start, aus, fehler);
    lauf.Programmstart();

    // Ticks at start, start + 195 ms, ... through the first tick at or after the last line, so
    // that the last line's event still takes effect.
    const int64_t letzterTakt = (letzte - start + kTaktMs - 1) / kTaktMs;
    size_t naechste = 1;
    bool laeuft = true;
    for (int64_t k = 0; laeuft && k <= letzterTakt; ++k) {
        const int64_t takt = start + k * kTaktMs;
        while (laeuft && naechste < szenario.size() && szenario[naechste].utcMs <= takt)
            laeuft = lauf.Anwenden(szenario[naechste++]);
        if (laeuft) lauf.Takt(takt);
    }
    Schlusswerte(lauf.Zustand(), aus);
    return lauf.FehlerGemeldet() ? 1 : 0;
}
