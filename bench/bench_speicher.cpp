// SPDX-License-Identifier: GPL-3.0-or-later
// ZaehlerSpeichern on a TARIMET.INI with a long general logbook, against two baselines measured
// in the same iterations (so that the disk's moods hit both alike):
//  - roh: one raw atomic write of the same bytes (write, fsync, rename), the least any crash-safe
//    save of that file can cost;
//  - jeSchluessel: the same keys written as a plain profile writer does it, reading and
//    rewriting the whole file once per key.
// Counters: milliseconds per save of each, and the ratios zuRoh and zuJeSchluessel.
//
// BM_Speichern/eintraege:N, the save that the writer thread makes at each unit, at 100, 1000,
// 10000 and 32767 entries, against, in the same iterations and in turn:
//  - roh: one raw atomic write of the same bytes with the same durability (temporary file
//    written and flushed, renamed, directory flushed);
//  - simpleini: SimpleIni (Debian libsimpleini-dev) doing the same job: load the file, set the
//    same 15 keys, serialise, and the same raw atomic write.
// Counters are medians over the iterations: speichern_ms, roh_ms, simpleini_ms, zuRoh and
// zuSimpleIni (our save's time / theirs; below 1 is faster).
//   bench_speicher --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if __has_include(<SimpleIni.h>)
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#define KOSTRIX_MIT_SIMPLEINI 1
#endif

#include "core/DatumZeit.h"
#include "core/Formate.h"
#include "core/Logbuchzeilen.h"
#include "core/Profil.h"
#include "core/Speicher.h"
#include "bench/Logbuchdatei.h"

namespace {

using Uhrzeit_ = std::chrono::steady_clock;

// The last connection is running: its entry is the one rewritten.
struct Umgebung : Logbuchdatei {
    explicit Umgebung(int eintraege) : Logbuchdatei(eintraege) {
        z.Startzeit = KodiereDatumZeit({1996, 3, 1}, {11, 0, 0});
        z.Endzeit = 0;
        z.Aktuell = eintrag;
        Dateispeicher(z, uhr).ZaehlerSpeichern();
    }
};

// The baseline: the same bytes, written, flushed and renamed, nothing more.
void RohSchreiben(const std::string& pfad, const std::string& inhalt) {
    const std::string temp = pfad + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, inhalt.data(), inhalt.size()) != static_cast<ssize_t>(inhalt.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(temp.c_str(), pfad.c_str()) != 0) std::abort();
}

// What a plain profile writer does: every key a whole read and a whole atomic rewrite.
void JedenSchluesselEinzeln(const Messzustand& z) {
    const auto eins = [&](const char* abschnitt, const std::string& schluessel, const std::string& wert) {
        Profil p = Profil::Laden(z.IniPfad);
        p.TextSchreiben(abschnitt, schluessel, wert);
        p.Speichern();
    };
    const auto zaehler = [&](const char* abschnitt, const TZaehler& t) {
        eins(abschnitt, "Zeit", std::to_string(t.Zeit));
        eins(abschnitt, "Einheiten", std::to_string(t.Einheiten));
        eins(abschnitt, "Onlinezeit", std::to_string(t.Onlinezeit));
        eins(abschnitt, "Telefonkosten", std::to_string(t.Telefonkosten));
        eins(abschnitt, "Onlinekosten", std::to_string(t.Onlinekosten));
        eins(abschnitt, "Gesamtkosten", std::to_string(t.Gesamtkosten));
    };
    zaehler("AKTUELL", z.Aktuell);
    zaehler("GESAMT", z.Gesamt);
    eins("GESAMT", "ZusatzFreidauer", std::to_string(z.ZusatzFreidauer));
    eins("PROGRAMM", "LogbuchIndex", std::to_string(z.LogbuchIndex));
    eins("LOGBUCH", ZahlText(z.LogbuchIndex, 4), AllgemeineZeileBauen(z.Startzeit, z.Endzeit, z.Aktuell, z.trenner));
}

double Sekunden(Uhrzeit_::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ZaehlerSpeichern(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    Dateispeicher speicher(u.z, u.uhr);
    const std::string roh = u.verzeichnis + "/ROH.INI";
    const bool mitJeSchluessel = state.range(1) != 0;
    double tZaehler = 0, tRoh = 0, tJe = 0;
    std::string inhalt = Profil::Laden(u.z.IniPfad).Text();

    for (auto _ : state) {
        // A new unit: the counters change as they do in a connection.
        ++u.z.Aktuell.Einheiten;
        u.z.Aktuell.Telefonkosten += 12;
        ++u.z.Gesamt.Einheiten;

        auto t0 = Uhrzeit_::now();
        speicher.ZaehlerSpeichern();
        auto t1 = Uhrzeit_::now();
        RohSchreiben(roh, inhalt);
        auto t2 = Uhrzeit_::now();
        tZaehler += Sekunden(t1 - t0);
        tRoh += Sekunden(t2 - t1);
        if (mitJeSchluessel) {
            const auto t3 = Uhrzeit_::now();
            JedenSchluesselEinzeln(u.z);
            tJe += Sekunden(Uhrzeit_::now() - t3);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(inhalt.size());
    state.counters["zaehler_ms"] = 1e3 * tZaehler / n;
    state.counters["roh_ms"] = 1e3 * tRoh / n;
    state.counters["zuRoh"] = tZaehler / tRoh;
    if (mitJeSchluessel) {
        state.counters["jeSchluessel_ms"] = 1e3 * tJe / n;
        state.counters["zuJeSchluessel"] = tZaehler / tJe;
    }
}
BENCHMARK(BM_ZaehlerSpeichern)
    ->ArgNames({"eintraege", "jeSchluessel"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same bytes, as durably as AtomarSchreiben makes them: written, flushed, renamed, and the
// directory flushed.
void RohAtomar(const std::string& verzeichnis, const std::string& pfad, const std::string& inhalt) {
    const std::string temp = pfad + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, inhalt.data(), inhalt.size()) != static_cast<ssize_t>(inhalt.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(temp.c_str(), pfad.c_str()) != 0) std::abort();
    const int dfd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) std::abort();
    ::close(dfd);
}

#ifdef KOSTRIX_MIT_SIMPLEINI
// ZaehlerSpeichern's keys through SimpleIni: the whole file loaded, 15 keys set, saved.
void SimpleIniSpeichern(const std::string& verzeichnis, const std::string& pfad, const Messzustand& z) {
    CSimpleIniA ini(false, false, false);
    ini.SetSpaces(false);
    if (ini.LoadFile(pfad.c_str()) < 0) std::abort();
    const auto zahl = [&](const char* abschnitt, const char* schluessel, long wert) {
        ini.SetLongValue(abschnitt, schluessel, wert);
    };
    const auto zaehler = [&](const char* abschnitt, const TZaehler& t) {
        zahl(abschnitt, "Zeit", t.Zeit);
        zahl(abschnitt, "Einheiten", t.Einheiten);
        zahl(abschnitt, "Onlinezeit", t.Onlinezeit);
        zahl(abschnitt, "Telefonkosten", t.Telefonkosten);
        zahl(abschnitt, "Onlinekosten", t.Onlinekosten);
        zahl(abschnitt, "Gesamtkosten", t.Gesamtkosten);
    };
    zaehler("AKTUELL", z.Aktuell);
    zaehler("GESAMT", z.Gesamt);
    zahl("GESAMT", "ZusatzFreidauer", z.ZusatzFreidauer);
    ini.SetValue("LOGBUCH", ZahlText(z.LogbuchIndex, 4).c_str(),
                 AllgemeineZeileBauen(z.Startzeit, z.Endzeit, z.Aktuell, z.trenner).c_str());
    zahl("PROGRAMM", "LogbuchIndex", z.LogbuchIndex);
    std::string text;
    if (ini.Save(text) < 0) std::abort();
    RohAtomar(verzeichnis, pfad, text);
}
#endif

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_Speichern(benchmark::State& state) {
    Umgebung u(static_cast<int>(state.range(0)));
    Dateispeicher speicher(u.z, u.uhr);
    const std::string roh = u.verzeichnis + "/ROH.INI";
    const std::string fremd = u.verzeichnis + "/SIMPLE.INI";
    std::filesystem::copy_file(u.z.IniPfad, fremd);
    std::vector<double> tSpeichern, tRoh, tFremd;

    for (auto _ : state) {
        ++u.z.Aktuell.Einheiten;
        u.z.Aktuell.Telefonkosten += 12;
        ++u.z.Gesamt.Einheiten;

        auto t0 = Uhrzeit_::now();
        speicher.ZaehlerSpeichern();
        auto t1 = Uhrzeit_::now();
        state.PauseTiming();
        const std::string inhalt = Profil::Laden(u.z.IniPfad).Text();  // the bytes just saved
        state.ResumeTiming();
        auto t2 = Uhrzeit_::now();
        RohAtomar(u.verzeichnis, roh, inhalt);
        auto t3 = Uhrzeit_::now();
        tSpeichern.push_back(Sekunden(t1 - t0));
        tRoh.push_back(Sekunden(t3 - t2));
#ifdef KOSTRIX_MIT_SIMPLEINI
        auto t4 = Uhrzeit_::now();
        SimpleIniSpeichern(u.verzeichnis, fremd, u.z);
        tFremd.push_back(Sekunden(Uhrzeit_::now() - t4));
#endif
    }
    const double speichern = Median(tSpeichern), rohMedian = Median(tRoh);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(u.z.IniPfad));
    state.counters["speichern_ms"] = 1e3 * speichern;
    state.counters["roh_ms"] = 1e3 * rohMedian;
    state.counters["zuRoh"] = speichern / rohMedian;
#ifdef KOSTRIX_MIT_SIMPLEINI
    state.counters["simpleini_ms"] = 1e3 * Median(tFremd);
    state.counters["zuSimpleIni"] = speichern / Median(tFremd);
#endif
}
BENCHMARK(BM_Speichern)
    ->ArgNames({"eintraege"})
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
