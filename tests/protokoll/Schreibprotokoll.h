// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads what `strace -f -y` saw of a program's writes and checks the one way a file may be
// replaced: a temporary file created exclusively, flushed to the disk, renamed over the file,
// and the folder flushed after the rename.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace protokoll {

// The system calls to trace, for strace's -e trace=.
inline constexpr const char* kAufrufe = "open,openat,creat,rename,renameat,renameat2,fsync,fdatasync";

struct Ergebnis {
    std::vector<std::string> verstoesse;  // one text per breach of the protocol
    std::multiset<std::string> ersetzt;   // the files replaced by a rename (full paths)
};

// Checks the trace in `log` for the files under `wurzel`: every open for writing there creates
// a new file with O_CREAT|O_EXCL, or writes into one so created that was not renamed yet; every
// rename there renames such a file after an fsync of it, and its thread flushes the target's
// folder before its next rename.
Ergebnis Pruefen(const std::string& log, const std::filesystem::path& wurzel);

}  // namespace protokoll
