// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The modal boxes the logbook windows show. The windows call them through these functions so
// that a test can answer in place of the user.
struct Rueckfragen {
    // Warning box with "&Ja" and "&Nein"; true only for "&Ja". Every question of the logbook
    // windows destroys data, so "&Nein" is the default and Enter keeps everything.
    std::function<bool(QWidget*, const QString& titel, const QString& text)> warnung;
    // Error box with the single button "&Abbruch".
    std::function<void(QWidget*, const QString& titel, const QString& text)> fehler;
    // A refused input, explained with an "&OK" button.
    std::function<void(QWidget*, const QString& titel, const QString& text)> hinweis;
    // A write the system refused ("Kann nicht nach ... schreiben").
    std::function<void(QWidget*, const QString& text)> schreibfehler;
    // Input of a name (at most 255 characters) with "OK" and "Abbruch"; nothing when cancelled.
    std::function<std::optional<QString>(QWidget*, const QString& titel, const QString& frage,
                                         const QString& vorschlag)>
        eingabe;

    static Rueckfragen Standard();
};

// The error box the program shows for a failure it cannot mend (a refused write, a printer
// error): the program's title, the error icon and "OK".
void StandardFehlerZeigen(QWidget* eltern, const QString& text);

// Shows the hourglass while it lives.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};
