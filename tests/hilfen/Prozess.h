// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Processes of a test's own (the program, a window manager, a bus daemon): started with extra
// environment variables, stopped by their id when the test ends.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testprozess {

using namespace std::chrono_literals;

inline bool Vorhanden(const std::string& programm) {
    return std::system(("command -v " + programm + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of a shell command, without the trailing line end.
inline std::string Ausgabe(const std::string& befehl) {
    std::string text;
    if (FILE* p = popen(befehl.c_str(), "r")) {
        char puffer[512];
        size_t n;
        while ((n = fread(puffer, 1, sizeof puffer, p)) > 0) text.append(puffer, n);
        pclose(p);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The test's environment with `zusatz` ("NAME=wert"; "NAME=" alone removes NAME) laid over it.
inline std::vector<std::string> Umgebung(const std::vector<std::string>& zusatz) {
    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool ersetzt = false;
        for (const std::string& z : zusatz)
            if (s.compare(0, z.find('=') + 1, z, 0, z.find('=') + 1) == 0) ersetzt = true;
        if (!ersetzt) umgebung.push_back(s);
    }
    for (const std::string& z : zusatz)
        if (z.back() != '=') umgebung.push_back(z);
    return umgebung;
}

struct Prozess {
    pid_t pid = -1;
    int status = -1;

    // Standard output and error go to the file `protokoll`.
    Prozess(const std::vector<std::string>& argv, const std::vector<std::string>& zusatzUmgebung,
            const std::string& protokoll = "/dev/null") {
        const std::vector<std::string> umgebung = Umgebung(zusatzUmgebung);
        std::vector<char*> a, u;
        for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (const auto& s : umgebung) u.push_back(const_cast<char*>(s.c_str()));
        u.push_back(nullptr);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 1, protokoll.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&aktionen, 1, 2);
        if (posix_spawnp(&pid, a[0], &aktionen, nullptr, a.data(), u.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&aktionen);
    }
    Prozess(const Prozess&) = delete;
    ~Prozess() { Beenden(); }

    bool Laeuft() {
        if (pid <= 0) return false;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return false;
        }
        return true;
    }
    // True when the process ended within `frist`.
    bool AbwartenBis(std::chrono::milliseconds frist) {
        const auto ende = std::chrono::steady_clock::now() + frist;
        while (Laeuft()) {
            if (std::chrono::steady_clock::now() > ende) return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }
    // The exit status of an ended process; -1 when it was ended by a signal.
    int Rueckgabe() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    void Beenden() {
        if (!Laeuft()) return;
        kill(pid, SIGTERM);
        if (!AbwartenBis(3s)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        pid = -1;
    }
};

// A session bus of the test's own; `adresse` is empty when dbus-daemon did not come up.
struct Sitzungsbus {
    std::string adresse;
    pid_t pid = -1;

    Sitzungsbus() {
        const std::string antwort = Ausgabe("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
        const size_t zeile = antwort.find('\n');
        if (zeile == std::string::npos) return;
        adresse = antwort.substr(0, zeile);
        pid = std::atoi(antwort.c_str() + zeile + 1);
    }
    Sitzungsbus(const Sitzungsbus&) = delete;
    ~Sitzungsbus() {
        if (pid > 0) kill(pid, SIGTERM);
    }
    std::string Umgebung() const { return "DBUS_SESSION_BUS_ADDRESS=" + adresse; }
};

}  // namespace testprozess
