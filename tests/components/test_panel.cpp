// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/components/Pixel.h"
#include "components/Qvxpanel.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

using namespace pixel;

namespace {

// Checks TQVX_Panel from outside: its defaults, the geometry of its children, its signals, and its
// painting pixel by pixel. For the painting, a test sets up a panel, reads its current colours
// with FarbenVon and takes a picture with Aufnahme. Abweichungen then compares that picture with a
// function giving the expected colour of a pixel. That function usually asks ErwartetRahmen first
// and falls back to the flat colour or the pattern for pixels inside the frame. Colours must be
// read after the panel's colour is set, since the expectations are built from them.
struct Farben {
    QRgb hell, dunkel, flach;
};

// The bevel colours come from the panel's own palette, so the expectations hold under different
// desktop styles. rgb() gives opaque values, which match those At returns.
Farben FarbenVon(const TQVX_Panel& p) {
    return {p.palette().color(QPalette::Light).rgb(), p.palette().color(QPalette::Dark).rgb(), p.Color().rgb()};
}

// Expected pixel of a panel's frame, ring by ring from the outside: `aussen` rings of the outer
// bevel, `rand` rings of flat colour, `innen` rings of the inner bevel. In each ring the right
// column and the bottom row (with the top-right and bottom-left corners) carry the bottom colour.
// Returns false for a pixel inside the frame.
bool ErwartetRahmen(QSize g, int x, int y, int aussen, TQVX_Panel::TPanelBevel artAussen, int rand, int innen,
                    TQVX_Panel::TPanelBevel artInnen, const Farben& f, QRgb& soll) {
    // Distance to the nearest edge, 0 for the outermost ring. In a 41x23 panel, pixel (39,5) is 1
    // away from the right edge and so lies in ring 1.
    const int ring = std::min({x, y, g.width() - 1 - x, g.height() - 1 - y});
    // Compares with this ring's own right column and bottom row. The top-right and bottom-left
    // corners meet one of the two conditions and therefore count as bottom right.
    const bool untenRechts = x == g.width() - 1 - ring || y == g.height() - 1 - ring;
    auto bevel = [&](TQVX_Panel::TPanelBevel art) {
        // Raised means dark at the bottom right and light at the top left; lowered swaps them.
        // bvNone would be coloured like bvLowered here, so callers pass zero rings for it.
        const bool erhaben = art == TQVX_Panel::bvRaised;
        return untenRechts == erhaben ? f.dunkel : f.hell;
    };
    // `soll` is written only when the result is true; callers leave it uninitialised and must not
    // read it after false.
    if (ring < aussen) soll = bevel(artAussen);
    else if (ring < aussen + rand) soll = f.flach;
    else if (ring < aussen + rand + innen) soll = bevel(artInnen);
    else return false;
    return true;
}

// Returns the full number of wrong pixels but reports only the first five. The caller checks the
// count and can add which case it was.
int Abweichungen(const QImage& bild, const std::function<QRgb(int, int)>& soll, const char* wofuer) {
    int fehler = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (At(bild, x, y) != soll(x, y) && ++fehler <= 5)
                ADD_FAILURE() << wofuer << ": pixel (" << x << "," << y << ") is " << Name(At(bild, x, y)).toStdString()
                              << ", expected " << Name(soll(x, y)).toStdString();
    return fehler;
}

} // namespace

TEST(Panel, NewPanelIs200x40RaisedByOnePixelInButtonFace) {
    TQVX_Panel panel;
    EXPECT_EQ(panel.size(), QSize(200, 40));
    EXPECT_EQ(panel.Alignment(), TQVX_Panel::taCenter);
    EXPECT_EQ(panel.BevelOuter(), TQVX_Panel::bvRaised);
    EXPECT_EQ(panel.BevelInner(), TQVX_Panel::bvNone);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.BorderWidth(), 0);
    EXPECT_EQ(panel.BorderStyle(), TQVX_Panel::bsNone);
    EXPECT_EQ(panel.Style(), TQVX_Panel::psNone);
    EXPECT_TRUE(panel.Muster().isNull());
    EXPECT_EQ(panel.Color(), panel.palette().color(QPalette::Button));
    EXPECT_EQ(panel.contentsMargins(), QMargins(1, 1, 1, 1));

    const Farben f = FarbenVon(panel);
    // If two of these colours were equal, a mixed-up bevel could pass the pixel comparison
    // unnoticed.
    ASSERT_NE(f.hell, f.dunkel);
    ASSERT_NE(f.hell, f.flach);
    ASSERT_NE(f.dunkel, f.flach);
    const QImage bild = Aufnahme(panel);
    EXPECT_EQ(Abweichungen(bild, [&](int x, int y) {
        QRgb soll;
        return ErwartetRahmen(bild.size(), x, y, 1, TQVX_Panel::bvRaised, 0, 0, TQVX_Panel::bvNone, f, soll) ? soll : f.flach;
    }, "new panel"), 0);
    // The corners once more with fixed coordinates, independent of the ring calculation in
    // ErwartetRahmen.
    EXPECT_EQ(At(bild, 0, 0), f.hell);
    EXPECT_EQ(At(bild, 199, 0), f.dunkel);
    EXPECT_EQ(At(bild, 0, 39), f.dunkel);
}

TEST(Panel, BevelsAndBorderFrameTheChildSevenPixelsInside) {
    QWidget fenster;
    auto* panel = new TQVX_Panel(&fenster);
    panel->resize(120, 60);
    auto* kind = new QWidget;
    panel->setAlignClient(kind);
    EXPECT_EQ(kind->parentWidget(), panel);
    // The default outer bevel takes one pixel on each side: 120 - 2 by 60 - 2.
    EXPECT_EQ(kind->geometry(), QRect(1, 1, 118, 58));

    panel->setBevelOuter(TQVX_Panel::bvRaised);
    panel->setBevelInner(TQVX_Panel::bvLowered);
    panel->setBevelWidth(2);
    panel->setBorderWidth(3);
    // Outer bevel 2, border 3 and inner bevel 2 make 7 pixels on each side, 14 in each direction.
    // The child has to follow the setters without a resize.
    EXPECT_EQ(kind->geometry(), QRect(7, 7, 120 - 14, 60 - 14));

    // a layout on the panel lays out in the same area
    auto* layout = new QVBoxLayout(panel);
    // Removes the layout's own margins, so that only the panel's contents margins can move the
    // widget.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* imLayout = new QWidget;
    layout->addWidget(imLayout);
    fenster.resize(200, 120);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    panel->resize(150, 80);
    // Applies the layout at once instead of waiting for the event loop.
    layout->activate();
    EXPECT_EQ(imLayout->geometry(), QRect(7, 7, 150 - 14, 80 - 14));
    EXPECT_EQ(kind->geometry(), QRect(7, 7, 150 - 14, 80 - 14)) << "the aligned child follows the resize";

    // Without the inner bevel 2 + 3 = 5 pixels remain; without the outer one as well, only the
    // border of 3.
    panel->setBevelInner(TQVX_Panel::bvNone);
    EXPECT_EQ(kind->geometry(), QRect(5, 5, 150 - 10, 80 - 10));
    panel->setBevelOuter(TQVX_Panel::bvNone);
    EXPECT_EQ(kind->geometry(), QRect(3, 3, 150 - 6, 80 - 6));
}

TEST(Panel, PaintsOuterBevelBorderAndInnerBevelRingByRing) {
    const struct { TQVX_Panel::TPanelBevel aussen, innen; int breite, rand; } faelle[] = {
        {TQVX_Panel::bvRaised, TQVX_Panel::bvLowered, 2, 3},
        {TQVX_Panel::bvLowered, TQVX_Panel::bvRaised, 1, 0},
        {TQVX_Panel::bvNone, TQVX_Panel::bvRaised, 3, 2},
        {TQVX_Panel::bvNone, TQVX_Panel::bvNone, 2, 4},
    };
    for (const auto& fall : faelle) {
        TQVX_Panel panel;
        panel.resize(41, 23); // odd sizes: the rings must still close at the corners
        panel.setColor(QColor(30, 60, 90));
        panel.setBevelOuter(fall.aussen);
        panel.setBevelInner(fall.innen);
        panel.setBevelWidth(static_cast<int16_t>(fall.breite));
        panel.setBorderWidth(static_cast<int16_t>(fall.rand));
        const Farben f = FarbenVon(panel);
        // A bevel set to bvNone takes no rings, whatever the bevel width: the third case has 0
        // outer, 2 flat and 3 inner rings.
        const int aussen = fall.aussen == TQVX_Panel::bvNone ? 0 : fall.breite;
        const int innen = fall.innen == TQVX_Panel::bvNone ? 0 : fall.breite;
        const QImage bild = Aufnahme(panel);
        EXPECT_EQ(Abweichungen(bild, [&](int x, int y) {
            QRgb soll;
            return ErwartetRahmen(bild.size(), x, y, aussen, fall.aussen, fall.rand, innen, fall.innen, f, soll) ? soll : f.flach;
        }, "frame"), 0) << int(fall.aussen) << "/" << int(fall.innen) << " width " << fall.breite << " border " << fall.rand;
    }
}

namespace {

// One 8x8 tile per style, with one string for each row from top to bottom.
struct Mustertafel {
    TQVX_Panel::TPanelStyle stil;
    QRgb grund, punkt;
    const char* zeilen[8];
};

// '.' base colour, 'o' dot colour, 'x' teal.
const Mustertafel Muster[] = {
    {TQVX_Panel::psBorland, Silber, Weiss,
     {"........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o"}},
    {TQVX_Panel::psQVX_1, Silber, Weiss,
     {"o...o.o.", ".o...o..", "o.o.o...", "...o...o", "o.o...o.", ".o...o..", "..o.o.o.", "...o...o"}},
    {TQVX_Panel::psQVX_2, Silber, Weiss,
     {"......oo", ".....oo.", "oo..oo..", ".oo.....", "..oo....", "...oo...", "oo..oo..", "o......o"}},
    {TQVX_Panel::psQVX_3, Petrol, Weiss,
     {"........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o"}},
    {TQVX_Panel::psQVX_4, Petrol, Weiss,
     {"o.o.o.o.", ".o.o.o.o", "o.o.o.o.", ".o.o.o.o", "o.o.o.o.", ".o.o.o.o", "o.o.o.o.", ".o.o.o.o"}},
    {TQVX_Panel::psQVX_5, Petrol, Weiss,
     {"o...o.o.", ".o...o..", "..o.o...", "...o...o", "o.o...o.", ".o...o..", "..o.o.o.", "...o...o"}},
    {TQVX_Panel::psQVX_6, Silber, Marine,
     {"x...o.o.", ".o...o..", "x.o.o...", "...o...o", "o.o...o.", ".o...o..", "..o.o.o.", "...o...o"}},
};

// The row comes first in the index, and the tile repeats every 8 pixels: (9,3) reads row 3, column
// 1. The coordinates count from the panel's corner, not from the inside of its bevel.
QRgb MusterPunkt(const Mustertafel& m, int x, int y) {
    const char c = m.zeilen[y % 8][x % 8];
    return c == 'o' ? m.punkt : c == 'x' ? Petrol : m.grund;
}

} // namespace

TEST(Panel, BorlandDotsEverySecondPixelOfEverySecondRowWhiteOnSilver) {
    TQVX_Panel panel;
    panel.resize(37, 21);
    panel.setBevelOuter(TQVX_Panel::bvNone);
    panel.setStyle(TQVX_Panel::psBorland);
    EXPECT_FALSE(panel.Muster().isNull());
    const QImage bild = Aufnahme(panel);
    // The rule is written out as a formula here, so this check does not depend on the table above.
    EXPECT_EQ(Abweichungen(bild, [](int x, int y) { return (x % 2 == 1 && y % 2 == 1) ? Weiss : Silber; }, "psBorland"), 0);
}

TEST(Panel, EveryStyleTilesItsPatternFromThePanelsCorner) {
    for (const Mustertafel& m : Muster) {
        TQVX_Panel panel;
        // Neither side is a multiple of 8, so tiles cut off at the right and bottom are compared
        // too.
        panel.resize(29, 19);
        // The two-pixel bevel tells the possible origins apart: a pattern starting inside the
        // frame would be shifted by two pixels.
        panel.setBevelWidth(2);
        panel.setStyle(m.stil);
        const Farben f = FarbenVon(panel);
        const QImage bild = Aufnahme(panel);
        EXPECT_EQ(Abweichungen(bild, [&](int x, int y) {
            QRgb soll;
            return ErwartetRahmen(bild.size(), x, y, 2, TQVX_Panel::bvRaised, 0, 0, TQVX_Panel::bvNone, f, soll)
                       ? soll : MusterPunkt(m, x, y);
        }, "pattern"), 0) << "style " << int(m.stil);
    }
}

TEST(Panel, StyleNoneAgainPaintsFlatColor) {
    TQVX_Panel panel;
    panel.resize(30, 20);
    panel.setBevelOuter(TQVX_Panel::bvNone);
    panel.setColor(QColor(250, 100, 0));
    panel.setStyle(TQVX_Panel::psQVX_6);
    // The tile of psQVX_6 has an 'x' in its corner; finding it shows that the pattern was really
    // painted before it is taken away.
    EXPECT_EQ(At(Aufnahme(panel), 0, 0), Petrol);
    panel.setStyle(TQVX_Panel::psNone);
    EXPECT_TRUE(panel.Muster().isNull());
    // The colour set before the style must have survived the change to a pattern and back.
    EXPECT_EQ(Abweichungen(Aufnahme(panel), [](int, int) { return qRgb(250, 100, 0); }, "psNone"), 0);
}

TEST(Panel, SingleBorderIsAThinBlackLineAndOnlyAChangeRebuildsIt) {
    QWidget fenster;
    fenster.resize(100, 60);
    auto* panel = new TQVX_Panel(&fenster);
    panel->resize(50, 30);
    auto* kind = new QWidget;
    panel->setAlignClient(kind);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // Lets the first paint events pass, so that the zero expected next is not disturbed by them.
    Leerlauf();

    EXPECT_EQ(Malvorgaenge(*panel, [&] { panel->setBorderStyle(TQVX_Panel::bsNone); }), 0);
    EXPECT_EQ(kind->geometry(), QRect(1, 1, 48, 28));

    EXPECT_GE(Malvorgaenge(*panel, [&] { panel->setBorderStyle(TQVX_Panel::bsSingle); }), 1);
    EXPECT_EQ(panel->BorderStyle(), TQVX_Panel::bsSingle);
    // One pixel of line and one of bevel on each side: 50 - 4 by 30 - 4.
    EXPECT_EQ(kind->geometry(), QRect(2, 2, 46, 26));
    // Unlike the LED setters, setting the current border style again must not cause a repaint.
    EXPECT_EQ(Malvorgaenge(*panel, [&] { panel->setBorderStyle(TQVX_Panel::bsSingle); }), 0);

    // Keeps the child out of the picture, which is compared with the panel's own pixels.
    kind->hide();
    const Farben f = FarbenVon(*panel);
    const QImage bild = Aufnahme(*panel);
    EXPECT_EQ(Abweichungen(bild, [&](int x, int y) {
        // The line is the outermost ring of the 50x30 panel. The frame inside it is calculated as
        // for a 48x28 panel, with the coordinates moved by one.
        if (x == 0 || y == 0 || x == 49 || y == 29) return Schwarz;
        QRgb soll;
        // inside the border the raised bevel frames the client area as before
        return ErwartetRahmen(QSize(48, 28), x - 1, y - 1, 1, TQVX_Panel::bvRaised, 0, 0, TQVX_Panel::bvNone, f, soll)
                   ? soll : f.flach;
    }, "bsSingle"), 0);

    EXPECT_GE(Malvorgaenge(*panel, [&] { panel->setBorderStyle(TQVX_Panel::bsNone); }), 1);
    EXPECT_EQ(kind->geometry(), QRect(1, 1, 48, 28));
}

TEST(Panel, CaptionSitsInAVerticallyCentredBandAtItsAlignment) {
    TQVX_Panel panel;
    panel.resize(160, 50);
    QFont schrift("Liberation Sans");
    schrift.setPixelSize(14);
    panel.setFont(schrift);
    // With a white panel, black text and no bevel, a pixel that is not white belongs to the
    // caption.
    panel.setColor(Qt::white);
    QPalette p = panel.palette();
    p.setColor(QPalette::WindowText, Qt::black);
    panel.setPalette(p);
    panel.setBevelOuter(TQVX_Panel::bvNone);
    panel.setCaption("W&W");
    const int h = QFontMetrics(schrift).height();
    // The band is as high as the font: with a height of 16 it would begin at row 17 and end at row
    // 32.
    const int bandOben = (50 - h) / 2;

    // Limits for the first and last inked column. 0 to 159 is the full width and thus no
    // restriction; left alignment limits only the start, right alignment only the end.
    const struct { TQVX_Panel::TAlignment ausrichtung; int linksMin, linksMax, rechtsMin, rechtsMax; } faelle[] = {
        {TQVX_Panel::taLeftJustify, 0, 2, 0, 159},
        {TQVX_Panel::taRightJustify, 0, 159, 155, 159},
        {TQVX_Panel::taCenter, 0, 159, 0, 159},
    };
    // Filled by the left-aligned case and needed by the centred one, so the left-aligned case must
    // stay ahead of it in the table.
    int breiteLinks = -1;
    for (const auto& fall : faelle) {
        panel.setAlignment(fall.ausrichtung);
        const QImage bild = Aufnahme(panel);
        int minX = 999, maxX = -1, minY = 999, maxY = -1;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (At(bild, x, y) != qRgb(255, 255, 255))
                    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        // Without any ink maxX stays at -1, and the position checks would say nothing useful.
        ASSERT_GE(maxX, 0) << "caption drawn";
        EXPECT_GE(minY, bandOben);
        EXPECT_LT(maxY, bandOben + h);
        EXPECT_GE(minX, fall.linksMin);
        EXPECT_LE(minX, fall.linksMax);
        EXPECT_GE(maxX, fall.rechtsMin);
        EXPECT_LE(maxX, fall.rechtsMax);
        if (fall.ausrichtung == TQVX_Panel::taLeftJustify) breiteLinks = maxX - minX;
        if (fall.ausrichtung == TQVX_Panel::taCenter) {
            // With equal gaps on both sides the two columns add up to 159, as 60 and 99 do. A
            // difference of 3 in the sum is a shift of one and a half pixels.
            EXPECT_LE(std::abs((minX + maxX) - 159), 3) << "centred";
            EXPECT_LE(std::abs((maxX - minX) - breiteLinks), 1) << "the same text";
        }
    }
}

TEST(Panel, SignalsResizeClickAndDoubleClick) {
    TQVX_Panel panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Created after the window is shown, so resize events from showing it are not counted.
    QSignalSpy spy(&panel, &TQVX_Panel::OnResize);
    panel.resize(80, 30);
    panel.resize(80, 30);
    panel.resize(81, 30);
    // Three calls but two changes: the second one repeats 80x30 and must not be announced.
    EXPECT_EQ(spy.count(), 2);

    QSignalSpy klick(&panel, &TQVX_Panel::OnClick);
    QSignalSpy doppel(&panel, &TQVX_Panel::OnDblClick);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(10, 10));
    // Only the left button counts. The check comes before the double click, so clicks that one may
    // add play no part.
    EXPECT_EQ(klick.count(), 1);
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(12, 10));
    EXPECT_EQ(doppel.count(), 1);
}
