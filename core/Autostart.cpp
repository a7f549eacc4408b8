// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Autostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/Dateiort.h"
#include "core/Speicher.h"

namespace {

// One argument of the Exec key: quoted when it holds a reserved character, then escaped as
// every string value of a desktop entry.
std::string ExecArgument(const std::string& argument) {
    // An empty argument needs the quotes as well, or it would vanish from the command line.
    bool quoten = argument.empty();
    for (char c : argument)
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) quoten = true;
    std::string wert;
    if (quoten) wert += '"';
    for (char c : argument) {
        // Inside the quotes these characters stand for themselves only after a backslash. An
        // unquoted argument holds none of them, since each also sets quoten.
        if (quoten && (c == '"' || c == '`' || c == '$' || c == '\\')) wert += '\\';
        if (c == '%') wert += '%';  // field codes start with "%"
        wert += c;
    }
    if (quoten) wert += '"';
    // The desktop undoes the string escaping before it parses the quotes, so this doubling has to
    // come last: the argument a$b is "a\$b" in wert and "a\\$b" in the entry.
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

// Why what stands at `datei` is not the meter's entry; empty when it is, nullopt when nothing is there.
std::optional<std::string> FremderEintrag(const std::string& datei) {
    struct stat st {};
    // lstat looks at the link itself, so a link is reported as foreign even when its target is
    // missing or is a genuine entry.
    if (::lstat(datei.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return SystemGrund(errno);
    }
    if (S_ISLNK(st.st_mode)) return VerknuepfungText(datei);
    if (auto art = KeineGewoehnlicheDatei(datei)) return *art;
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return datei + " kann nicht gelesen werden.";
    const std::string text((std::istreambuf_iterator<char>(ein)), {});
    // The added newline lets one search match the first line too. The marks tested below are ones
    // AutostartEintrag writes; changing them there would make entries already on disk count as
    // foreign.
    const std::string zeilen = "\n" + text;
    const auto zeile = [&zeilen](const std::string& anfang) { return zeilen.find("\n" + anfang) != std::string::npos; };
    if (text.rfind("[Desktop Entry]", 0) == 0 && zeile("Name=AOL-Kostrix") && zeile("Exec=")) return std::string();
    return datei + " ist nicht der Eintrag von AOL-Kostrix.";
}

}  // namespace

std::string AutostartDatei() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string basis = xdg && xdg[0] == '/' ? std::string(xdg) : Heimverzeichnis() + "/.config";
    while (basis.size() > 1 && basis.back() == '/') basis.pop_back();
    return basis + "/autostart/aol-kostrix.desktop";
}

bool AutostartAn() {
    const std::optional<std::string> fremd = FremderEintrag(AutostartDatei());
    // Nothing there (nullopt) and a foreign or unreadable file (a non-empty reason) both count as
    // off.
    return fremd && fremd->empty();
}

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
    const std::optional<std::string> fremd = FremderEintrag(datei);
    if (fremd && !fremd->empty()) throw SchreibFehler(datei, *fremd);
    if (!an) {
        // ENOENT means the entry went away between the check and the removal, which is the wanted
        // result.
        if (fremd && ::unlink(datei.c_str()) != 0 && errno != ENOENT) throw SchreibFehler(datei, SystemGrund(errno));
        return;
    }
    std::string verzeichnis;
    // This compares strings: DateiortBestimmen ends its result with one slash, so dateiVerzeichnis
    // must come in the same form, or the entry names the directory needlessly.
    if (DateiortBestimmen(Verzeichnis(programm)) != dateiVerzeichnis) {
        verzeichnis = dateiVerzeichnis;
        while (verzeichnis.size() > 1 && verzeichnis.back() == '/') verzeichnis.pop_back();
    }
    // The result can be ignored: if the folder is still missing, the write below throws
    // SchreibFehler.
    VerzeichnisAnlegen(datei.substr(0, datei.rfind('/')));
    // One atomic replacement, so that the desktop never reads half an entry.
    AtomarSchreiben(datei, AutostartEintrag(programm, verzeichnis), Verknuepfung::Ablehnen);
}
