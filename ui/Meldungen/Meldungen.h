// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

#include "Version.h"

class QWidget;

// The program's title, which heads every message box it shows.
inline constexpr const char* kProgrammTitel = "AOL-Kostrix  V " KOSTRIX_VERSION;

// The one queue through which the main window, the options dialog and the logbook windows show
// their messages: every box has the program's title, only one is open at a time, and the rest
// wait their turn. Once no one is there to answer a box (the session ends by a signal), the
// messages go to standard error instead, so that nothing holds the program open.
class Meldungen : public QObject {
public:
    using Anzeige = std::function<void(QMessageBox::Icon, const QString&)>;

    explicit Meldungen(QObject* parent = nullptr);

    // Shows each message in place of the modal box; tests record them so.
    void AnzeigeSetzen(Anzeige anzeige);
    // The window a box belongs to while no dialog of the program is open.
    void HauptfensterSetzen(QWidget* hauptfenster);

    // Shows the message now, or after the box that is open.
    void Zeigen(QMessageBox::Icon art, const QString& text);
    // Shows the message once the current step has unwound (never inside an engine step).
    void Nachreichen(QMessageBox::Icon art, const QString& text);
    // A write the system refused while metering: shown once, and not again until the same
    // file has been written again (SchreibenGelungen with the same text).
    void FehlerMelden(const QString& text);
    void SchreibenGelungen(const QString& text);

    // From now on every message goes to standard error; nobody is there to close a box.
    void OhneBenutzer();
    bool IstOhneBenutzer() const { return ohneBenutzer_; }

private:
    struct Meldung {
        QMessageBox::Icon art;
        QString text;
    };
    void Naechste();
    void Ausgeben(const Meldung& m);

    Anzeige anzeige_;
    QPointer<QWidget> hauptfenster_;
    QList<Meldung> warteschlange_;
    QSet<QString> gemeldeteFehler_;
    bool offen_ = false;
    bool ohneBenutzer_ = false;
};

// The standard error box with the program's title, shown through `meldungen` when given,
// otherwise at once.
void FehlerboxZeigen(Meldungen* meldungen, QWidget* eltern, const QString& text);
