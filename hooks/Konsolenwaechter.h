// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Whether a serial device is the system's console. A console port's carrier line reads as always
// on, so a meter reading it as a modem would count a connection from its very first tick. The
// console is what the kernel lists in /sys/class/tty/console/active, or what a console= of the
// kernel's command line (/proc/cmdline) names.
class Konsolenwaechter {
public:
    // `wurzel`: the directory under which sys/ and proc/ are looked for ("/" on the machine).
    explicit Konsolenwaechter(std::string wurzel = "/");

    // True when `geraet` (a path such as /dev/ttyS0, also a link to one) is a console device.
    bool IstKonsole(const std::string& geraet) const;

private:
    std::string wurzel_;
};

// The German hint given once per run when the chosen port is the console.
std::string KonsolenHinweisText(const std::string& geraet);
