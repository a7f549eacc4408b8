// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that exist but cannot be read, made for real: mode 000 refuses reading to everybody but
// root, and the tests run as root on the build machines. So a test run as root hands the files
// and folders to another user (nobody, 65534) and runs the program under test as that user; a
// test run as an ordinary user needs only the mode. The program then meets the system's own
// refusal (EACCES), not a stand-in.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace unlesbar {

inline constexpr uid_t kNiemand = 65534;

inline bool AlsRoot() { return ::geteuid() == 0; }

// Gives the folders and files to the user the program will run as (only as root), so that it
// may work in them as in its own.
inline void Uebergeben(std::initializer_list<std::filesystem::path> pfade) {
    if (!AlsRoot()) return;
    for (const auto& p : pfade)
        if (::lchown(p.c_str(), kNiemand, kNiemand) != 0) throw std::runtime_error("lchown " + p.string());
}

// The file stays there with its bytes, but nobody but root may read or write it.
inline void Sperren(const std::filesystem::path& datei) {
    if (::chmod(datei.c_str(), 0) != 0) throw std::runtime_error("chmod " + datei.string());
}

// In a child process before exec: becomes that user, when running as root. False on failure.
inline bool NutzerWerden() {
    if (!AlsRoot()) return true;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNiemand, kNiemand, kNiemand) == 0 &&
           ::setresuid(kNiemand, kNiemand, kNiemand) == 0;
}

// The words to put before a shell command so that it runs as that user.
inline std::string Befehlsvorsatz() {
    return AlsRoot() ? "setpriv --reuid=65534 --regid=65534 --clear-groups -- " : "";
}

}  // namespace unlesbar
