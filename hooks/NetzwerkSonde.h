#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Messzustand.h"
#include "Schnittstellen.h"

// A network interface as the connection line: pppd's ppp0, a mobile stick's wwan0, a phone's
// usb0. The line is on exactly while the interface named in Netzwerkschnittstelle exists and is
// up and running; one that is down, has lost its carrier or has gone (a ppp0 whose call ended)
// is the line off. It answers like the modem's status register, so the engine sees 0x80.
//
// Each question is one SIOCGIFFLAGS ioctl on a datagram socket opened once and kept: no file
// is read, no program started, and no privilege is needed.
class NetzwerkSonde : public Traegersonde {
public:
    explicit NetzwerkSonde(const Messzustand& z);
    ~NetzwerkSonde() override;
    NetzwerkSonde(const NetzwerkSonde&) = delete;
    NetzwerkSonde& operator=(const NetzwerkSonde&) = delete;

    // 0x80 while the interface is up and running, 0 otherwise.
    uint8_t ModemStatusLesen() override;

private:
    const Messzustand& z_;
    int fd_ = -1;
};

// The names of the machine's network interfaces, for the choice in the options dialog.
std::vector<std::string> Netzwerkschnittstellen();
