// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting for something outside the test (a file, a process, a state of the kernel) rather
// than for a time: each wait asks again and again until the thing is there, and gives up only
// after a deadline generous enough for a loaded machine, so that the test then fails.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

// How long a test waits for something that normally takes a moment.
inline constexpr std::chrono::milliseconds kFrist{20000};
inline constexpr int kFristMs = static_cast<int>(kFrist.count());

// True as soon as `bedingung` holds, false when it still does not after `frist`.
inline bool WartenBis(const std::function<bool()>& bedingung, std::chrono::milliseconds frist = kFrist,
                      std::chrono::milliseconds abstand = std::chrono::milliseconds(20)) {
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        std::this_thread::sleep_for(abstand);
    }
    return bedingung();
}

// Waits for the child `pid` to end; true with its status in `status`, false at the deadline.
inline bool ProzessEndeAbwarten(pid_t pid, int* status = nullptr, std::chrono::milliseconds frist = kFrist) {
    if (pid <= 0) return false;
    int s = 0;
    const bool beendet = WartenBis([&] { return waitpid(pid, &s, WNOHANG) == pid; }, frist);
    if (beendet && status) *status = s;
    return beendet;
}

// Ends the child `pid`: SIGTERM, and SIGKILL when it is still there after `frist`.
inline void ProzessBeenden(pid_t pid, std::chrono::milliseconds frist = std::chrono::seconds(5)) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (ProzessEndeAbwarten(pid, nullptr, frist)) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// One line "Name:\tvalue" of /proc/PID/status, or "".
inline std::string ProzessStatus(pid_t pid, const std::string& name) {
    std::ifstream ein("/proc/" + std::to_string(pid) + "/status");
    for (std::string zeile; std::getline(ein, zeile);)
        if (zeile.rfind(name + ":", 0) == 0) return zeile.substr(name.size() + 1);
    return "";
}

// True once the process has a handler of its own for `signal` (SigCgt in /proc/PID/status).
inline bool FaengtSignal(pid_t pid, int signal) {
    const std::string maske = ProzessStatus(pid, "SigCgt");
    if (maske.empty()) return false;
    return (std::stoull(maske, nullptr, 16) >> (signal - 1)) & 1;
}

// True while the main thread of the process sleeps in poll or ppoll (x86-64 numbers 7, 271),
// as a Qt program does in its event loop once its start is done.
inline bool WartetAufEreignisse(pid_t pid) {
    std::ifstream ein("/proc/" + std::to_string(pid) + "/syscall");
    long nummer = -1;
    if (!(ein >> nummer)) return false;
    return nummer == 7 || nummer == 271;
}

// A Qt program that has come up: it handles `signal` itself and its event loop waits.
inline bool ProgrammBereit(pid_t pid, int signal = SIGTERM) { return FaengtSignal(pid, signal) && WartetAufEreignisse(pid); }

// The whole text of a file, or "" when it cannot be read.
inline std::string DateiInhalt(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}
