// SPDX-License-Identifier: GPL-3.0-or-later
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "components/QVX_LED.h"

namespace {

// Checks the bitmaps compiled into the program in two ways. The first test reads their headers at
// fixed byte offsets and compares them with the table of names and sizes, then lets Qt decode
// them. The second runs the generator into a temporary directory and compares its files byte for
// byte with the source tree and the resources. Both walk the same table, so a new bitmap needs an
// entry there.
struct Bitmap {
    const char* name;
    int breite, hoehe;
};

const Bitmap Bitmaps[] = {
    {"100", 18, 38}, {"101", 18, 38}, {"102", 18, 38}, {"103", 18, 38}, {"104", 18, 38}, {"105", 18, 38},
    {"106", 18, 38}, {"107", 18, 38}, {"108", 18, 38}, {"109", 18, 38}, {"110", 5, 38},  {"111", 5, 38},
    {"112", 5, 38},  {"113", 5, 38},  {"114", 5, 38},  {"BM998", 8, 8}, {"QVX_1", 8, 8}, {"QVX_2", 8, 8},
    {"QVX_3", 8, 8}, {"QVX_4", 8, 8}, {"QVX_5", 8, 8}, {"QVX_6", 8, 8},
};

QByteArray Lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return datei.readAll();
}

// Does no bounds check of its own: the caller must know that `versatz` plus the size of T lies
// within `d`.
template <typename T>
T Feld(const QByteArray& d, int versatz) {
    return qFromLittleEndian<T>(d.constData() + versatz);
}

} // namespace

TEST(KomponentenBitmaps, AreUncompressedFourBitBmpsOfTheirSize) {
    for (const Bitmap& b : Bitmaps) {
        const QByteArray d = Lesen(KomponentenBitmap(b.name));
        // 54 header bytes and 64 bytes for 16 palette entries; stopping here keeps the reads below
        // in bounds.
        ASSERT_GE(d.size(), 54 + 64) << b.name;
        EXPECT_EQ(d.left(2), QByteArray("BM")) << b.name;
        EXPECT_EQ(Feld<uint32_t>(d, 2), uint32_t(d.size())) << b.name;
        EXPECT_EQ(Feld<uint32_t>(d, 14), 40u) << b.name << ": BITMAPINFOHEADER";
        EXPECT_EQ(Feld<int32_t>(d, 18), b.breite) << b.name;
        EXPECT_EQ(Feld<int32_t>(d, 22), b.hoehe) << b.name;
        EXPECT_EQ(Feld<uint16_t>(d, 28), 4) << b.name << ": bits per pixel";
        EXPECT_EQ(Feld<uint32_t>(d, 30), 0u) << b.name << ": compression";
        // Rows are padded to 4 bytes: 18 pixels are 72 bits and take 12 bytes, 5 pixels take 4.
        const int zeile = ((b.breite * 4 + 31) / 32) * 4;
        EXPECT_EQ(Feld<uint32_t>(d, 10) + uint32_t(zeile * b.hoehe), uint32_t(d.size())) << b.name;
        EXPECT_FALSE(QImage(KomponentenBitmap(b.name)).isNull()) << b.name;
    }
}

TEST(KomponentenBitmaps, CommittedFilesAreTheGeneratorsCurrentOutput) {
    QTemporaryDir ziel;
    ASSERT_TRUE(ziel.isValid());
    ASSERT_EQ(QProcess::execute(QStringLiteral(BITMAP_GENERATOR), {ziel.path()}), 0);
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files).size(), qsizetype(std::size(Bitmaps)));
    for (const Bitmap& b : Bitmaps) {
        const QString datei = QString::fromLatin1(b.name) + ".bmp";
        const QByteArray neu = Lesen(ziel.filePath(datei));
        // Lesen returns an empty array on failure, and two empty arrays would compare equal below.
        ASSERT_FALSE(neu.isEmpty()) << b.name;
        EXPECT_EQ(neu, Lesen(QStringLiteral(KOMPONENTEN_QUELLE "/") + datei)) << b.name << " in the source tree";
        EXPECT_EQ(neu, Lesen(KomponentenBitmap(b.name))) << b.name << " in the program's resources";
    }
}
