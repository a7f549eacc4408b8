// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/components/Pixel.h"
#include "components/QVX_LED.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace pixel;

namespace {

// A segment as the digit cell's geometry describes it: a 4-pixel bar over the given rows and
// columns whose ends are cut at 45 degrees. The lines in `vollRows`/`vollCols` run the whole
// length; a line k pixels away from them is k pixels shorter at each end.
struct Segment {
    char name;
    // Both ends are inclusive: r0 = 1 and r1 = 4 make a bar four rows thick.
    int r0, r1, c0, c1;
    bool waagrecht;
    int voll0, voll1; // the full-length rows (horizontal) or columns (vertical)

    // Measures the distance to the nearer full-length line across the bar and asks for at least
    // that distance from both ends along it. For 'a', row 1 spans columns 2 to 16; row 4 is 3 away
    // from row 1, so only columns 5 to 13 remain. For 'g', rows 17 and 18 are both full, and row
    // 16 loses one pixel at each end.
    bool enthaelt(int x, int y) const {
        if (y < r0 || y > r1 || x < c0 || x > c1) return false;
        const int quer = waagrecht ? y : x;
        const int abstand = std::min(std::abs(quer - voll0), std::abs(quer - voll1));
        return waagrecht ? (x - c0 >= abstand && c1 - x >= abstand) : (y - r0 >= abstand && r1 - y >= abstand);
    }
};

const Segment Segmente[] = {
    {'a', 1, 4, 2, 16, true, 1, 1},    {'b', 2, 17, 14, 17, false, 17, 17}, {'c', 18, 33, 14, 17, false, 17, 17},
    {'d', 31, 34, 2, 16, true, 34, 34}, {'e', 18, 33, 1, 4, false, 1, 1},    {'f', 2, 17, 1, 4, false, 1, 1},
    {'g', 16, 19, 3, 15, true, 17, 18},
};

// An unlit mark is a chequerboard in cell coordinates: (2,2) is grey, (3,2) is black.
QRgb Unbeleuchtet(int x, int y) { return (x + y) % 2 == 0 ? Grau : Schwarz; }

// Expected pixel of a digit with the lit segments `an`.
QRgb ErwartetZiffer(const std::string& an, int x, int y) {
    // The first segment that contains the pixel decides. The order of the table does not matter as
    // long as the masks do not overlap, which LEDGeometrie checks.
    for (const Segment& s : Segmente)
        if (s.enthaelt(x, y)) return an.find(s.name) != std::string::npos ? Aqua : Unbeleuchtet(x, y);
    return Schwarz;
}

// The fatal size check leaves only this helper, not the calling test; it has to come first because
// the loops read a fixed 18x38 area.
void PruefeZiffer(const QImage& bild, const std::string& an, const char* wofuer) {
    ASSERT_EQ(bild.size(), QSize(18, 38));
    int fehler = 0;
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 18; ++x) {
            const QRgb soll = ErwartetZiffer(an, x, y);
            if (At(bild, x, y) != soll && ++fehler <= 5)
                ADD_FAILURE() << wofuer << ": pixel (" << x << "," << y << ") is " << Name(At(bild, x, y)).toStdString()
                              << ", expected " << Name(soll).toStdString();
        }
    // The counter covers every wrong pixel, although only the first five are reported one by one,
    // so a completely wrong picture does not flood the log.
    EXPECT_EQ(fehler, 0) << wofuer;
}

} // namespace

TEST(LEDGeometrie, SegmentsOfTheTestMasksMeetButNeverOverlap) {
    // guards the expectations below: every pixel belongs to one segment at most, and each mask
    // reaches exactly the rows and columns of its bar
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 18; ++x) {
            int n = 0;
            for (const Segment& s : Segmente) n += s.enthaelt(x, y);
            EXPECT_LE(n, 1) << x << "," << y;
        }
    for (const Segment& s : Segmente) {
        // The start values lie outside the 18x38 cell, so a mask without pixels keeps 99 and -1
        // and fails the comparison.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 18; ++x)
                if (s.enthaelt(x, y)) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        EXPECT_EQ(std::make_tuple(minY, maxY, minX, maxX), std::make_tuple(s.r0, s.r1, s.c0, s.c1)) << s.name;
    }
}

TEST(LEDDigit, NewDigitIs18x38AndShowsZero) {
    TQVX_LEDDigit ziffer;
    EXPECT_EQ(ziffer.size(), QSize(18, 38));
    EXPECT_EQ(ziffer.Value(), 0);
    EXPECT_FALSE(ziffer.autoFillBackground());
    // The digit has to paint its whole cell: wherever it leaves Gemalt's ground colour, the pixel
    // is neither black, grey nor aqua and counts as wrong.
    PruefeZiffer(Gemalt(ziffer), "abcdef", "new digit");
}

TEST(LEDDigit, SevenLightsExactlyABCAndShowsTheOthersUnlit) {
    TQVX_LEDDigit ziffer;
    ziffer.setValue(7);
    PruefeZiffer(Gemalt(ziffer), "abc", "digit 7");
}

TEST(LEDDigit, EachDigitLightsItsSegments) {
    const struct { int wert; const char* an; } faelle[] = {
        {0, "abcdef"}, {1, "bc"},    {2, "abdeg"}, {3, "abcdg"},   {4, "bcfg"},
        {5, "acdfg"},  {6, "acdefg"}, {7, "abc"},  {8, "abcdefg"}, {9, "abcfg"},
    };
    // One widget goes through all ten values, so a segment left lit by the previous digit would
    // show up as an error.
    TQVX_LEDDigit ziffer;
    for (const auto& f : faelle) {
        ziffer.setValue(static_cast<int16_t>(f.wert));
        PruefeZiffer(Gemalt(ziffer), f.an, ("digit " + std::to_string(f.wert)).c_str());
    }
}

TEST(LEDDigit, ValuesOutsideZeroToNinePaintNothingAndTheParentShowsThrough) {
    QWidget eltern;
    eltern.resize(40, 50);
    eltern.setAutoFillBackground(true);
    QPalette p = eltern.palette();
    p.setColor(QPalette::Window, QColor(10, 200, 40));
    eltern.setPalette(p);
    auto* ziffer = new TQVX_LEDDigit(&eltern);
    ziffer->move(5, 6);
    // The nearest values on either side of 0 to 9, and both ends of the int16_t range.
    for (int wert : {10, -1, 32767, -32768}) {
        ziffer->setValue(static_cast<int16_t>(wert));
        // Two views of the same state: `allein` must keep Gemalt's ground colour, so the digit
        // paints nothing, and `gesamt` must show the parent's window colour at the digit's
        // position (5,6).
        const QImage allein = Gemalt(*ziffer);
        const QImage gesamt = Aufnahme(eltern);
        int fremd = 0;
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 18; ++x) {
                fremd += At(allein, x, y) != qRgb(200, 30, 90);
                fremd += At(gesamt, 5 + x, 6 + y) != qRgb(10, 200, 40);
            }
        EXPECT_EQ(fremd, 0) << "Value " << wert;
    }
    ziffer->setValue(8); // and a digit again covers the parent
    // Row 0 of the cell belongs to no segment and is black; (2,1) is the first pixel of the
    // full-length row of 'a', which an 8 lights.
    EXPECT_EQ(At(Aufnahme(eltern), 5 + 1, 6 + 0), Schwarz);
    EXPECT_EQ(At(Aufnahme(eltern), 5 + 2, 6 + 1), Aqua);
}

namespace {

// Rows and columns of the separator cell's marks.
struct Marke {
    const char* teil; // "colon", "point" or "tail"
    int r0, r1, c0, c1;
};
// A comma is made of the point and the tail, which narrows below it from four columns to three.
const Marke Marken[] = {
    {"colon", 10, 13, 1, 4}, {"colon", 22, 25, 1, 4}, {"point", 31, 34, 1, 4},
    {"tail", 35, 35, 0, 3},  {"tail", 36, 36, 0, 2},
};

// Expected pixel of a separator: `an` lists the lit parts, `sichtbar` whether marks show at all.
QRgb ErwartetTrenner(const std::string& an, bool sichtbar, int x, int y) {
    // Hidden marks and unlit marks differ: stBlack expects a black cell, while stClean has an
    // empty `an` but still expects the chequered marks.
    if (!sichtbar) return Schwarz;
    // The part name is searched for within `an`, so "point tail" lights both parts and leaves the
    // colon unlit.
    for (const Marke& m : Marken)
        if (y >= m.r0 && y <= m.r1 && x >= m.c0 && x <= m.c1)
            return an.find(m.teil) != std::string::npos ? Aqua : Unbeleuchtet(x, y);
    return Schwarz;
}

} // namespace

TEST(LEDSeparator, NewSeparatorIs5x38AndShowsTheColon) {
    TQVX_LEDSeparator trenner;
    EXPECT_EQ(trenner.size(), QSize(5, 38));
    EXPECT_EQ(trenner.Separator(), TQVX_LEDSeparator::stDblPoint);
}

TEST(LEDSeparator, EachKindShowsItsMarks) {
    const struct { TQVX_LEDSeparator::TSeparator art; const char* an; bool sichtbar; } faelle[] = {
        {TQVX_LEDSeparator::stDblPoint, "colon", true},
        {TQVX_LEDSeparator::stPoint, "point", true},
        {TQVX_LEDSeparator::stComma, "point tail", true},
        {TQVX_LEDSeparator::stBlack, "", false},
        {TQVX_LEDSeparator::stClean, "", true},
    };
    // The same separator is switched through the kinds, so marks of the previous kind must
    // disappear.
    TQVX_LEDSeparator trenner;
    for (const auto& f : faelle) {
        trenner.setSeparator(f.art);
        const QImage bild = Gemalt(trenner);
        ASSERT_EQ(bild.size(), QSize(5, 38));
        int fehler = 0;
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 5; ++x)
                if (At(bild, x, y) != ErwartetTrenner(f.an, f.sichtbar, x, y) && ++fehler <= 3)
                    ADD_FAILURE() << "separator " << int(f.art) << ": pixel (" << x << "," << y << ") is "
                                  << Name(At(bild, x, y)).toStdString();
        EXPECT_EQ(fehler, 0) << "separator " << int(f.art);
    }
}


TEST(LEDControls, SettingTheSameValueStillRepaints) {
    QWidget fenster;
    fenster.resize(60, 50);
    auto* ziffer = new TQVX_LEDDigit(&fenster);
    auto* trenner = new TQVX_LEDSeparator(&fenster);
    trenner->move(30, 0);
    fenster.show();
    // Paint events are delivered to visible widgets only, so the counts below need an exposed
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ziffer->setValue(4);
    trenner->setSeparator(TQVX_LEDSeparator::stComma);
    // Handles the repaints still pending from the two setters; otherwise they would be counted in
    // the idle check.
    Leerlauf();
    // This zero is the baseline: it shows that the paint events counted next come from the setters
    // and not from the window itself.
    EXPECT_EQ(Malvorgaenge(*ziffer, [] {}), 0) << "an idle digit is not repainted";
    // At least one, not exactly one, because the event loop may deliver further paint events.
    EXPECT_GE(Malvorgaenge(*ziffer, [&] { ziffer->setValue(4); }), 1);
    EXPECT_GE(Malvorgaenge(*trenner, [&] { trenner->setSeparator(TQVX_LEDSeparator::stComma); }), 1);
    EXPECT_EQ(ziffer->Value(), 4);
}
