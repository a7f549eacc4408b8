// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An X server of a test's own. Xvfb picks a free display number itself (-displayfd) and tells
// it, so that tests running side by side never take the same number.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

// Starts Xvfb with `bildschirm` ("1024x768x24"); returns its pid and sets `anzeige` (":93"),
// or -1 when it did not come up.
inline pid_t XvfbStarten(std::string& anzeige, const std::string& bildschirm = "1024x768x24") {
    int rohr[2];
    if (pipe(rohr) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(rohr[0]);
        const std::string fd = std::to_string(rohr[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", bildschirm.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(rohr[1]);
    std::string nummer;
    pollfd p{rohr[0], POLLIN, 0};
    while (nummer.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char puffer[16];
        const ssize_t n = read(rohr[0], puffer, sizeof puffer);
        if (n <= 0) break;
        nummer.append(puffer, static_cast<size_t>(n));
    }
    close(rohr[0]);
    while (!nummer.empty() && (nummer.back() == '\n' || nummer.back() == '\r')) nummer.pop_back();
    if (nummer.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    anzeige = ":" + nummer;
    return pid;
}

inline void XvfbBeenden(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}
