// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// Only one meter may write into the same files at a time. The lock is an flock on the directory
// that really holds TARIMET.INI and TARIMET.LOG - where their symbolic links lead, so that two
// meters reaching the same files through links of their own still see each other. A directory
// lock needs no write access, survives the files being replaced by each save, and the kernel
// releases it when the process ends in any way. When the two files lie in two directories,
// both are locked.
class Einzelinstanz {
public:
    Einzelinstanz() = default;
    Einzelinstanz(const Einzelinstanz&) = delete;
    Einzelinstanz& operator=(const Einzelinstanz&) = delete;
    ~Einzelinstanz();

    // False when another meter holds the lock of the files in `verzeichnis` (then nothing is
    // held); true when this process now holds it, or when a directory cannot be opened or
    // locked at all (then that one is not held).
    bool Sperren(const std::string& verzeichnis);
    bool Gesperrt() const { return !fds_.empty(); }
    void Freigeben();

private:
    std::vector<int> fds_;
};

// The program name (as the kernel keeps it, e.g. "kostrix-sim") of the process that holds the
// lock of `verzeichnis`, read from the kernel's lock table; empty when none holds it or the
// table does not tell.
std::string SperrhalterName(const std::string& verzeichnis);
