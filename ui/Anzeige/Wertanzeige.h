// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>

// A label for the two values that change every second. It draws its text as the label does,
// pixel for pixel, but from the font's glyphs and advances directly, without laying the text
// out and shaping it anew each time: the meter draws it once a second for hours. A text with
// anything but plain Latin characters is drawn by the label itself.
class Wertanzeige : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool Vorbereiten();  // the glyph run of the current text and font; false: let the label draw

    QRawFont schrift_;
    QFont schriftVon_;
    QString gesetzt_;  // the text of lauf_
    QGlyphRun lauf_;
};
