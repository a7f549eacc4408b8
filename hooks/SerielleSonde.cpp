// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/SerielleSonde.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

class Systemleitung final : public SerielleLeitung {
public:
    int Oeffnen(const std::string& geraet) override {
        // Only character devices can be serial ports; anything else is not opened at all.
        struct stat st {};
        if (::stat(geraet.c_str(), &st) != 0) return -errno;
        if (!S_ISCHR(st.st_mode)) return -ENOTTY;
        const int fd = ::open(geraet.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        return fd < 0 ? -errno : fd;
    }
    int ModemLeitungen(int fd, int& bits) override {
        int b = 0;
        if (::ioctl(fd, TIOCMGET, &b) < 0) return -errno;
        bits = b;
        return 0;
    }
    void Schliessen(int fd) override { ::close(fd); }
    int AufAenderungWarten(int fd) override {
        SignalEinrichten();
        if (::ioctl(fd, TIOCMIWAIT, TIOCM_CD | TIOCM_RNG | TIOCM_DSR | TIOCM_CTS) < 0) return -errno;
        return 0;
    }
    void WartenAbbrechen(pthread_t faden) override { (void)::pthread_kill(faden, AbbruchSignal()); }

private:
    static int AbbruchSignal() { return SIGRTMIN + 3; }
    // Without SA_RESTART, so that the signal ends the waiting ioctl with EINTR; unblocked in
    // the waiting thread, whatever mask it was started with.
    static void SignalEinrichten() {
        static const bool eingerichtet = [] {
            struct sigaction sa {};
            sa.sa_handler = [](int) {};
            sigemptyset(&sa.sa_mask);
            return ::sigaction(AbbruchSignal(), &sa, nullptr) == 0;
        }();
        (void)eingerichtet;
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, AbbruchSignal());
        (void)::pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    }
};

int64_t MonotonMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SerielleLeitung> SystemLeitung() { return std::make_unique<Systemleitung>(); }

std::string SerielleSchnittstelle(const Messzustand& z) {
    // No port chosen, no device probed: the own device stands for the chosen port only.
    if (z.ModemPort < 0 || z.ModemPort > 3) return {};
    if (!z.ModemGeraet.empty()) return z.ModemGeraet;
    return "/dev/ttyS" + std::to_string(z.ModemPort);
}

std::string KeinZugriffText(const std::string& geraet) {
    return "Auf die serielle Schnittstelle " + geraet +
           " besteht kein Zugriff, daher kann AOL-Kostrix die Verbindung nicht selbst erkennen. "
           "Nehmen Sie Ihren Benutzer in die Gruppe \"dialout\" auf:\n\n"
           "    sudo usermod -aG dialout $USER\n\n"
           "und melden Sie sich danach neu an. Bis dahin gilt die Leitung als getrennt; ohne "
           "\"automatisches Erkennen der Verbindung\" (unter \"Optionen...\") schalten Sie die "
           "Verbindung von Hand.";
}

SerielleSonde::SerielleSonde(const Messzustand& z, std::function<void(const std::string&)> meldung)
    : SerielleSonde(z, std::move(meldung), SystemLeitung(), MonotonMs) {}

SerielleSonde::SerielleSonde(const Messzustand& z, std::function<void(const std::string&)> meldung,
                             std::unique_ptr<SerielleLeitung> leitung, std::function<int64_t()> monotonMs,
                             std::string systemWurzel)
    : z_(z),
      meldung_(std::move(meldung)),
      leitung_(std::move(leitung)),
      monotonMs_(std::move(monotonMs)),
      konsole_(std::move(systemWurzel)) {}

SerielleSonde::~SerielleSonde() { Schliessen(); }

void SerielleSonde::Freigeben() {
    Schliessen();
    geraet_.clear();
    versucht_ = false;
}

void SerielleSonde::Schliessen() {
    WaechterAnhalten();  // it waits on fd_
    if (fd_ >= 0) leitung_->Schliessen(fd_);
    fd_ = -1;
    warten_ = Warten::Offen;  // the next device may let a watcher wait
}

void SerielleSonde::WaechterStarten() {
    warten_ = Warten::Laeuft;
    waechterEnde_ = false;
    waechterFertig_ = false;
    waechter_ = std::thread([this, fd = fd_] { Wachen(fd); });
}

void SerielleSonde::WaechterAnhalten() {
    if (!waechter_.joinable()) return;
    waechterEnde_ = true;
    // The break-off may come just before the watcher begins to wait: repeated until it is out.
    while (!waechterFertig_.load()) {
        leitung_->WartenAbbrechen(waechter_.native_handle());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    waechter_.join();
}

void SerielleSonde::Wachen(int fd) {
    // A change between the tick's reading and the start of the wait would go unseen: the first
    // announcement lets a tick read the line once more with the wait in place.
    bool erstesMal = true;
    while (!waechterEnde_.load()) {
        if (erstesMal) {
            erstesMal = false;
            aenderung_.Melden();
        }
        const int r = leitung_->AufAenderungWarten(fd);
        if (waechterEnde_.load()) break;
        if (r == -EINTR) continue;
        if (r < 0) {
            // The driver cannot wait (or the device failed): the ticks read the line again.
            warten_ = Warten::Abgelehnt;
            aenderung_.Melden();
            break;
        }
        aenderung_.Melden();
    }
    waechterFertig_ = true;
}

uint8_t SerielleSonde::ModemStatusLesen() {
    const std::string geraet = SerielleSchnittstelle(z_);
    if (geraet != geraet_) {
        // Another port was chosen: let go of the old one and try the new one at once.
        Schliessen();
        geraet_ = geraet;
        versucht_ = false;
        // The console is known once per choice; its "carrier" is never taken for a modem's.
        istKonsole_ = konsole_.IstKonsole(geraet_);
        if (istKonsole_ && !konsoleGemeldet_) {
            konsoleGemeldet_ = true;
            if (meldung_) meldung_(KonsolenHinweisText(geraet_));
        }
    }
    if (geraet_.empty() || istKonsole_) return 0;

    if (fd_ < 0) {
        const int64_t jetzt = monotonMs_();
        if (versucht_ && jetzt < naechsterVersuch_) return 0;
        versucht_ = true;
        naechsterVersuch_ = jetzt + kWiederholMs;
        const int r = leitung_->Oeffnen(geraet_);
        if (r < 0) {
            if (r == -EACCES && !gemeldet_) {
                gemeldet_ = true;
                if (meldung_) meldung_(KeinZugriffText(geraet_));
            }
            return 0;
        }
        fd_ = r;
    }

    int bits = 0;
    if (leitung_->ModemLeitungen(fd_, bits) < 0) {
        // Not a serial port, or the device went away: try again after the pause.
        Schliessen();
        naechsterVersuch_ = monotonMs_() + kWiederholMs;
        return 0;
    }
    if (warten_.load() == Warten::Offen) WaechterStarten();
    uint8_t status = 0;
    if (bits & TIOCM_CD) status |= 0x80;
    if (bits & TIOCM_RNG) status |= 0x40;
    if (bits & TIOCM_DSR) status |= 0x20;
    if (bits & TIOCM_CTS) status |= 0x10;
    return status;
}
