// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Wertanzeige.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Characters that need no shaping: one glyph each, placed one after the other.
bool Einfach(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

}  // namespace

// Returns true only when lauf_ fits the current text and font; the run is kept between paints and
// rebuilt when either changes. An indent below zero, QLabel's default, passes the test.
bool Wertanzeige::Vorbereiten() {
    const QString t = text();
    if (t.isEmpty() || !Einfach(t) || !isEnabled() || alignment() != (Qt::AlignLeft | Qt::AlignTop) || margin() != 0 ||
        indent() > 0 || frameWidth() != 0)
        return false;
    if (schriftVon_ != font() || !schrift_.isValid()) {
        schriftVon_ = font();
        schrift_ = QRawFont::fromFont(schriftVon_);
        // Makes the comparison below fail, so an unchanged text is laid out again in the new font.
        gesetzt_.clear();
        if (!schrift_.isValid()) return false;
    }
    if (gesetzt_ != t) {
        const QList<quint32> glyphen = schrift_.glyphIndexesForString(t);
        const QList<QPointF> vorschub = schrift_.advancesForGlyphIndexes(glyphen, QRawFont::KernedAdvances);
        // The positions below need one glyph for each character and one advance for each glyph.
        if (glyphen.size() != t.size() || vorschub.size() != glyphen.size()) return false;
        // On the baseline of the label's first line, as the label lays out its text.
        const qreal grundlinie = QFontMetricsF(schriftVon_).ascent();
        QList<QPointF> orte;
        orte.reserve(glyphen.size());
        qreal x = 0;
        for (const QPointF& v : vorschub) {
            // Each glyph starts where the advances before it end: advances of 7, 7 and 4 give x =
            // 0, 7 and 14.
            orte.append(QPointF(x, grundlinie));
            x += v.x();
        }
        lauf_ = QGlyphRun();
        lauf_.setRawFont(schrift_);
        lauf_.setGlyphIndexes(glyphen);
        lauf_.setPositions(orte);
        // Set last, so gesetzt_ names a text only once lauf_ holds it.
        gesetzt_ = t;
    }
    return true;
}

void Wertanzeige::paintEvent(QPaintEvent* e) {
    if (!Vorbereiten()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter maler(this);
    maler.setPen(palette().color(foregroundRole()));
    maler.drawGlyphRun(contentsRect().topLeft(), lauf_);
}
