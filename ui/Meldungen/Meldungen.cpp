// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Meldungen/Meldungen.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <iostream>

// Shows messages one box at a time. A message that arrives while a box is open waits in a queue,
// and when that box closes a zero timer takes the next one, so it opens from the event loop and
// not inside the box before. Write errors first pass a set of texts already reported, which drops
// repeats. Without a user the text goes to standard error and no box opens.
Meldungen::Meldungen(QObject* parent) : QObject(parent) {}

void Meldungen::AnzeigeSetzen(Anzeige anzeige) { anzeige_ = std::move(anzeige); }

void Meldungen::HauptfensterSetzen(QWidget* hauptfenster) { hauptfenster_ = hauptfenster; }

void Meldungen::Zeigen(QMessageBox::Icon art, const QString& text) {
    if (offen_) {
        warteschlange_.append({art, text});
        return;
    }
    Ausgeben({art, text});
}

void Meldungen::Nachreichen(QMessageBox::Icon art, const QString& text) {
    warteschlange_.append({art, text});
    QTimer::singleShot(0, this, &Meldungen::Naechste);
}

void Meldungen::FehlerMelden(const QString& text) {
    if (gemeldeteFehler_.contains(text)) return;
    gemeldeteFehler_.insert(text);
    Nachreichen(QMessageBox::Critical, text);
}

// Forgets the error with or without a reason: the text "A" clears both "A" and "A\nfull", while
// "AB" stays reported.
void Meldungen::SchreibenGelungen(const QString& text) {
    // Whatever the reason on the second line was.
    if (!gemeldeteFehler_.isEmpty())
        gemeldeteFehler_.removeIf([&text](const QString& t) { return t == text || t.startsWith(text + '\n'); });
}

void Meldungen::OhneBenutzer() {
    // Set before the loop, since Ausgeben would otherwise open a box for each waiting message.
    ohneBenutzer_ = true;
    // What waits would otherwise never be seen.
    while (!warteschlange_.isEmpty()) Ausgeben(warteschlange_.takeFirst());
}

void Meldungen::Naechste() {
    // More than one timer can be pending, and a box may have opened since; such a call ends here,
    // and the closing box starts the next timer.
    if (offen_ || warteschlange_.isEmpty()) return;
    Ausgeben(warteschlange_.takeFirst());
}

void Meldungen::Ausgeben(const Meldung& m) {
    if (ohneBenutzer_) {
        std::cerr << "AOL-Kostrix: " << m.text.toStdString() << std::endl;
        return;
    }
    // One box at a time; the timer goes on behind it and may queue more.
    offen_ = true;
    if (anzeige_) {
        anzeige_(m.art, m.text);
    } else {
        QWidget* eltern = QApplication::activeModalWidget();
        if (!eltern && hauptfenster_ && hauptfenster_->isVisible()) eltern = hauptfenster_;
        QMessageBox box(m.art, QString::fromUtf8(kProgrammTitel), m.text, QMessageBox::Ok, eltern);
        box.exec();
    }
    offen_ = false;
    if (!warteschlange_.isEmpty()) QTimer::singleShot(0, this, &Meldungen::Naechste);
}

void FehlerboxZeigen(Meldungen* meldungen, QWidget* eltern, const QString& text) {
    if (meldungen) {
        meldungen->Zeigen(QMessageBox::Critical, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgrammTitel), text, QMessageBox::Ok, eltern);
    box.exec();
}
