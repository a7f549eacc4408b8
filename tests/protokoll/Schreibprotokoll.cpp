// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/protokoll/Schreibprotokoll.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace protokoll {
namespace {

namespace fs = std::filesystem;

// One system call of the trace, joined when strace split it between two threads.
struct Aufruf {
    long tid = 0;
    std::string name;
    // For a rename these are the old and the new path, in that order.
    std::vector<std::string> texte;  // the quoted strings among the arguments, unescaped
    std::string flags;               // of the open calls
    std::string fdPfad;              // the path that -y gives for the first argument (fsync)
    bool gelungen = false;
};

// The C-escaped string that starts after the quote at `p`; p is left after the closing quote.
std::string Text(const std::string& z, size_t& p) {
    std::string t;
    for (++p; p < z.size() && z[p] != '"'; ++p) {
        if (z[p] != '\\' || p + 1 >= z.size()) {
            t += z[p];
            continue;
        }
        const char c = z[++p];
        if (c == 'x' && p + 2 < z.size()) {
            // Two hex digits are taken. p stops on the second one, as the loop itself steps on.
            t += static_cast<char>(std::stoi(z.substr(p + 1, 2), nullptr, 16));
            p += 2;
        } else if (c >= '0' && c <= '7') {
            // An octal escape has one to three digits. For "\303", n grows to 3, the byte is 195,
            // and p moves on by 2 to the last digit.
            size_t n = 1;
            while (n < 3 && p + n < z.size() && z[p + n] >= '0' && z[p + n] <= '7') ++n;
            t += static_cast<char>(std::stoi(z.substr(p, n), nullptr, 8));
            p += n - 1;
        } else {
            // Any other escaped character stands for itself, which covers the quote and the
            // backslash.
            t += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
    }
    ++p;
    return t;
}

// Takes one complete trace line apart. Lines without an opening bracket or without ") = ", such as
// signal and exit notes, give nullopt.
std::optional<Aufruf> Zerlegen(const std::string& z) {
    Aufruf a;
    size_t p = 0;
    while (p < z.size() && z[p] >= '0' && z[p] <= '9') a.tid = a.tid * 10 + (z[p++] - '0');
    while (p < z.size() && z[p] == ' ') ++p;
    const size_t klammer = z.find('(', p);
    if (klammer == std::string::npos) return std::nullopt;
    a.name = z.substr(p, klammer - p);
    // Searched from the end, because a quoted argument may contain the same characters.
    const size_t ende = z.rfind(") = ");
    if (ende == std::string::npos) return std::nullopt;
    const std::string rueck = z.substr(ende + 4);
    // A result such as "-1 ENOENT" or "?" counts as failed, a descriptor or 0 as done.
    a.gelungen = !rueck.empty() && rueck[0] != '-' && rueck[0] != '?';
    // A descriptor as the first argument: -y gives its path, "3</tmp/a>".
    if (klammer + 1 < z.size() && z[klammer + 1] != '"') {
        // The "<" must come before the end of the first argument, otherwise the path belongs to a
        // later one.
        const size_t lt = z.find('<', klammer), komma = z.find_first_of(",)", klammer);
        const size_t gt = lt == std::string::npos ? lt : z.find('>', lt);
        if (lt != std::string::npos && gt != std::string::npos && lt < komma) a.fdPfad = z.substr(lt + 1, gt - lt - 1);
    }
    for (size_t q = klammer; q < ende;) {
        if (z[q] == '"') {
            a.texte.push_back(Text(z, q));
            // What follows the first string is taken as the flags: after "/tmp/a" in an openat
            // this gives "O_WRONLY|O_CREAT|O_EXCL". In a rename the second path follows there, so
            // those calls are left out. For creat it is the mode, which does no harm, as Pruefen
            // knows creat by its name.
            if (a.flags.empty() && a.name != "rename" && a.name != "renameat" && a.name != "renameat2") {
                size_t f = z.find_first_not_of(", ", q);
                const size_t bis = z.find_first_of(",)", f);
                if (f != std::string::npos && bis != std::string::npos) a.flags = z.substr(f, bis - f);
            }
        } else {
            ++q;
        }
    }
    return a;
}

// Returns the calls in the order in which they finished: a split call takes the place of its
// second half.
std::vector<Aufruf> Lesen(const std::string& log) {
    std::vector<Aufruf> aufrufe;
    std::map<long, std::string> offen;  // the first half of a split call, by thread
    std::ifstream ein(log);
    std::string z;
    while (std::getline(ein, z)) {
        const size_t unfertig = z.find(" <unfinished ...>");
        long tid = 0;
        for (char c : z) {
            if (c < '0' || c > '9') break;
            tid = tid * 10 + (c - '0');
        }
        if (unfertig != std::string::npos) {
            offen[tid] = z.substr(0, unfertig);
            continue;
        }
        const size_t weiter = z.find("resumed>");
        if (z.find("<... ") != std::string::npos && weiter != std::string::npos) {
            // The 8 is the length of "resumed>". "12 fsync(3</tmp/a>" and ") = 0" become "12
            // fsync(3</tmp/a>) = 0". Without a stored first half the rest has no bracket, and
            // Zerlegen drops it.
            z = offen[tid] + z.substr(weiter + 8);
            offen.erase(tid);
        }
        if (auto a = Zerlegen(z)) aufrufe.push_back(*a);
    }
    return aufrufe;
}

// The path with its folder made canonical (the file itself may be gone).
std::string Norm(const std::string& pfad) {
    const fs::path p(pfad);
    std::error_code f;
    const fs::path ordner = fs::weakly_canonical(p.parent_path(), f);
    // If the folder cannot be resolved, it stays as given. The last part is not resolved, so a
    // symbolic link keeps its own name.
    return (f ? p.parent_path() : ordner) / p.filename();
}

// The slash after the root is required: "/tmp/ab" is not below "/tmp/a", and the root is not below
// itself.
bool Darunter(const std::string& pfad, const std::string& wurzel) {
    return pfad.size() > wurzel.size() && pfad.compare(0, wurzel.size(), wurzel) == 0 && pfad[wurzel.size()] == '/';
}

// Compares whole names between the bars, so a longer flag that merely contains the name does not
// match.
bool Hat(const std::string& flags, const char* flag) {
    std::istringstream s(flags);
    std::string teil;
    while (std::getline(s, teil, '|'))
        if (teil == flag) return true;
    return false;
}

}  // namespace

// Replays the log as a small state machine. A clean replacement creates the new file with O_EXCL
// (neu is false), flushes it (true), renames it (the entry goes, the folder is now pending) and
// flushes the folder from the same thread. Each departure from this order adds a text to
// verstoesse.
Ergebnis Pruefen(const std::string& log, const fs::path& wurzelPfad) {
    const std::string wurzel = fs::weakly_canonical(wurzelPfad).string();
    Ergebnis e;
    std::map<std::string, bool> neu;              // created exclusively and not renamed yet -> flushed since
    std::map<long, std::string> ordnerOffen;      // thread -> folder it has still to flush
    for (const Aufruf& a : Lesen(log)) {
        // A failed call changed nothing on disk, so it must not move the state either.
        if (!a.gelungen) continue;
        const bool oeffnen = a.name == "open" || a.name == "openat" || a.name == "creat";
        if (oeffnen && !a.texte.empty()) {
            const std::string pfad = Norm(a.texte[0]);
            if (!Darunter(pfad, wurzel)) continue;
            const bool schreibend = a.name == "creat" || Hat(a.flags, "O_WRONLY") || Hat(a.flags, "O_RDWR") ||
                                    Hat(a.flags, "O_CREAT");
            if (!schreibend) continue;
            if (Hat(a.flags, "O_CREAT") && Hat(a.flags, "O_EXCL")) {
                neu[pfad] = false;
            } else if (!neu.count(pfad)) {
                e.verstoesse.push_back(pfad + " zum Schreiben geöffnet ohne O_EXCL (" + a.flags + ")");
            }
        } else if ((a.name == "fsync" || a.name == "fdatasync") && !a.fdPfad.empty()) {
            const std::string pfad = Norm(a.fdPfad);
            // A flush of the file counts from any thread, while the folder flush below must come
            // from the thread that renamed.
            if (auto n = neu.find(pfad); n != neu.end()) n->second = true;
            if (auto o = ordnerOffen.find(a.tid); o != ordnerOffen.end() && o->second == fs::weakly_canonical(a.fdPfad).string())
                ordnerOffen.erase(o);
        } else if (a.name.rfind("rename", 0) == 0 && a.texte.size() >= 2) {
            const std::string von = Norm(a.texte[0]), nach = Norm(a.texte[1]);
            if (!Darunter(nach, wurzel) && !Darunter(von, wurzel)) continue;
            // Only one pending folder is kept per thread, so an unflushed one has to be reported
            // before it is overwritten below, even if it is the same folder.
            if (auto o = ordnerOffen.find(a.tid); o != ordnerOffen.end())
                e.verstoesse.push_back("Ordner " + o->second + " nach dem Umbenennen nicht geflusht");
            const auto n = neu.find(von);
            if (n == neu.end()) e.verstoesse.push_back(von + " nicht mit O_CREAT|O_EXCL angelegt, umbenannt nach " + nach);
            else if (!n->second) e.verstoesse.push_back(von + " vor dem Umbenennen nach " + nach + " nicht geflusht");
            // The old name is free again: a later file under it must be created exclusively and
            // flushed anew.
            if (n != neu.end()) neu.erase(n);
            ordnerOffen[a.tid] = fs::path(nach).parent_path().string();
            e.ersetzt.insert(nach);
        }
    }
    // Folders still pending when the log ends were never flushed after their last rename.
    for (const auto& [tid, ordner] : ordnerOffen) e.verstoesse.push_back("Ordner " + ordner + " nach dem Umbenennen nicht geflusht");
    return e;
}

}  // namespace protokoll
