// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Autostart.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/Dateiort.h"
#include "core/Speicher.h"

namespace {

// One argument of the Exec key: quoted when it holds a reserved character, then escaped as
// every string value of a desktop entry.
std::string ExecArgument(const std::string& argument) {
    bool quoten = argument.empty();
    for (char c : argument)
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) quoten = true;
    std::string wert;
    if (quoten) wert += '"';
    for (char c : argument) {
        if (quoten && (c == '"' || c == '`' || c == '$' || c == '\\')) wert += '\\';
        if (c == '%') wert += '%';  // field codes start with "%"
        wert += c;
    }
    if (quoten) wert += '"';
    std::string escaped;
    for (char c : wert) {
        if (c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string Verzeichnis(const std::string& pfad) {
    const size_t schraeg = pfad.rfind('/');
    return schraeg == std::string::npos ? std::string(".") : pfad.substr(0, schraeg + 1);
}

}  // namespace

std::string AutostartDatei() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string basis = xdg && xdg[0] == '/' ? std::string(xdg) : Heimverzeichnis() + "/.config";
    while (basis.size() > 1 && basis.back() == '/') basis.pop_back();
    return basis + "/autostart/aol-kostrix.desktop";
}

bool AutostartAn() { return ::access(AutostartDatei().c_str(), F_OK) == 0; }

std::string AutostartEintrag(const std::string& programm, const std::string& verzeichnis) {
    std::string exec = ExecArgument(programm);
    if (!verzeichnis.empty()) exec += " --verzeichnis " + ExecArgument(verzeichnis);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=AOL-Kostrix\n"
           "Comment=Gebührenzähler für Wählverbindungen zu AOL\n"
           "Exec=" + exec + "\n"
           "Icon=aol-kostrix\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

void AutostartSetzen(bool an, const std::string& programm, const std::string& dateiVerzeichnis) {
    const std::string datei = AutostartDatei();
    if (!an) {
        if (::unlink(datei.c_str()) != 0 && errno != ENOENT) throw SchreibFehler(datei);
        return;
    }
    std::string verzeichnis;
    if (DateiortBestimmen(Verzeichnis(programm)) != dateiVerzeichnis) {
        verzeichnis = dateiVerzeichnis;
        while (verzeichnis.size() > 1 && verzeichnis.back() == '/') verzeichnis.pop_back();
    }
    VerzeichnisAnlegen(datei.substr(0, datei.rfind('/')));
    // Written beside and renamed over, so that the desktop never reads half an entry.
    const std::string neu = datei + ".neu";
    std::FILE* f = std::fopen(neu.c_str(), "wb");
    if (!f) throw SchreibFehler(datei);
    const std::string text = AutostartEintrag(programm, verzeichnis);
    const bool geschrieben = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !geschrieben || std::rename(neu.c_str(), datei.c_str()) != 0) {
        std::remove(neu.c_str());
        throw SchreibFehler(datei);
    }
}
