// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the bitmaps of the LED digits, the LED separators and the panel patterns as
// uncompressed 4-bit Windows BMP files into the directory given as the only argument
// (default: the current directory). The output is committed under resources/komponenten/.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The standard 16-colour palette of Windows, in its usual order.
enum Farbindex : uint8_t {
    Schwarz = 0, Kastanie = 1, Gruen = 2, Oliv = 3, Marine = 4, Purpur = 5, Petrol = 6, Silber = 7,
    Grau = 8, Rot = 9, Limone = 10, Gelb = 11, Blau = 12, Fuchsie = 13, Aqua = 14, Weiss = 15,
};

struct Rgb { uint8_t r, g, b; };

constexpr std::array<Rgb, 16> Palette = {{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

struct Bild {
    int breite, hoehe;
    std::vector<uint8_t> punkte; // palette indices, row 0 at the top

    Bild(int b, int h) : breite(b), hoehe(h), punkte(static_cast<size_t>(b * h), Schwarz) {}
    uint8_t& at(int zeile, int spalte) { return punkte[static_cast<size_t>(zeile * breite + spalte)]; }
};

void le16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void le32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

std::vector<uint8_t> alsBmp(const Bild& bild) {
    const uint32_t zeilenBytes = ((static_cast<uint32_t>(bild.breite) * 4 + 31) / 32) * 4;
    const uint32_t datenBytes = zeilenBytes * static_cast<uint32_t>(bild.hoehe);
    const uint32_t kopf = 14 + 40 + 16 * 4;
    std::vector<uint8_t> v;
    v.reserve(kopf + datenBytes);
    // BITMAPFILEHEADER
    v.push_back('B');
    v.push_back('M');
    le32(v, kopf + datenBytes);
    le16(v, 0);
    le16(v, 0);
    le32(v, kopf);
    // BITMAPINFOHEADER
    le32(v, 40);
    le32(v, static_cast<uint32_t>(bild.breite));
    le32(v, static_cast<uint32_t>(bild.hoehe)); // positive: rows stored bottom-up
    le16(v, 1);                                  // planes
    le16(v, 4);                                  // bits per pixel
    le32(v, 0);                                  // BI_RGB, no compression
    le32(v, datenBytes);
    le32(v, 3780); // 96 dpi
    le32(v, 3780);
    le32(v, 16);
    le32(v, 0);
    for (const Rgb& f : Palette) {
        v.push_back(f.b);
        v.push_back(f.g);
        v.push_back(f.r);
        v.push_back(0);
    }
    for (int zeile = bild.hoehe - 1; zeile >= 0; --zeile) {
        std::vector<uint8_t> z(zeilenBytes, 0);
        for (int spalte = 0; spalte < bild.breite; ++spalte) {
            const uint8_t i = bild.punkte[static_cast<size_t>(zeile * bild.breite + spalte)];
            // the left pixel of each pair sits in the high nibble
            z[static_cast<size_t>(spalte / 2)] |= (spalte % 2 == 0) ? static_cast<uint8_t>(i << 4) : i;
        }
        v.insert(v.end(), z.begin(), z.end());
    }
    return v;
}

// A segment or dot of the LED cells. For a bar, `spitzen` tells how far each line across the
// bar is set back at both ends: 0 for the lines that run the full length, one more pixel for each
// line further away, so that the ends are bevelled at 45 degrees and neighbouring bars meet along
// diagonals. The first entry belongs to the top row (horizontal) or the left column (vertical).
struct Flaeche {
    int zeileVon, zeileBis, spalteVon, spalteBis;
    bool waagrecht;
    std::array<int, 4> spitzen;

    bool enthaelt(int zeile, int spalte) const {
        if (zeile < zeileVon || zeile > zeileBis || spalte < spalteVon || spalte > spalteBis) return false;
        if (waagrecht) {
            const int einzug = spitzen[static_cast<size_t>(zeile - zeileVon)];
            return spalte >= spalteVon + einzug && spalte <= spalteBis - einzug;
        }
        const int einzug = spitzen[static_cast<size_t>(spalte - spalteVon)];
        return zeile >= zeileVon + einzug && zeile <= zeileBis - einzug;
    }
};

// An unlit segment keeps its shape faintly visible as a checkerboard of grey and black.
uint8_t unbeleuchtet(int zeile, int spalte) { return (zeile + spalte) % 2 == 0 ? uint8_t{Grau} : uint8_t{Schwarz}; }

void malen(Bild& bild, const Flaeche& f, bool leuchtet) {
    for (int z = 0; z < bild.hoehe; ++z)
        for (int s = 0; s < bild.breite; ++s)
            if (f.enthaelt(z, s)) bild.at(z, s) = leuchtet ? uint8_t{Aqua} : unbeleuchtet(z, s);
}

// Seven-segment cell of 18 x 38 pixels, segments a..g.
constexpr std::array<Flaeche, 7> Segmente = {{
    {1, 4, 2, 16, true, {0, 1, 2, 3}},    // a, top
    {2, 17, 14, 17, false, {3, 2, 1, 0}}, // b, upper right
    {18, 33, 14, 17, false, {3, 2, 1, 0}}, // c, lower right
    {31, 34, 2, 16, true, {3, 2, 1, 0}},  // d, bottom
    {18, 33, 1, 4, false, {0, 1, 2, 3}},  // e, lower left
    {2, 17, 1, 4, false, {0, 1, 2, 3}},   // f, upper left
    {16, 19, 3, 15, true, {1, 0, 0, 1}},  // g, middle
}};

// Lit segments per digit, as letters a..g.
constexpr std::array<const char*, 10> Ziffern = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcfg",
};

Bild ziffer(int wert) {
    Bild bild(18, 38);
    for (size_t i = 0; i < Segmente.size(); ++i)
        malen(bild, Segmente[i], std::strchr(Ziffern[static_cast<size_t>(wert)], static_cast<char>('a' + i)) != nullptr);
    return bild;
}

// Separator cell of 5 x 38 pixels.
constexpr Flaeche PunktOben{10, 13, 1, 4, true, {0, 0, 0, 0}};
constexpr Flaeche PunktUnten{22, 25, 1, 4, true, {0, 0, 0, 0}};
constexpr Flaeche Punkt{31, 34, 1, 4, true, {0, 0, 0, 0}};
constexpr Flaeche SchwanzOben{35, 35, 0, 3, true, {0, 0, 0, 0}};
constexpr Flaeche SchwanzUnten{36, 36, 0, 2, true, {0, 0, 0, 0}};

enum class Trennart { Doppelpunkt, Punkt, Komma, Schwarz, Leer };

Bild trenner(Trennart art) {
    Bild bild(5, 38);
    if (art == Trennart::Schwarz) return bild;
    const bool doppelpunkt = art == Trennart::Doppelpunkt;
    const bool punkt = art == Trennart::Punkt || art == Trennart::Komma;
    const bool schwanz = art == Trennart::Komma;
    malen(bild, PunktOben, doppelpunkt);
    malen(bild, PunktUnten, doppelpunkt);
    malen(bild, Punkt, punkt);
    malen(bild, SchwanzOben, schwanz);
    malen(bild, SchwanzUnten, schwanz);
    return bild;
}

// Panel patterns: 8 x 8, '.' base colour, 'o' dot colour, 'x' teal.
struct Muster {
    const char* name;
    uint8_t grund, punkt;
    std::array<const char*, 8> zeilen;
};

constexpr std::array<Muster, 7> Mustertafel = {{
    {"BM998", Silber, Weiss,
     {"........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o"}},
    {"QVX_1", Silber, Weiss,
     {"o...o.o.", ".o...o..", "o.o.o...", "...o...o", "o.o...o.", ".o...o..", "..o.o.o.", "...o...o"}},
    {"QVX_2", Silber, Weiss,
     {"......oo", ".....oo.", "oo..oo..", ".oo.....", "..oo....", "...oo...", "oo..oo..", "o......o"}},
    {"QVX_3", Petrol, Weiss,
     {"........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o", "........", ".o.o.o.o"}},
    {"QVX_4", Petrol, Weiss,
     {"o.o.o.o.", ".o.o.o.o", "o.o.o.o.", ".o.o.o.o", "o.o.o.o.", ".o.o.o.o", "o.o.o.o.", ".o.o.o.o"}},
    {"QVX_5", Petrol, Weiss,
     {"o...o.o.", ".o...o..", "..o.o...", "...o...o", "o.o...o.", ".o...o..", "..o.o.o.", "...o...o"}},
    {"QVX_6", Silber, Marine,
     {"x...o.o.", ".o...o..", "x.o.o...", "...o...o", "o.o...o.", ".o...o..", "..o.o.o.", "...o...o"}},
}};

Bild muster(const Muster& m) {
    Bild bild(8, 8);
    for (int z = 0; z < 8; ++z)
        for (int s = 0; s < 8; ++s) {
            const char c = m.zeilen[static_cast<size_t>(z)][s];
            bild.at(z, s) = c == 'o' ? m.punkt : c == 'x' ? uint8_t{Petrol} : m.grund;
        }
    return bild;
}

bool schreiben(const std::string& verzeichnis, const std::string& name, const Bild& bild) {
    const std::string pfad = verzeichnis + "/" + name + ".bmp";
    const std::vector<uint8_t> daten = alsBmp(bild);
    std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
    aus.close();
    if (!aus) {
        std::cerr << "Kann nicht nach " << pfad << " schreiben\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "Aufruf: " << argv[0] << " [Zielverzeichnis]\n";
        return 2;
    }
    const std::string ziel = argc == 2 ? argv[1] : ".";
    bool gut = true;
    for (int wert = 0; wert <= 9; ++wert) gut = schreiben(ziel, std::to_string(100 + wert), ziffer(wert)) && gut;
    const Trennart arten[] = {Trennart::Doppelpunkt, Trennart::Punkt, Trennart::Komma, Trennart::Schwarz,
                              Trennart::Leer};
    for (int i = 0; i < 5; ++i) gut = schreiben(ziel, std::to_string(110 + i), trenner(arten[i])) && gut;
    for (const Muster& m : Mustertafel) gut = schreiben(ziel, m.name, muster(m)) && gut;
    return gut ? 0 : 1;
}
