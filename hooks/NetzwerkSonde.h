// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/Ankuendigung.h"
#include "core/Messzustand.h"
#include "core/Schnittstellen.h"

// A network interface as the connection line: pppd's ppp0, a mobile stick's wwan0, a phone's
// usb0. The line is on exactly while the interface named in Netzwerkschnittstelle exists and is
// up and running; one that is down, has lost its carrier or has gone (a ppp0 whose call ended)
// is the line off. It answers like the modem's status register, so the engine sees 0x80.
//
// The kernel announces every change of an interface on a routing netlink socket. A small thread
// waits there and only counts the announcements; a tick asks the interface's flags (one
// SIOCGIFFLAGS ioctl on a socket kept open) only when something was announced since the last
// question or another interface was chosen, and otherwise answers from the last reply without
// any system call. Where no netlink socket can be had, or once the thread has ended on a failing
// socket (it says why on standard error), every tick asks. A name the kernel cannot hold is
// never asked for: it is told once on standard error, and the line stays off. No file is read, no program started,
// and no privilege is needed.
class NetzwerkSonde : public Traegersonde {
public:
    explicit NetzwerkSonde(const Messzustand& z);
    ~NetzwerkSonde() override;
    NetzwerkSonde(const NetzwerkSonde&) = delete;
    NetzwerkSonde& operator=(const NetzwerkSonde&) = delete;

    // 0x80 while the interface is up and running, 0 otherwise.
    uint8_t ModemStatusLesen() override;
    // Once the thread listens, an unchanged interface answers the same until an announcement.
    bool AendertSichUnangekuendigt() const override { return !lauscht_.load(std::memory_order_acquire); }
    void BeiAenderung(std::function<void()> melden) override { aenderung_.Setzen(std::move(melden)); }

    // The flags questions asked so far (for the tests and the benchmark).
    uint64_t Abfragen() const { return abfragen_; }

private:
    bool Oeffnen();
    void Lauschen();
    std::string Horchen();

    const Messzustand& z_;
    int fd_ = -1;        // the socket the ioctl goes to
    int netlink_ = -1;   // announcements of interface changes, or -1
    int halt_ = -1;      // eventfd that ends the thread
    std::thread lauscher_;
    std::atomic<bool> lauscht_{false};    // the thread is there and hears every announcement
    std::atomic<uint64_t> meldungen_{0};  // announcements counted by the thread
    Ankuendigung aenderung_;              // told of each announcement, on the thread
    uint64_t gesehen_ = 0;                // the count at the last question
    std::string gefragt_;                 // the interface of the last question
    std::string geprueft_;                // the name last checked against the kernel's rules
    bool verworfen_ = false;              // geprueft_ is no name the kernel can hold
    bool gueltig_ = false;                // antwort_ answers for gefragt_ as of gesehen_
    uint8_t antwort_ = 0;
    uint64_t abfragen_ = 0;
};

// Why the kernel can hold no interface of this name, as the end of a sentence ("ist länger als
// 15 Byte"); "" for a name it can hold and for the empty name, which names none. The name
// counts in bytes, as the kernel counts it.
std::string SchnittstellennameFehler(std::string_view name);

// The names of the machine's network interfaces, for the choice in the options dialog.
std::vector<std::string> Netzwerkschnittstellen();
