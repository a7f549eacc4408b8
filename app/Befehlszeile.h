// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// What the command line asks of the meter. --help, --version and every fault of the command
// line end the program before anything is started: no window, no lock, no file.
struct Aufruf {
    bool starten = false;  // false: print the texts and end with `rueckgabe`
    int rueckgabe = 0;     // 0 for --help and --version, 2 for a faulty command line
    QString ausgabe;       // for standard output
    QString fehler;        // for standard error
    // --verzeichnis as an absolute path without a trailing "/"; empty without the option.
    QString verzeichnis;
    // --csv DATEI [--privat N]: write the general logbook (privat 0) or private logbook N as CSV
    // to the file and end, without a window; allowed beside a running meter, as it only reads.
    QString csvDatei;
    int privat = 0;
};

// Reads the program's arguments (argv, with the program's name first). Qt's own options
// (-platform, -style, ...) are let through for QApplication.
Aufruf BefehlszeileLesen(const QStringList& argumente);
