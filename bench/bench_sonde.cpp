// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one tick's line question: the network interface as the line against the modem's
// carrier (one TIOCMGET ioctl on the device kept open), both through Leitungssonde as the
// program asks it, measured in the same run. The interface is asked (one SIOCGIFFLAGS ioctl)
// only after the kernel announced a change; a quiet tick answers from the last reply.
// BM_NetzNachAenderung makes every tick one after a change (the chosen name alternates), the
// dearest case.
//
// The serial side reads a pseudo-terminal through the real driver calls (no test may touch
// /dev/ttyS*); a pty answers TIOCMGET with ENOTTY, which the probe would take for "not a serial
// port" and close, so that answer is passed on as "no lines set": the probe keeps the device
// and asks once per tick, as it does on a real modem port. The interface is the loopback "lo".
//
// Counters of BM_NetzGegenSeriell: NetzNs and SeriellNs (ns per quiet tick's question),
// Verhaeltnis = NetzNs / SeriellNs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

#include "hooks/Leitungssonde.h"

namespace {

// The real driver calls, with a pty's ENOTTY taken as a port whose lines are all off.
class PtyLeitung : public SerielleLeitung {
public:
    PtyLeitung() : echt_(SystemLeitung()) {}
    int Oeffnen(const std::string& geraet) override { return echt_->Oeffnen(geraet); }
    int ModemLeitungen(int fd, int& bits) override {
        const int r = echt_->ModemLeitungen(fd, bits);
        if (r == -ENOTTY) {
            bits = 0;
            return 0;
        }
        return r;
    }
    void Schliessen(int fd) override { echt_->Schliessen(fd); }

private:
    std::unique_ptr<SerielleLeitung> echt_;
};

struct Pty {
    int master = -1;
    std::string slave;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
};

// A Leitungssonde on the modem line of the pty, or on the interface `netz`.
struct Aufbau {
    Messzustand z;
    Pty pty;
    std::unique_ptr<Leitungssonde> sonde;
    explicit Aufbau(const std::string& netz) {
        z.ModemPort = 0;
        z.ModemGeraet = pty.slave;
        z.Netzwerkschnittstelle = netz;
        sonde = std::make_unique<Leitungssonde>(
            z, std::make_unique<SerielleSonde>(z, nullptr, std::make_unique<PtyLeitung>(),
                                               [] { return int64_t{0}; }, "/nonexistent-root"));
        sonde->ModemStatusLesen();  // opens the device or the socket, not measured
    }
};

double NsJeFrage(Leitungssonde& s) {
    double best = 1e18;
    for (int runde = 0; runde < 5; ++runde) {
        const int n = 100000;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(s.ModemStatusLesen());
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / n);
    }
    return best;
}

void BM_Seriell(benchmark::State& state) {
    Aufbau a("");
    if (a.pty.slave.empty()) state.SkipWithError("no pseudo-terminal");
    for (auto _ : state) benchmark::DoNotOptimize(a.sonde->ModemStatusLesen());
}
BENCHMARK(BM_Seriell);

void BM_Netz(benchmark::State& state) {
    Aufbau a(state.range(0) == 0 ? "lo" : "kostrixnix0");
    for (auto _ : state) benchmark::DoNotOptimize(a.sonde->ModemStatusLesen());
}
BENCHMARK(BM_Netz)->Arg(0)->Arg(1)->ArgName("fehlend");

void BM_NetzNachAenderung(benchmark::State& state) {
    Aufbau a("lo");
    bool lo = true;
    for (auto _ : state) {
        a.z.Netzwerkschnittstelle = (lo = !lo) ? "lo" : "kostrixnix0";
        benchmark::DoNotOptimize(a.sonde->ModemStatusLesen());
    }
}
BENCHMARK(BM_NetzNachAenderung);

// Both in one run, best of five rounds each, so that the ratio holds on a noisy machine.
void BM_NetzGegenSeriell(benchmark::State& state) {
    Aufbau netz("lo"), seriell("");
    if (seriell.pty.slave.empty()) state.SkipWithError("no pseudo-terminal");
    double netzNs = 0, seriellNs = 0;
    for (auto _ : state) {
        seriellNs = NsJeFrage(*seriell.sonde);
        netzNs = NsJeFrage(*netz.sonde);
    }
    state.counters["NetzNs"] = netzNs;
    state.counters["SeriellNs"] = seriellNs;
    state.counters["Verhaeltnis"] = netzNs / seriellNs;
}
BENCHMARK(BM_NetzGegenSeriell)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
