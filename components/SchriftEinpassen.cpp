// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/SchriftEinpassen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>

namespace {

// Decides whether a control's text shows whole in its box and shrinks the control's font until it
// does. SchriftEinpassen loops over TextPasst, which chooses the measurement by the control's
// class: the style gives the contents rectangle of check boxes, radio buttons and push buttons,
// while the other classes are measured by their own margins or frame. Single lines end in
// ZeilePasst. TextPasst reads the font from the widget itself, so a smaller font has to be set on
// the widget before the next measurement.
QString OhneKuerzel(QString text) {
    // A doubled ampersand shows as one, so it is parked as a control character while the single
    // marks are removed: "A&&B &Neu" becomes "A&B Neu".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// One line of `text` and `daneben` pixels beside it (an indicator or an icon) in a box of
// `breite` × `hoehe`. The last glyph's empty side bearing may run past the box.
bool ZeilePasst(const QFontMetrics& fm, const QString& text, int daneben, int breite, int hoehe) {
    const QRect tinte = fm.tightBoundingRect(text);
    // The smaller of advance and ink edge counts: with an advance of 50 and ink ending at 48, a
    // box 48 wide is enough.
    const int noetig = text.isEmpty() ? 0 : std::min(fm.horizontalAdvance(text), tinte.x() + tinte.width());
    return noetig + daneben <= breite && fm.ascent() + fm.descent() <= hoehe;
}

}  // namespace

bool TextPasst(const QWidget* w) {
    const QFontMetrics fm(w->font());
    QStyle* stil = w->style();
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return true;
        const QRect platz = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (!l->wordWrap()) return ZeilePasst(fm, l->text(), 0, platz.width(), platz.height());
        // A single word wider than the box cannot wrap and widens the rectangle, so the width is
        // checked as well as the height.
        const QRect noetig = fm.boundingRect(QRect(QPoint(0, 0), platz.size()), Qt::TextWordWrap, l->text());
        return noetig.width() <= platz.width() && noetig.height() <= platz.height();
    }
    // These classes and QPushButton also derive from QAbstractButton, so they must be tested
    // before the general button branch below.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* k = static_cast<const QAbstractButton*>(w);
        QStyleOptionButton opt;
        opt.initFrom(k);
        const QRect platz = stil->subElementRect(
            qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, k);
        return ZeilePasst(fm, OhneKuerzel(k->text()), 0, platz.width(), platz.height());
    }
    if (const auto* k = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(k);
        const QRect platz = stil->subElementRect(QStyle::SE_PushButtonContents, &opt, k);
        const int bild = k->icon().isNull() ? 0 : k->iconSize().width() + 4;
        return ZeilePasst(fm, OhneKuerzel(k->text()), bild, platz.width(), platz.height());
    }
    if (const auto* k = qobject_cast<const QAbstractButton*>(w)) {
        const int rand = stil->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, k);
        return ZeilePasst(fm, OhneKuerzel(k->text()), 0, k->width() - 2 * rand, k->height() - 2 * rand);
    }
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w)) {
        // A fixed explanatory text: every line whole on its line, all lines without scrolling.
        const int rand = 2 * (m->frameWidth() + qCeil(m->document()->documentMargin())) + 2;
        int breiteste = 0, zeilen = 0;
        for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next(), ++zeilen)
            breiteste = std::max(breiteste, fm.horizontalAdvance(b.text()));
        return breiteste <= m->width() - rand && fm.lineSpacing() * zeilen <= m->height() - rand;
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        // The title is drawn from a little way in, on the frame's top edge.
        return ZeilePasst(fm, OhneKuerzel(g->title()), 16, g->width(), g->height());
    }
    return true;
}

bool SchriftEinpassen(QWidget* w, int kleinste) {
    QFont schrift = w->font();
    // The font info yields pixels even when the font was set in points, where QFont::pixelSize()
    // is -1.
    int groesse = QFontInfo(schrift).pixelSize();
    // From 9 pixels with a limit of 7 the loop tries 8 and 7 at most; a font already at the limit
    // or below is left alone.
    while (!TextPasst(w) && groesse > kleinste) {
        schrift.setPixelSize(--groesse);
        w->setFont(schrift);
    }
    return TextPasst(w);
}
