// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/Ankuendigung.h"

#include "hooks/Konsolenwaechter.h"
#include "core/Messzustand.h"
#include "core/Schnittstellen.h"

// The driver calls the probe makes; the real one talks to the serial driver, tests feed line
// states and errors. Failures come back as -errno.
class SerielleLeitung {
public:
    virtual ~SerielleLeitung() = default;
    virtual int Oeffnen(const std::string& geraet) = 0;  // descriptor, or -errno
    virtual int ModemLeitungen(int fd, int& bits) = 0;   // TIOCM_* bits; 0, or -errno
    virtual void Schliessen(int fd) = 0;
    // Blocks until one of the modem's status lines changes (TIOCMIWAIT): 0. -errno when the
    // driver cannot wait so (a pseudo terminal: -ENOTTY or -EINVAL), or -EINTR when WartenAbbrechen
    // came. A driver that does not say otherwise cannot wait.
    virtual int AufAenderungWarten(int /*fd*/) { return -ENOTTY; }
    // From another thread: a wait of thread `faden` in AufAenderungWarten returns. The caller
    // repeats it until that thread has stopped waiting, as it may come just before the wait.
    virtual void WartenAbbrechen(pthread_t /*faden*/) {}
};

// open(2) without becoming the controlling terminal and without waiting for carrier, the
// TIOCMGET and TIOCMIWAIT ioctls, close(2). The line settings are never touched. A wait is
// broken off by a signal of its own (SIGRTMIN + 3, with a handler that does nothing).
std::unique_ptr<SerielleLeitung> SystemLeitung();

// Device of the chosen port COM1..COM4: ModemGeraet when given, else /dev/ttyS0../dev/ttyS3;
// empty for a port outside 0..3, also when ModemGeraet is given.
std::string SerielleSchnittstelle(const Messzustand& z);

// The German text shown when the device may not be opened.
std::string KeinZugriffText(const std::string& geraet);

// The carrier probe of the chosen COM port. The device stays open between ticks, because opening
// and closing it five times a second would raise and drop DTR on some drivers.
//
// While the device is open a watcher thread waits in the driver for a change of the modem lines
// (the 8250 and USB serial drivers can); each change is announced (BeiAenderung), and the ticks
// need not read the line (AendertSichUnangekuendigt). Where the driver refuses that wait, the
// line is read on every tick.
class SerielleSonde : public Traegersonde {
public:
    // `meldung` gets the messages of a run, each at most once: no access to the device, and the
    // device being the system's console (which is never read as a modem). `systemWurzel` is
    // where sys/ and proc/ are looked for when telling the console.
    SerielleSonde(const Messzustand& z, std::function<void(const std::string&)> meldung);
    SerielleSonde(const Messzustand& z, std::function<void(const std::string&)> meldung,
                  std::unique_ptr<SerielleLeitung> leitung, std::function<int64_t()> monotonMs,
                  std::string systemWurzel = "/");
    ~SerielleSonde() override;

    // The modem lines as a UART's modem status register: 0x80 carrier detect, 0x40 ring,
    // 0x20 DSR, 0x10 CTS. 0 whenever the line cannot be read.
    uint8_t ModemStatusLesen() override;
    bool AendertSichUnangekuendigt() const override { return warten_.load() != Warten::Laeuft; }
    void BeiAenderung(std::function<void()> melden) override { aenderung_.Setzen(std::move(melden)); }

    // Lets go of the device while another line is watched; the next question opens it anew.
    void Freigeben();

    static constexpr int64_t kWiederholMs = 3000;  // pause before a failed device is tried again

private:
    enum class Warten { Offen, Laeuft, Abgelehnt };  // Offen: not yet tried on this device
    void Schliessen();
    void WaechterStarten();
    void WaechterAnhalten();
    void Wachen(int fd);  // the watcher thread

    const Messzustand& z_;
    std::function<void(const std::string&)> meldung_;
    std::unique_ptr<SerielleLeitung> leitung_;
    std::function<int64_t()> monotonMs_;
    Konsolenwaechter konsole_;
    bool istKonsole_ = false;  // geraet_ is the system's console
    bool konsoleGemeldet_ = false;
    std::string geraet_;  // the device fd_ belongs to, or was last tried
    int fd_ = -1;
    bool versucht_ = false;     // geraet_ has been tried since it was chosen
    int64_t naechsterVersuch_ = 0;
    bool gemeldet_ = false;

    // The watcher of the open device, started after its first good reading and stopped before
    // the device is closed.
    std::thread waechter_;
    std::atomic<Warten> warten_{Warten::Offen};
    std::atomic<bool> waechterEnde_{false};
    std::atomic<bool> waechterFertig_{false};
    Ankuendigung aenderung_;
};
