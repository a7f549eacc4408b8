// SPDX-License-Identifier: GPL-3.0-or-later
// Opening "Übersicht der monatl. Gesamtwerte..." on a general logbook of 10,000 and 32,767
// entries, until the table has been painted, against two baselines measured in the same
// iterations:
//  - lesen: one read of the same entries from TARIMET.INI, the least a window showing them
//    can do;
//  - leer: opening the same window on an empty logbook (the window's own cost).
// Counters: milliseconds per opening of each, and the ratios zuLesen and zuLeer.
//   bench_logbuchfenster --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/DatumZeit.h"
#include "core/Formate.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "core/Logbuchzeilen.h"
#include "core/Profil.h"
#include "core/Speicher.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "bench/Logbuchdatei.h"

namespace {

using Uhrzeit_ = std::chrono::steady_clock;

using Umgebung = Logbuchdatei;

// Notes the first paint of the table's cells.
class Malmelder : public QObject {
public:
    bool gemalt = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) gemalt = true;
        return QObject::eventFilter(o, e);
    }
};

// Shows the window as the main window's menu does and waits until its table is on the screen.
double Oeffnen(TfrmLogbuch& f, Malmelder& melder) {
    melder.gemalt = false;
    const auto t0 = Uhrzeit_::now();
    f.show();
    QElapsedTimer grenze;
    grenze.start();
    while (!melder.gemalt && grenze.elapsed() < 10000) QApplication::processEvents();
    const double s = std::chrono::duration<double>(Uhrzeit_::now() - t0).count();
    if (!melder.gemalt) std::abort();
    f.hide();
    QApplication::processEvents();
    return s;
}

struct Fenster {
    Umgebung u;
    Dateispeicher speicher;
    TfrmLogbuch f;
    Malmelder melder;
    explicit Fenster(int n) : u(n), speicher(u.z, u.uhr), f(u.z, speicher, {}) {
        auto* tabelle = f.findChild<LogbuchTabelle*>("TabelleLogbuch");
        if (!tabelle) std::abort();
        tabelle->viewport()->installEventFilter(&melder);
    }
};

void BM_LogbuchfensterOeffnen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Fenster voll(n), leer(0);
    double tVoll = 0, tLesen = 0, tLeer = 0;
    for (auto _ : state) {
        tVoll += Oeffnen(voll.f, voll.melder);
        const auto t0 = Uhrzeit_::now();
        benchmark::DoNotOptimize(voll.speicher.LogbuchEintraegeLesen(n));
        tLesen += std::chrono::duration<double>(Uhrzeit_::now() - t0).count();
        tLeer += Oeffnen(leer.f, leer.melder);
    }
    const double i = static_cast<double>(state.iterations());
    state.counters["gezeigt_ms"] = 1e3 * tVoll / i;
    state.counters["lesen_ms"] = 1e3 * tLesen / i;
    state.counters["leer_ms"] = 1e3 * tLeer / i;
    state.counters["zuLesen"] = tVoll / tLesen;
    state.counters["zuLeer"] = tVoll / tLeer;
}
BENCHMARK(BM_LogbuchfensterOeffnen)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
