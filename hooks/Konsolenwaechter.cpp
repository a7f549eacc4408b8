// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/Konsolenwaechter.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string DateiText(const fs::path& datei) {
    std::ifstream ein(datei);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// The kernel's names of the console devices ("ttyS0", "tty0", "hvc0").
std::vector<std::string> Konsolen(const fs::path& wurzel) {
    std::vector<std::string> namen;
    std::istringstream aktiv(DateiText(wurzel / "sys/class/tty/console/active"));
    for (std::string n; aktiv >> n;) namen.push_back(n);

    // console=ttyS0,115200n8: the name ends at the options; "/dev/" in front is allowed. What
    // follows "--" is handed to init and is no setting of the kernel's.
    std::istringstream befehl(DateiText(wurzel / "proc/cmdline"));
    for (std::string wort; befehl >> wort && wort != "--";) {
        if (wort.rfind("console=", 0) != 0) continue;
        std::string n = wort.substr(8, wort.find(',') == std::string::npos ? std::string::npos : wort.find(',') - 8);
        if (n.rfind("/dev/", 0) == 0) n.erase(0, 5);
        if (!n.empty()) namen.push_back(n);
    }
    return namen;
}

// The device a path finally names, following links (/dev/serial/by-id/..., links of one's own)
// also where their target does not exist.
fs::path Ziel(fs::path pfad) {
    std::error_code f;
    for (int schritt = 0; schritt < 16 && fs::is_symlink(fs::symlink_status(pfad, f)); ++schritt) {
        const fs::path weiter = fs::read_symlink(pfad, f);
        if (f) break;
        pfad = weiter.is_absolute() ? weiter : pfad.parent_path() / weiter;
    }
    return pfad.lexically_normal();
}

}  // namespace

Konsolenwaechter::Konsolenwaechter(std::string wurzel) : wurzel_(std::move(wurzel)) {}

bool Konsolenwaechter::IstKonsole(const std::string& geraet) const {
    if (geraet.empty()) return false;
    const fs::path ziel = Ziel(geraet);
    const std::string name = ziel.filename().string();
    if (name == "console") return true;

    // A node of another name for the same device (made with mknod, or a hard link) is the same
    // port: compare the device numbers too.
    struct stat st {};
    const bool zeichengeraet = ::stat(ziel.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
    const std::string nummer = zeichengeraet ? std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)) : "";
    for (const std::string& k : Konsolen(wurzel_)) {
        if (k == name) return true;
        if (!zeichengeraet) continue;
        std::string dev = DateiText(fs::path(wurzel_) / "sys/class/tty" / k / "dev");
        while (!dev.empty() && (dev.back() == '\n' || dev.back() == ' ')) dev.pop_back();
        if (dev == nummer) return true;
    }
    return false;
}

std::string KonsolenHinweisText(const std::string& geraet) {
    return "Die serielle Schnittstelle " + geraet +
           " ist die Konsole des Systems: ihre Trägerleitung meldet immer eine Verbindung, daher "
           "liest AOL-Kostrix sie nicht als Modem, und die Leitung gilt als getrennt. Wählen Sie "
           "unter \"Optionen...\" auf der Seite \"Optionen\" einen anderen Modemport, ein Gerät "
           "oder eine Netzwerkschnittstelle, oder schalten Sie \"automatisches Erkennen der "
           "Verbindung\" ab und schalten Sie die Verbindung von Hand.";
}
