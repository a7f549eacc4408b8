// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// What the command line asks of the meter. --help, --version and every fault of the command
// line end the program before anything is started: no window, no lock, no file.
struct Aufruf {
    bool starten = false;  // false: print the texts and end with `rueckgabe`
    int rueckgabe = 0;     // 0 for --help and --version, 2 for a faulty command line
    QString ausgabe;       // for standard output
    QString fehler;        // for standard error
    // --verzeichnis as an absolute path without a trailing "/"; empty without the option. The
    // bytes as the command line gave them: a folder's name need not be valid UTF-8.
    std::string verzeichnis;
    // --csv DATEI [--privat N]: write the general logbook (privat 0) or private logbook N as CSV
    // to the file and end, without a window; allowed beside a running meter, as it only reads.
    std::string csvDatei;  // absolute, in the command line's bytes as the folder
    int privat = 0;
};

// Reads the program's arguments (argv, with the program's name first). Qt's own options
// (-platform, -style, ...) are let through for QApplication.
Aufruf BefehlszeileLesen(int argc, char* argv[]);
// The same from decoded arguments (their UTF-8 bytes stand for the command line's).
Aufruf BefehlszeileLesen(const QStringList& argumente);
