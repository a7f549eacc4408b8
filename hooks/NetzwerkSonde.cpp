// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/NetzwerkSonde.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

NetzwerkSonde::NetzwerkSonde(const Messzustand& z) : z_(z) {}

NetzwerkSonde::~NetzwerkSonde() {
    if (lauscher_.joinable()) {
        const uint64_t eins = 1;
        if (::write(halt_, &eins, sizeof eins) < 0) {
        }
        lauscher_.join();
    }
    for (int fd : {fd_, netlink_, halt_})
        if (fd >= 0) ::close(fd);
}

// Opened at the first question, in the network namespace of the asking thread.
bool NetzwerkSonde::Oeffnen() {
    // The socket only carries the question; a machine without IPv4 still has local sockets.
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;

    netlink_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    halt_ = ::eventfd(0, EFD_CLOEXEC);
    sockaddr_nl adresse{};
    adresse.nl_family = AF_NETLINK;
    adresse.nl_groups = RTMGRP_LINK;
    if (netlink_ >= 0 && halt_ >= 0 &&
        ::bind(netlink_, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0) {
        lauscht_.store(true, std::memory_order_release);
        try {
            lauscher_ = std::thread(&NetzwerkSonde::Lauschen, this);
        } catch (const std::system_error&) {
            lauscht_.store(false, std::memory_order_release);
        }
    }
    if (!lauscher_.joinable()) {
        for (int* fd : {&netlink_, &halt_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }
    return true;
}

void NetzwerkSonde::Lauschen() {
    const std::string fehler = Horchen();
    if (fehler.empty()) return;
    // Without the thread no announcement comes: from now on every tick asks, and the sleeping
    // timer is told so that it no longer waits for one.
    std::fprintf(stderr, "aol-kostrix: Netzwerkschnittstelle wird ab jetzt bei jedem Takt gefragt (%s)\n",
                 fehler.c_str());
    lauscht_.store(false, std::memory_order_release);
    meldungen_.fetch_add(1, std::memory_order_release);
    aenderung_.Melden();
}

// Counts the kernel's announcements until the owner stops the thread (then "") or the socket
// fails (then why): a failing socket would wake the wait at once, again and again.
std::string NetzwerkSonde::Horchen() {
    char puffer[8192];
    for (;;) {
        pollfd warten[2] = {{netlink_, POLLIN, 0}, {halt_, POLLIN, 0}};
        if (::poll(warten, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return std::string("poll: ") + std::strerror(errno);
        }
        if (warten[1].revents) return "";
        if (!warten[0].revents) continue;
        bool gemeldet = false;
        for (;;) {
            const ssize_t n = ::recv(netlink_, puffer, sizeof puffer, MSG_DONTWAIT);
            // Every announcement, and an overflow (ENOBUFS: some were lost), means "ask again".
            if (n > 0 || (n < 0 && errno == ENOBUFS)) {
                gemeldet = true;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            return n == 0 ? std::string("Netlink-Socket geschlossen") : std::string("recv: ") + std::strerror(errno);
        }
        if (!gemeldet) {
            if (warten[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return "Netlink-Socket gestört";
            continue;
        }
        meldungen_.fetch_add(1, std::memory_order_release);
        aenderung_.Melden();
    }
}

uint8_t NetzwerkSonde::ModemStatusLesen() {
    const std::string& name = z_.Netzwerkschnittstelle;
    if (name.empty()) return 0;
    // A name the kernel cannot hold names no interface; it is not asked for, and told once.
    if (name != geprueft_) {
        geprueft_ = name;
        const std::string fehler = SchnittstellennameFehler(name);
        verworfen_ = !fehler.empty();
        if (verworfen_)
            std::fprintf(stderr, "aol-kostrix: Die Netzwerkschnittstelle \"%s\" %s; sie wird nicht gefragt.\n",
                         name.c_str(), fehler.c_str());
    }
    if (verworfen_) return 0;
    if (fd_ < 0 && !Oeffnen()) return 0;

    // The count is taken before the question: an announcement that comes while it is asked
    // makes the next tick ask once more.
    const uint64_t stand = meldungen_.load(std::memory_order_acquire);
    if (lauscht_.load(std::memory_order_acquire) && gueltig_ && stand == gesehen_ && name == gefragt_) return antwort_;
    gesehen_ = stand;
    gefragt_ = name;
    ++abfragen_;
    ifreq frage{};
    std::memcpy(frage.ifr_name, name.data(), name.size());
    if (::ioctl(fd_, SIOCGIFFLAGS, &frage) < 0) {
        antwort_ = 0;  // ENODEV: the interface is gone
    } else {
        const unsigned flags = static_cast<unsigned short>(frage.ifr_flags);
        antwort_ = (flags & IFF_UP) && (flags & IFF_RUNNING) ? 0x80 : 0;
    }
    gueltig_ = true;
    return antwort_;
}

std::string SchnittstellennameFehler(std::string_view name) {
    if (name.empty()) return "";
    if (name.size() >= IFNAMSIZ)
        return "ist " + std::to_string(name.size()) + " Byte lang, der Kern fasst höchstens " + std::to_string(IFNAMSIZ - 1);
    if (name == "." || name == "..") return "ist kein Name";
    if (name.find('/') != std::string_view::npos) return "enthält \"/\"";
    for (const unsigned char c : name) {
        if (c == ' ') return "enthält ein Leerzeichen";
        if (c < ' ' || c == 0x7F) return "enthält ein Steuerzeichen";
    }
    return "";
}

std::vector<std::string> Netzwerkschnittstellen() {
    std::vector<std::string> namen;
    if (struct if_nameindex* liste = ::if_nameindex()) {
        for (const struct if_nameindex* i = liste; i->if_index != 0 && i->if_name; ++i) namen.emplace_back(i->if_name);
        ::if_freenameindex(liste);
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}
