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

    // True when this process now holds the lock of `verzeichnis`; false when another meter
    // holds it (or the directory cannot be opened).
    bool Sperren(const std::string& verzeichnis);
    void Freigeben();

private:
    int fd_ = -1;
};
