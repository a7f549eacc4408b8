// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Only one meter may write into the same files at a time. The lock is an flock on the directory
// that holds TARIMET.INI and TARIMET.LOG: it needs no write access, survives the files being
// replaced by each save, and the kernel releases it when the process ends in any way.
class Einzelinstanz {
public:
    Einzelinstanz() = default;
    Einzelinstanz(const Einzelinstanz&) = delete;
    Einzelinstanz& operator=(const Einzelinstanz&) = delete;
    ~Einzelinstanz();

    // False when another meter holds the lock of `verzeichnis`; true when this process now
    // holds it, or when the directory cannot be opened or locked at all (then nothing is held).
    bool Sperren(const std::string& verzeichnis);
    bool Gesperrt() const { return fd_ >= 0; }
    void Freigeben();

private:
    int fd_ = -1;
};

// The program name (as the kernel keeps it, e.g. "kostrix-sim") of the process that holds the
// lock of `verzeichnis`, read from the kernel's lock table; empty when none holds it or the
// table does not tell.
std::string SperrhalterName(const std::string& verzeichnis);
