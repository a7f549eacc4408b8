#include "NetzwerkSonde.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

NetzwerkSonde::NetzwerkSonde(const Messzustand& z) : z_(z) {}

NetzwerkSonde::~NetzwerkSonde() {
    if (fd_ >= 0) ::close(fd_);
}

uint8_t NetzwerkSonde::ModemStatusLesen() {
    const std::string& name = z_.Netzwerkschnittstelle;
    // A name the kernel cannot hold names no interface; it is not asked for.
    if (name.empty() || name.size() >= IFNAMSIZ) return 0;

    if (fd_ < 0) {
        // The socket only carries the question; a machine without IPv4 still has local sockets.
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return 0;
    }
    ifreq frage{};
    std::memcpy(frage.ifr_name, name.data(), name.size());
    if (::ioctl(fd_, SIOCGIFFLAGS, &frage) < 0) return 0;  // ENODEV: the interface is gone
    const unsigned flags = static_cast<unsigned short>(frage.ifr_flags);
    return (flags & IFF_UP) && (flags & IFF_RUNNING) ? 0x80 : 0;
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
