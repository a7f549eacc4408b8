// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPushButton>
#include <QString>

class QDialog;
class QPlainTextEdit;
class QWidget;

// What the two logbook windows share: their frame, their buttons and their glyphs.

inline const QColor kLogbuchLila(128, 0, 128);

// A font of the given family and pixel size.
QFont Schrift(const char* familie, int pixel, bool fett = false);

enum class Glyphe { Ok, Hilfe, Loeschen, Drucken, Leeren, Neu, Aendern };

// A bitmap button: the text in "System" bold of the given pixel size, black, with its glyph.
QPushButton* KnopfBauen(QWidget* eltern, const QString& name, const QString& text, Glyphe glyphe,
                        int pixel, int links, int oben, int breite, int hoehe);

// Single fixed frame with the system menu, the close box and the maximise box, no minimise
// box; designed client area 632 x 445.
void LogbuchRahmenEinrichten(QDialog* fenster);

// Keeps a fixed frame at its designed size while it is neither maximised nor full screen: the
// window manager lets the user drag a frame that can be maximised, so a dragged size is undone.
// Call it from the window's resize event.
void RahmenGroesseHalten(QDialog* fenster);

// The largest pixel size of the memo's font, up to `groesste`, at which its whole text is in
// view: the advice under a table is read whole, not scrolled, and the memo keeps its place.
void MerktextEinpassen(QPlainTextEdit* memo, int groesste);

// Puts the window in the middle of its screen.
void Zentrieren(QWidget* fenster);

// The 32 x 32 picture beside the catalogue of the private logbooks.
QPixmap LogbuchBild();
