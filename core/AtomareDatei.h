// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A write that the system refused. what() is "Kann nicht nach <full path> schreiben", followed
// by the reason on a second line when one is known.
class SchreibFehler : public std::runtime_error {
public:
    explicit SchreibFehler(const std::string& pfad, const std::string& grund = {});
    const std::string& Pfad() const { return pfad_; }
    const std::string& Grund() const { return grund_; }

private:
    std::string pfad_;
    std::string grund_;
};

// The system's text for an error number: German where the C library has the translation,
// otherwise as the system gives it.
std::string SystemGrund(int fehlerNummer);

// The file a path names once symbolic links are followed (also when that file does not exist
// yet); the path itself when it is no link. Empty, with errno set, when the links run in a
// loop or cannot be read.
std::string VerknuepfungsZiel(const std::string& pfad);

// When `pfad` exists but is no regular file (a directory, a FIFO, a device, a socket): the
// German text that says so, naming the file. Reading or writing such a file could block or
// never end, so the storage refuses it.
std::optional<std::string> KeineGewoehnlicheDatei(const std::string& pfad);

// Writes `inhalt` as the new file `pfad`: a temporary file in the same directory, written,
// flushed to the disk, renamed over the old file, and the directory flushed. A symbolic link
// stays a link: the file it points to is replaced, in that file's directory. A new file is
// readable by its owner only; a replaced one keeps its permissions without set-user-ID and
// set-group-ID, and, when the program runs as root, its owner and group. An old file that this
// process may not write, and a path that is no regular file, are refused. Any failure removes
// the temporary file and throws SchreibFehler(pfad, reason); the old file is then untouched.
//
// With Verknuepfung::Ablehnen a symbolic link at `pfad` is refused instead of followed: for a
// file of the program's own whose place someone else might have taken with a link.
enum class Verknuepfung { Folgen, Ablehnen };
void AtomarSchreiben(const std::string& pfad, std::string_view inhalt, Verknuepfung v = Verknuepfung::Folgen);
void AtomarSchreiben(const std::string& pfad, const std::vector<std::string_view>& inhalt,  // the pieces in turn
                     Verknuepfung v = Verknuepfung::Folgen);

// One atomic replacement in its steps, for a writer that must open the file by name itself (a
// printer's PDF output): the constructor makes the checks of AtomarSchreiben and creates the
// temporary file, Temp() is its name, Uebernehmen flushes it to the disk, renames it over the
// file and flushes the directory. A replacement not taken over removes its temporary file.
// Every failure throws SchreibFehler(pfad, reason).
class AtomarerErsatz {
public:
    explicit AtomarerErsatz(const std::string& pfad, Verknuepfung v = Verknuepfung::Folgen);
    AtomarerErsatz(const AtomarerErsatz&) = delete;
    AtomarerErsatz& operator=(const AtomarerErsatz&) = delete;
    ~AtomarerErsatz();

    const std::string& Temp() const { return temp_; }
    void Schreiben(const std::vector<std::string_view>& inhalt);  // a failure is thrown by Uebernehmen
    void Uebernehmen();

private:
    [[noreturn]] void Abbrechen(const std::string& grund);

    std::string pfad_, ziel_, verzeichnis_, temp_;
    int fd_ = -1;
    int fehler_ = 0;
};

// The text for a symbolic link that is refused: "<pfad> ist eine symbolische Verknüpfung."
std::string VerknuepfungText(const std::string& pfad);

// A process killed while saving leaves its temporary file beside `pfad` (beside the file a link
// points to). Removes those of processes that no longer run; the program does so once at start.
void VerwaisteEntfernen(const std::string& pfad);
// The same in `verzeichnis` for every file whose name `eigenerName` accepts (the names of files
// that vary, as the archives do); files of other names are left alone.
void VerwaisteEntfernenIn(const std::string& verzeichnis, const std::function<bool(std::string_view)>& eigenerName);
