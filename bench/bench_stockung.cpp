// SPDX-License-Identifier: GPL-3.0-or-later
// The timer's longest stall while it meters: an hour of online metering (18,462 ticks of
// 195 ms, a telephone unit every 90 s, an online unit every 6 s, so a save every few seconds)
// on a TARIMET.INI with a 10,000-entry general logbook and an active private logbook, with the
// engine, the Dateispeicher and the writer thread as the program runs them.
//
// The hour is run faster than real time: the clock moves 195 ms per tick while the benchmark
// waits 195 ms / zeitraffer between ticks. With zeitraffer 100 a save is asked for about every
// 60 ms of real time, several times what one save takes, so the writer keeps up as it does on
// the real timer, and the hour takes 36 s.
// Counters: the longest tick (laengster_ms, the connect tick with its GesamtLesen included) and
// the processor time of the longest one, the 99.9th percentile (p999_ms), the median, and the
// longest of the engine's storage calls on the timer's thread (im_speicher_ms), and the longest
// wake of the writer after a tick (anstossen_ms), outside the tick as in the program.
//   Nebenher  - saves written by the writer thread, woken after the tick, as the program does;
//   ImTaktGeweckt - the same, but each save wakes the writer inside the tick, for comparison;
//   OhneDateien - the same ticks with an engine that saves nothing: the machine's own stalls;
//   Abwartend - each save waited for on the timer's thread (what the timer did before), over the
//               first ten minutes only, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/hilfen/AnsichtZustand.h"
#include "core/Formate.h"
#include "core/Logbuchzeilen.h"
#include "core/Messwerk.h"
#include "core/Profil.h"
#include "core/Hintergrundspeicher.h"
#include "core/Speicher.h"

namespace {

using Zeit = std::chrono::steady_clock;

class BankUhr : public Uhr {
public:
    TDateTime tag = KodiereDatumZeit({1996, 12, 18});
    int64_t ms = 19LL * 3600 * 1000;
    Zeitpunkt Jetzt() override { return {tag + static_cast<double>(ms) / 86400000.0, ms}; }
};

struct Leitung : Traegersonde {
    bool online = false;
    uint8_t ModemStatusLesen() override { return online ? 0x80 : 0x00; }
};
struct Draussen : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
};
struct Stumm : Signalgeber {
    void Piep() override {}
};

std::string Verzeichnis(int eintraege) {
    char muster[] = "/tmp/kostrix-stockung-XXXXXX";
    const std::string dir = ::mkdtemp(muster);
    Profil ini = Profil::AusText({}, dir + "/TARIMET.INI");
    for (const char* abschnitt : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"})
        for (int h = 0; h < 24; ++h) ini.ZahlSchreiben(abschnitt, ZahlText(h, 2), 90);
    ini.ZahlSchreiben("PROGRAMM", "LogbuchIndex", eintraege);
    TZaehler a{};
    a.Zeit = 1046, a.Einheiten = 8, a.Telefonkosten = 96, a.Onlinezeit = 1050, a.Gesamtkosten = 96;
    const Trenner trenner{".", ":"};
    for (int i = 1; i <= eintraege; ++i) {
        const TDateTime start = KodiereDatumZeit({1996, 1, 1}, {13, 45, 10}) + i * 0.01;
        ini.TextSchreiben("LOGBUCH", ZahlText(i, 4), AllgemeineZeileBauen(start, start + 0.012, a, trenner));
    }
    ini.Speichern();
    Profil log = Profil::AusText({}, dir + "/TARIMET.LOG");
    log.ZahlSchreiben("ALLGEMEIN", "Anzahl", 1);
    log.ZahlSchreiben("ALLGEMEIN", "Index", 1);
    log.TextSchreiben("ALLGEMEIN", "Beschreibung_1", "Arbeit");
    log.ZahlSchreiben("ALLGEMEIN", "Eintraege_1", 0);
    log.Speichern();
    return dir + "/";
}

// Times every storage call that the engine makes on the timer's thread.
class Gemessen : public ZaehlerSpeicher {
public:
    explicit Gemessen(ZaehlerSpeicher& s) : s_(s) {}
    double laengsterMs = 0;
    int aufrufe = 0;
    void GesamtLesen() override { Messen("GesamtLesen", [&] { s_.GesamtLesen(); }); }
    void ZaehlerSpeichern() override { Messen("ZaehlerSpeichern", [&] { s_.ZaehlerSpeichern(); }); }
    void PrivatEintragSchreiben() override { Messen("PrivatEintragSchreiben", [&] { s_.PrivatEintragSchreiben(); }); }
    void AnnullierungSpeichern() override { Messen("AnnullierungSpeichern", [&] { s_.AnnullierungSpeichern(); }); }

private:
    template <class F>
    void Messen(const char* name, F f) {
        const auto t0 = Zeit::now();
        f();
        const double ms = std::chrono::duration<double, std::milli>(Zeit::now() - t0).count();
        laengsterMs = std::max(laengsterMs, ms);
        ++aufrufe;
        if (std::getenv("STOCKUNG_ZEIGEN") && ms > 0.3) std::fprintf(stderr, "  %s (Aufruf %d): %.3f ms\n", name, aufrufe, ms);
    }
    ZaehlerSpeicher& s_;
};

struct Nichts : ZaehlerSpeicher {
    void GesamtLesen() override {}
    void ZaehlerSpeichern() override {}
    void PrivatEintragSchreiben() override {}
    void AnnullierungSpeichern() override {}
};

// ohneDateien: the same ticks with an engine that saves nothing, for the stalls that the machine
// itself gives (other processes, the hypervisor) on the same schedule.
// imTakt: each save wakes the writer inside the tick, instead of after it as the program does.
void Stockung(benchmark::State& state, Hintergrundspeicher::Gangart gangart, int64_t dauerMs, bool ohneDateien = false,
              bool imTakt = false) {
    const int eintraege = static_cast<int>(state.range(0));
    const int zeitraffer = static_cast<int>(state.range(1));
    const std::string dir = Verzeichnis(eintraege);
    std::vector<double> takte, cpu;
    double imSpeicher = 0, anstossen = 0;
    int aufrufe = 0;
    for (auto _ : state) {
        Messzustand z;
        z.trenner = {".", ":"};
        z.IniPfad = dir + "TARIMET.INI";
        z.LogPfad = dir + "TARIMET.LOG";
        BankUhr uhr;
        Leitung leitung;
        Draussen frei;
        Stumm signal;
        AnsichtZustand ansicht;
        Dateispeicher dateien(z, uhr);
        dateien.GesamtLesen();
        dateien.EinstellungenLesen();
        dateien.PrivatKatalogLesen();
        Hintergrundspeicher hinten(z, dateien, gangart);
        // As the window does it: the writer is woken once the tick is over.
        bool anstossFaellig = false;
        if (gangart == Hintergrundspeicher::Gangart::Nebenher && !imTakt)
            hinten.AnstossZusagen([&anstossFaellig] { anstossFaellig = true; });
        Nichts nichts;
        Gemessen gemessen(ohneDateien ? static_cast<ZaehlerSpeicher&>(nichts) : hinten);
        Messwerk werk(z, uhr, ansicht, leitung, frei, signal, gemessen);
        leitung.online = true;
        const auto pause = std::chrono::microseconds(195'000 / zeitraffer);
        auto naechster = Zeit::now();
        for (int64_t t = 0; t < dauerMs; t += 195) {
            naechster += pause;
            std::this_thread::sleep_until(naechster);
            uhr.ms += 195;
            const auto t0 = Zeit::now();
            timespec c0{}, c1{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
            werk.SekundenTimerTimer();
            (void)hinten.ErgebnisseAbholen();
            takte.push_back(std::chrono::duration<double, std::milli>(Zeit::now() - t0).count());
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
            cpu.push_back((c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6);
            if (std::getenv("STOCKUNG_ZEIGEN") && takte.back() > 0.5)  // which ticks were long
                std::fprintf(stderr, "takt %zu: %.3f ms, cpu %.3f ms\n", takte.size(), takte.back(), cpu.back());
            if (std::exchange(anstossFaellig, false)) {
                const auto a0 = Zeit::now();
                hinten.Anstossen();
                anstossen = std::max(anstossen, std::chrono::duration<double, std::milli>(Zeit::now() - a0).count());
            }
        }
        hinten.Abwarten();
        imSpeicher = gemessen.laengsterMs;
        aufrufe = gemessen.aufrufe;
        if (!ansicht.fehler.empty() || z.Aktuell.Einheiten < dauerMs / 90000) state.SkipWithError("the hour went wrong");
    }
    std::sort(takte.begin(), takte.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["laengster_ms"] = takte.back();
    state.counters["laengster_cpu_ms"] = cpu.back();  // the processor time of the longest tick
    state.counters["p999_ms"] = takte[takte.size() * 999 / 1000];
    state.counters["median_ms"] = takte[takte.size() / 2];
    state.counters["im_speicher_ms"] = imSpeicher;  // the longest storage call on the timer's thread
    state.counters["anstossen_ms"] = anstossen;     // the longest wake of the writer after a tick
    state.counters["aufrufe"] = aufrufe;
    state.counters["takte"] = static_cast<double>(takte.size());
    std::error_code f;
    std::filesystem::remove_all(dir, f);
}

void BM_StundeOnline_Nebenher(benchmark::State& state) {
    Stockung(state, Hintergrundspeicher::Gangart::Nebenher, 3600LL * 1000);
}
void BM_StundeOnline_ImTaktGeweckt(benchmark::State& state) {
    Stockung(state, Hintergrundspeicher::Gangart::Nebenher, 3600LL * 1000, false, true);
}
void BM_StundeOnline_OhneDateien(benchmark::State& state) {
    Stockung(state, Hintergrundspeicher::Gangart::Nebenher, 3600LL * 1000, true);
}
void BM_ZehnMinutenOnline_Abwartend(benchmark::State& state) {
    Stockung(state, Hintergrundspeicher::Gangart::Abwartend, 600LL * 1000);
}
BENCHMARK(BM_StundeOnline_Nebenher)
    ->ArgNames({"eintraege", "zeitraffer"})
    ->Args({10000, 100})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_StundeOnline_ImTaktGeweckt)
    ->ArgNames({"eintraege", "zeitraffer"})
    ->Args({10000, 100})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_StundeOnline_OhneDateien)
    ->ArgNames({"eintraege", "zeitraffer"})
    ->Args({10000, 100})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_ZehnMinutenOnline_Abwartend)
    ->ArgNames({"eintraege", "zeitraffer"})
    ->Args({10000, 100})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
