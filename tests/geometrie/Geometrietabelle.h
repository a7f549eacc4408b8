// SPDX-License-Identifier: GPL-3.0-or-later
// A window's controls as its layout gives them (name, parent, place, size), checked against the
// real widgets: every control sits where the layout puts it, with the size it gives; every text
// shows whole in its control; and the controls of our own that the layout does not name keep
// out of the named ones' way.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

namespace Geometrie {

// Width or height that the layout leaves to the text: a caption as wide as it is written.
inline constexpr int kNachText = -1;

struct Steuerelement {
    const char* name;
    const char* eltern;  // object name of the widget the place is relative to
    int links, oben, breite, hoehe;
};

inline QString OhneKuerzel(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// How far the ink of a line reaches to the right of where it is drawn, as it is painted: a
// glyph's empty side bearing or a faint edge of its smoothing may run past the box without
// anything visible being cut.
inline int Tinte(const QFont& schrift, const QString& zeile) {
    if (zeile.isEmpty()) return 0;
    const QFontMetrics fm(schrift);
    const int rand = fm.height();
    QImage bild(fm.horizontalAdvance(zeile) + 2 * rand, fm.height() + 2 * rand, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setFont(schrift);
        p.setPen(Qt::black);
        p.drawText(rand, rand + fm.ascent(), zeile);
    }
    for (int x = bild.width() - 1; x >= 0; --x)
        for (int y = 0; y < bild.height(); ++y)
            if (qAlpha(bild.pixel(x, y)) >= 0x40) return x + 1 - rand;
    return 0;
}

inline std::string ZuGross(const char* was, int noetig, int da) {
    return noetig > da ? std::string(was) + " needs " + std::to_string(noetig) + " px, has " + std::to_string(da)
                       : std::string();
}

// A line of text with `bild` pixels of icon beside it, in `platz`.
inline std::string ZeilePasst(const QFont& schrift, const QString& text, int bild, QRect platz) {
    const QFontMetrics fm(schrift);
    std::string b = ZuGross("width", Tinte(schrift, OhneKuerzel(text)) + bild, platz.width());
    if (b.empty()) b = ZuGross("height", fm.ascent() + fm.descent(), platz.height());
    return b;
}

// Why `w`'s text does not show whole in its box, or "" when it does.
inline std::string TextAbgeschnitten(const QWidget* w) {
    const QFont schrift = w->font();
    const QFontMetrics fm(schrift);
    QStyle* stil = w->style();
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
        const QRect platz = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (!l->wordWrap()) return ZeilePasst(schrift, l->text(), 0, platz);
        const QRect noetig = fm.boundingRect(QRect(QPoint(0, 0), platz.size()), Qt::TextWordWrap, l->text());
        std::string b = ZuGross("width", noetig.width(), platz.width());
        if (b.empty()) b = ZuGross("height", noetig.height(), platz.height());
        return b;
    }
    if (const auto* k = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(k);
        return ZeilePasst(schrift, k->text(), 0, stil->subElementRect(QStyle::SE_CheckBoxContents, &opt, k));
    }
    if (const auto* r = qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(r);
        return ZeilePasst(schrift, r->text(), 0, stil->subElementRect(QStyle::SE_RadioButtonContents, &opt, r));
    }
    if (const auto* k = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(k);
        const int bild = k->icon().isNull() ? 0 : k->iconSize().width() + 4;
        return ZeilePasst(schrift, k->text(), bild, stil->subElementRect(QStyle::SE_PushButtonContents, &opt, k));
    }
    if (const auto* k = qobject_cast<const QAbstractButton*>(w)) {
        const int rand = stil->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, k);
        return ZeilePasst(schrift, k->text(), 0, k->rect().adjusted(rand, rand, -rand, -rand));
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        const QRect titel = stil->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        return ZuGross("title width", titel.x() + Tinte(schrift, OhneKuerzel(g->title())), g->width());
    }
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w)) {
        // A fixed explanatory text: every line whole without wrapping, all lines without scrolling.
        const QRect platz = m->viewport()->rect();
        const int rand = 2 * int(m->document()->documentMargin());
        int breiteste = 0, zeilen = 0;
        for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next(), ++zeilen)
            breiteste = std::max(breiteste, Tinte(schrift, b.text()));
        std::string b = ZuGross("line width", breiteste, platz.width() - rand);
        if (b.empty()) b = ZuGross("height", zeilen * fm.lineSpacing(), platz.height() - rand);
        return b;
    }
    return {};
}

// Every control of `tabelle` under `fenster`: found by name, under the named parent, at its
// place, of its size (kNachText: not checked), its text whole. A control of unchecked width
// must not run into another control beside it.
inline void GeometriePruefen(const QWidget& fenster, const std::vector<Steuerelement>& tabelle) {
    for (const Steuerelement& s : tabelle) {
        SCOPED_TRACE(s.name);
        const QWidget* w = s.name == fenster.objectName() ? &fenster : fenster.findChild<QWidget*>(s.name);
        ASSERT_NE(w, nullptr) << "no control " << s.name;
        if (w != &fenster) {
            ASSERT_NE(w->parentWidget(), nullptr);
            EXPECT_EQ(w->parentWidget()->objectName().toStdString(), std::string(s.eltern));
            EXPECT_EQ(w->x(), s.links);
            EXPECT_EQ(w->y(), s.oben);
        }
        if (s.breite != kNachText) {
            EXPECT_EQ(w->width(), s.breite);
        }
        if (s.hoehe != kNachText) {
            EXPECT_EQ(w->height(), s.hoehe);
        }
        EXPECT_EQ(TextAbgeschnitten(w), "") << "text of " << s.name << " cut: "
                                            << w->property("text").toString().toStdString();
        if (s.breite == kNachText && w->parentWidget()) {
            for (const QObject* o : w->parentWidget()->children()) {
                const auto* nachbar = qobject_cast<const QWidget*>(o);
                if (!nachbar || nachbar == w || nachbar->isWindow()) continue;
                EXPECT_FALSE(w->geometry().intersects(nachbar->geometry()))
                    << s.name << " runs into " << nachbar->objectName().toStdString();
            }
        }
    }
}

// The controls of our own under the parents of `tabelle` (every child widget the table does
// not name) keep out of every named control's box, hidden or shown, and show their texts whole.
inline void ZusaetzeImFreienRaum(const QWidget& fenster, const std::vector<Steuerelement>& tabelle) {
    std::set<std::string> benannt, eltern;
    for (const Steuerelement& s : tabelle) {
        benannt.insert(s.name);
        eltern.insert(s.eltern);
    }
    for (const std::string& e : eltern) {
        const QWidget* elternteil =
            e == fenster.objectName().toStdString() ? &fenster : fenster.findChild<QWidget*>(QString::fromStdString(e));
        if (!elternteil) continue;
        for (const QObject* o : elternteil->children()) {
            const auto* zusatz = qobject_cast<const QWidget*>(o);
            if (!zusatz || zusatz->isWindow() || benannt.count(zusatz->objectName().toStdString())) continue;
            SCOPED_TRACE(zusatz->objectName().toStdString());
            EXPECT_EQ(TextAbgeschnitten(zusatz), "");
            for (const Steuerelement& s : tabelle) {
                if (s.eltern != e) continue;
                const QWidget* w = elternteil->findChild<QWidget*>(s.name, Qt::FindDirectChildrenOnly);
                if (!w) continue;
                EXPECT_FALSE(zusatz->geometry().intersects(w->geometry()))
                    << zusatz->objectName().toStdString() << " lies on " << s.name;
            }
        }
    }
}

}  // namespace Geometrie
