// SPDX-License-Identifier: GPL-3.0-or-later
// The two value labels draw their glyphs directly: pixel for pixel what a label draws, on the
// X server the program runs on (Xvfb) and offscreen, for every kind of value they show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <cstdlib>
#include <memory>

#include "tests/hilfen/Xvfb.h"
#include "ui/Anzeige/Wertanzeige.h"

namespace {

template <typename Label>
QImage Bild(const QFont& schrift, const QString& text, QSize groesse, QColor farbe) {
    Label l;
    l.setTextFormat(Qt::PlainText);
    l.setFont(schrift);
    l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l.setFixedSize(groesse);
    QPalette p = l.palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, farbe);
    l.setPalette(p);
    l.setAutoFillBackground(true);
    l.setText(text);
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::red);
    l.render(&bild);
    return bild;
}

TEST(Wertanzeige, ZeichnetWieDasLabel) {
    struct Fall {
        int pixel;
        QSize groesse;
    };
    // The main value (34 px in 136 x 40) and the second value (20 px in 80 x 24).
    for (const Fall& fall : {Fall{34, {136, 40}}, Fall{20, {80, 24}}}) {
        QFont schrift("Arial");
        schrift.setPixelSize(fall.pixel);
        schrift.setBold(true);
        // Durations, money, counts, dates and clock with the separators a user may choose,
        // negative money, and texts the label itself draws (umlaut, euro sign).
        for (const char* text : {"00:00:00", "12:34:56", "0012,34", "-0,05", "001234", "20/12/26", "20.12.26",
                                 "20-12-26", "23:59:59", "1111,11", "Gr\xC3\xBC\xC3\x9F" "e", "12 \xE2\x82\xAC"}) {
            for (const QColor farbe : {QColor(0, 255, 255), QColor(128, 128, 128)}) {
                const QString t = QString::fromUtf8(text);
                const QImage label = Bild<QLabel>(schrift, t, fall.groesse, farbe);
                const QImage wert = Bild<Wertanzeige>(schrift, t, fall.groesse, farbe);
                EXPECT_EQ(label, wert) << text << " at " << fall.pixel << " px";
                // The text is drawn at all (the comparison would hold for two empty images too).
                bool gezeichnet = false;
                for (int y = 0; y < label.height() && !gezeichnet; ++y)
                    for (int x = 0; x < label.width() && !gezeichnet; ++x)
                        gezeichnet = label.pixel(x, y) != qRgb(0, 0, 0);
                EXPECT_TRUE(gezeichnet) << text;
            }
        }
    }
}

}  // namespace

// Under Xvfb on the X11 platform the program uses; offscreen where no Xvfb can be started.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string anzeige;
    const pid_t xvfb = ::testing::GTEST_FLAG(list_tests) ? -1 : XvfbStarten(anzeige);
    if (xvfb >= 0) {
        setenv("DISPLAY", anzeige.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int ergebnis;
    {
        QApplication app(argc, argv);
        ergebnis = RUN_ALL_TESTS();
    }
    if (xvfb >= 0) XvfbBeenden(xvfb);
    return ergebnis;
}
