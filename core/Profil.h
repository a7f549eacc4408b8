// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AtomareDatei.h"
#include "core/Zahlenlesen.h"

// A profile (INI) file, read and written by the rules of the Windows profile functions, so that
// the files of the Windows program load as they are:
// - section and key names are matched without regard to case (ASCII letters);
// - blanks around names and values are ignored; a value in matching double or single quotes is
//   read without them; a line whose first non-blank character is ";" is a comment (there are no
//   comments at the end of a line); a section header runs to its last "]";
// - where a section or a key stands twice, the first one is read and the first one is written;
// - a text read is cut to its first 255 characters;
// - CRLF and LF line ends; Windows-1252 and UTF-8 text.
//
// One object is one look at the file: Laden reads it once, the reads answer from that picture,
// the writes change the picture, and Speichern replaces the file once, atomically. A write keeps
// every other line as it was (comments, unknown sections and keys, order and line ends); a new
// key goes after the last key of its section, a new section at the end of the file.
//
// All texts passed in and returned are UTF-8. A file that is not valid UTF-8 is taken as
// Windows-1252 and written back in Windows-1252 (a character it cannot hold becomes "?"); new
// files are UTF-8 with CRLF line ends, as the Windows program writes them.
class Profil {
public:
    enum class Kodierung { Utf8, Windows1252 };

    // Reads the file. A missing file gives an empty profile, which Speichern creates. A file
    // that exists but cannot be read also reads as empty, but Speichern then refuses to
    // replace it (it would lose what the file holds). A path that is no regular file (a FIFO,
    // a device, a directory) is not opened for reading at all and counts as unreadable.
    static Profil Laden(const std::string& pfad);
    // The profile of a file's bytes, for a file at `pfad` (used by Speichern).
    static Profil AusText(std::string inhalt, std::string pfad = {});

    Profil(Profil&&) noexcept;
    Profil& operator=(Profil&&) noexcept;
    ~Profil();

    // The seven operations of the format.
    std::string TextLesen(std::string_view abschnitt, std::string_view schluessel,
                          std::string_view vorgabe) const;
    int32_t ZahlLesen(std::string_view abschnitt, std::string_view schluessel, int32_t vorgabe) const;
    bool FlagLesen(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const;
    void TextSchreiben(std::string_view abschnitt, std::string_view schluessel, std::string_view text);
    void ZahlSchreiben(std::string_view abschnitt, std::string_view schluessel, int32_t zahl);
    void FlagSchreiben(std::string_view abschnitt, std::string_view schluessel, bool wert);
    // Removes the section with its header and all its lines (every section of that name).
    void AbschnittLoeschen(std::string_view abschnitt);

    // The names of the keys of a section, in file order (of the first section of that name).
    std::vector<std::string> SchluesselLesen(std::string_view abschnitt) const;
    // Many keys of one section at once, each as TextLesen gives it; for long logbooks.
    std::vector<std::string> TexteLesen(std::string_view abschnitt, const std::vector<std::string>& schluessel,
                                        std::string_view vorgabe) const;

    // The file as Speichern writes it.
    std::string Text() const;
    // Replaces the file atomically with Text(); throws SchreibFehler(Pfad()) when refused.
    void Speichern() const;

    const std::string& Pfad() const;
    // False when the file exists but could not be read (the profile then reads as empty).
    bool Lesbar() const;
    // Why it could not be read, as a sentence that names the file: "<path> kann nicht gelesen
    // werden: <reason>.", or the text for a path that is no regular file. Empty when Lesbar().
    std::string Lesefehler() const;
    Kodierung kodierung() const;
    const std::string& Zeilenende() const;  // of lines added: the file's own, "\r\n" for a new file
    // Lines written since the file was read (each kept in memory beside the file's bytes).
    size_t GeaenderteZeilen() const;

private:
    struct Daten;
    explicit Profil(std::unique_ptr<Daten> d);
    std::unique_ptr<Daten> d_;
};
