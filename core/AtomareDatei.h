#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A write that the system refused. what() is "Kann nicht nach <full path> schreiben".
class SchreibFehler : public std::runtime_error {
public:
    explicit SchreibFehler(const std::string& pfad);
    const std::string& Pfad() const { return pfad_; }

private:
    std::string pfad_;
};

// Writes `inhalt` as the new file `pfad`: a temporary file in the same directory, written,
// flushed to the disk, renamed over the old file, and the directory flushed. The old file's
// permissions are kept, and an old file that this process may not write is refused. Any failure
// removes the temporary file and throws SchreibFehler(pfad); the old file is then untouched.
void AtomarSchreiben(const std::string& pfad, std::string_view inhalt);
void AtomarSchreiben(const std::string& pfad, const std::vector<std::string_view>& inhalt);  // the pieces in turn

// A process killed while saving leaves its temporary file beside `pfad`. Removes those of
// processes that no longer run; the program does so once at start.
void VerwaisteEntfernen(const std::string& pfad);
