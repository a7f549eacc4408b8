// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The small controls the pages of the options dialog are built from, each placed where the
// page's layout puts it and named so that the dialog's code and its tests find it.
namespace Optionen {

inline const QColor kSchwarz(0, 0, 0), kGrau(0x80, 0x80, 0x80), kMarine(0, 0, 0x80), kViolett(0x80, 0, 0x80);

void Faerben(QWidget* w, const QColor& farbe);

// Every control keeps the place and size the page gives it; a text that does not fit is set in
// a smaller font (SchriftEinpassen).

// A caption of one line, as wide as its text, with its top left corner at (x, y). `raum` > 0:
// the caption ends before the control `raum` pixels to the right of x.
QLabel* Beschriftung(QWidget* eltern, const char* name, int x, int y, const QString& text,
                     const QColor& farbe = kSchwarz, int raum = 0);

// A caption broken into lines within `platz`.
QLabel* Umbruchtext(QWidget* eltern, const char* name, QRect platz, const QString& text,
                    const QColor& farbe = kSchwarz, Qt::Alignment ausrichtung = Qt::AlignLeft);

// An edit; `hoechstens` > 0 limits what the user types to that many characters.
QLineEdit* Eingabe(QWidget* eltern, const char* name, QRect platz, const QString& text,
                   int hoechstens = 0);

QCheckBox* Ankreuzfeld(QWidget* eltern, const char* name, QRect platz, const QString& text);

// A read-only explanatory text, one entry of `zeilen` a line, each whole on its line.
QPlainTextEdit* Merktext(QWidget* eltern, const char* name, QRect platz, const QStringList& zeilen);

}  // namespace Optionen
