// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/Messzustand.h"

// Chooses the port of ModemPort: for COM1..COM4 (0..3) sets PortAdresse to the I/O base address
// the kernel reports for the device (0 where it reports none, e.g. a USB modem), sets labelPort
// to "COM1".."COM4" and returns true. Any other ModemPort changes nothing and returns false.
// While a network interface is the line (Netzwerkschnittstelle), labelPort shows its name instead
// and the function returns true whatever ModemPort holds.
// `sysfsTty` is the kernel's tty class directory.
bool PortWaehlen(Messzustand& z, std::string& labelPort, const std::string& sysfsTty = "/sys/class/tty");
