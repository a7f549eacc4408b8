// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/Portwahl.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hooks/SerielleSonde.h"

namespace {

// The "port" attribute holds the base address as hex text, "0x3F8".
uint16_t PortAdresseLesen(const std::string& datei) {
    std::ifstream ein(datei);
    std::string text;
    if (!ein || !std::getline(ein, text)) return 0;
    errno = 0;
    char* ende = nullptr;
    const unsigned long wert = std::strtoul(text.c_str(), &ende, 16);
    if (errno != 0 || ende == text.c_str() || wert > 0xFFFF) return 0;
    return static_cast<uint16_t>(wert);
}

}  // namespace

bool PortWaehlen(Messzustand& z, std::string& labelPort, const std::string& sysfsTty) {
    if (!z.Netzwerkschnittstelle.empty()) {
        labelPort = z.Netzwerkschnittstelle;
        return true;
    }
    if (z.ModemPort < 0 || z.ModemPort > 3) return false;

    // The kernel's name of the probed device; a link such as /dev/serial/by-id/... is followed.
    std::error_code fehler;
    std::filesystem::path geraet = SerielleSchnittstelle(z);
    const auto echt = std::filesystem::canonical(geraet, fehler);
    if (!fehler) geraet = echt;
    z.PortAdresse = PortAdresseLesen(sysfsTty + "/" + geraet.filename().string() + "/port");

    labelPort = "COM" + std::to_string(z.ModemPort + 1);
    return true;
}
