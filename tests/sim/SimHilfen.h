// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running the built kostrix-sim from tests, and reading the files it leaves.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace simtest {

inline std::string DateiLesen(const std::filesystem::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

inline void DateiSchreiben(const std::filesystem::path& p, const std::string& text) {
    std::ofstream aus(p, std::ios::binary | std::ios::trunc);
    aus << text;
    if (!aus) throw std::runtime_error("kann " + p.string() + " nicht schreiben");
}

// A fresh directory under the system's temporary directory, removed with its contents at the end.
class TempVerzeichnis {
public:
    TempVerzeichnis() {
        std::string muster = (std::filesystem::temp_directory_path() / "kostrix-sim-test-XXXXXX").string();
        if (!mkdtemp(muster.data())) throw std::runtime_error("mkdtemp");
        pfad_ = muster;
    }
    ~TempVerzeichnis() {
        std::error_code f;
        std::filesystem::remove_all(pfad_, f);
    }
    const std::filesystem::path& Pfad() const { return pfad_; }
    std::filesystem::path operator/(const std::string& name) const { return pfad_ / name; }

    // Names of the files in it, sorted.
    std::vector<std::string> Dateien(const std::filesystem::path& unter = {}) const {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(unter.empty() ? pfad_ : pfad_ / unter))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }

private:
    std::filesystem::path pfad_;
};

struct Lauf {
    int status = -1;  // exit status, or -1 when the process died of a signal
    int signal = 0;
    std::string aus, fehler;
};

// Starts the simulator with the arguments, TZ (and optionally LC_ALL) set, stdout and stderr
// into the two files. Returns the process id.
inline pid_t SimStarten(const std::vector<std::string>& argumente, const std::string& tz,
                        const std::filesystem::path& ausDatei, const std::filesystem::path& fehlerDatei,
                        const std::string& lcAll = "") {
    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.starts_with("TZ=") || (!lcAll.empty() && v.starts_with("LC_ALL="))) continue;
        umgebung.push_back(v);
    }
    umgebung.push_back("TZ=" + tz);
    if (!lcAll.empty()) umgebung.push_back("LC_ALL=" + lcAll);
    std::vector<char*> envp;
    for (auto& v : umgebung) envp.push_back(v.data());
    envp.push_back(nullptr);

    std::vector<std::string> args{KOSTRIX_SIM};
    args.insert(args.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, ausDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&aktionen, 2, fehlerDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int r = posix_spawn(&pid, KOSTRIX_SIM, &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    if (r != 0) throw std::runtime_error("posix_spawn " KOSTRIX_SIM);
    return pid;
}

inline Lauf SimWarten(pid_t pid, const std::filesystem::path& ausDatei, const std::filesystem::path& fehlerDatei) {
    int st = 0;
    while (waitpid(pid, &st, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("waitpid");
    Lauf l;
    if (WIFEXITED(st)) l.status = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) l.signal = WTERMSIG(st);
    l.aus = DateiLesen(ausDatei);
    l.fehler = DateiLesen(fehlerDatei);
    return l;
}

// Runs the simulator to its end. Its output files go to a directory of their own, so that the
// directory under test holds only what the simulator wrote.
inline Lauf Sim(const std::vector<std::string>& argumente, const std::string& tz = "UTC",
                const std::string& lcAll = "") {
    TempVerzeichnis ausgabe;
    const pid_t pid = SimStarten(argumente, tz, ausgabe / "aus", ausgabe / "fehler", lcAll);
    return SimWarten(pid, ausgabe / "aus", ausgabe / "fehler");
}

// The final "Name=Wert" lines of a run, and the lines before them.
struct Ausgabe {
    std::vector<std::string> zeilen;
    std::map<std::string, long> werte;
};

inline Ausgabe AusgabeLesen(const std::string& text) {
    Ausgabe a;
    std::istringstream ein(text);
    std::string z;
    while (std::getline(ein, z)) {
        a.zeilen.push_back(z);
        const auto gleich = z.find('=');
        if (gleich != std::string::npos) a.werte[z.substr(0, gleich)] = std::stol(z.substr(gleich + 1));
    }
    return a;
}

// A plain reading of a profile file for checking what the simulator left: sections with their
// keys in file order. Records every line that is neither blank, comment, header nor key=value.
struct Ini {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> abschnitte;
    std::vector<std::string> kaputt;
    bool endetMitZeilenende = true;

    std::optional<std::string> Wert(const std::string& abschnitt, const std::string& schluessel) const {
        const auto a = abschnitte.find(abschnitt);
        if (a == abschnitte.end()) return std::nullopt;
        for (const auto& [s, w] : a->second)
            if (s == schluessel) return w;
        return std::nullopt;
    }
    long Zahl(const std::string& abschnitt, const std::string& schluessel, long vorgabe = 0) const {
        const auto w = Wert(abschnitt, schluessel);
        return w && !w->empty() ? std::stol(*w) : vorgabe;
    }
};

inline Ini IniLesen(const std::filesystem::path& p) {
    Ini ini;
    const std::string text = DateiLesen(p);
    ini.endetMitZeilenende = text.empty() || text.back() == '\n';
    std::istringstream ein(text);
    std::string z, abschnitt;
    while (std::getline(ein, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        if (z.find_first_not_of(" \t") == std::string::npos || z[0] == ';') continue;
        if (z[0] == '[' && z.back() == ']') {
            abschnitt = z.substr(1, z.size() - 2);
            ini.abschnitte[abschnitt];
            continue;
        }
        const auto gleich = z.find('=');
        if (gleich == std::string::npos || gleich == 0 || abschnitt.empty()) {
            ini.kaputt.push_back(z);
            continue;
        }
        ini.abschnitte[abschnitt].emplace_back(z.substr(0, gleich), z.substr(gleich + 1));
    }
    return ini;
}

inline std::string Nummer(int n) {
    char p[16];
    std::snprintf(p, sizeof p, "%04d", n);
    return p;
}

}  // namespace simtest
