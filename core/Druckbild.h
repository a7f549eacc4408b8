// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

// The printout of a logbook table, drawn on any surface that offers the few printer operations
// below. Positions are in the surface's device units from the top-left corner of the printable
// area.

// A printer operation that failed; what() is the text the user is shown.
class DruckFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Ausrichtung { Hochformat, Querformat };

// What printing needs of a printer. Each operation may throw (DruckFehler or another
// std::exception) when the printer refuses it.
class Zeichenflaeche {
public:
    virtual ~Zeichenflaeche() = default;
    virtual void AusrichtungSetzen(Ausrichtung a) = 0;  // for the next document
    virtual void Beginnen() = 0;
    virtual void NeueSeite() = 0;
    virtual void Beenden() = 0;
    virtual int SeitenHoehe() = 0;  // printable height of the page
    virtual int SeitenBreite() = 0;  // printable width of the page, in the orientation set
    virtual int SchriftGroesse() = 0;  // points
    virtual void SchriftGroesseSetzen(int punkte) = 0;
    virtual void FettSetzen(bool fett) = 0;
    virtual void TextAusgeben(int x, int y, const std::string& text) = 0;  // top-left corner at (x, y)
    virtual int TextBreite(const std::string& text) = 0;
    virtual int TextHoehe(const std::string& text) = 0;
    virtual void Linie(int x1, int y1, int x2, int y2) = 0;  // default pen
};

// A table as the window shows it: the texts of all cells (row 0 the column titles, column 0
// the entry numbers) and the width of every column in screen pixels.
struct DruckTabelle {
    int zeilen = 0, spalten = 0;
    std::vector<std::string> zellen;  // row by row, zeilen * spalten texts
    std::vector<int> breiten;         // spalten widths

    DruckTabelle() = default;
    DruckTabelle(int zeilenAnzahl, int spaltenAnzahl);
    const std::string& Zelle(int spalte, int zeile) const;
    void ZelleSetzen(int spalte, int zeile, std::string text);
};

// Fixed distances on the page, in device units (300 to the inch on the printers we set up).
inline constexpr int kRandLinks = 50;    // left and right of the table, title and footer
inline constexpr int kRandOben = 200;    // above the first line of every page
inline constexpr int kRandUnten = 200;   // below the last line of every page
inline constexpr int kZellAbstand = 10;  // between a cell's borders and its text, left and right
inline constexpr int kZeilenAbstand = 2; // between a row's lines and its text, above and below
inline constexpr int kKleinsteSchrift = 6;  // points; the font never shrinks below this

// How the table lies on the page.
struct DruckEinteilung {
    int schrift = 0;             // points, for the table and the footer
    int zeilenHoehe = 0;         // every row, text plus kZeilenAbstand above and below
    std::vector<int> breiten;    // every column, from its left to its right border
    int titelSchrift = 0;        // points, bold
    std::vector<std::string> titelZeilen;  // the title, split only when no size fits it on one line
};

// Lays the table out on the page of the surface as it is set up now: the columns together
// span the printable width less kRandLinks on each side, shared out in proportion to their
// screen widths, yet none is narrower than its widest text (titles and totals row in bold)
// plus kZellAbstand on both sides. When the page is too narrow for that, the font shrinks
// from the surface's size down to kKleinsteSchrift; only below that does a column get less
// than its widest text, which is then shortened with "…" when printed. The title keeps its
// 24 points unless it is wider than the page. Leaves the surface's font as it found it.
DruckEinteilung DruckEinteilen(Zeichenflaeche& f, const std::string& titel, const DruckTabelle& tabelle);

// Prints one document on a landscape page: the title in bold, then the ruled table laid out
// by DruckEinteilen, continued on further pages with its column titles repeated at the top of
// each, and the footer two lines under the table's last row, on the same page as that row.
// The surface is left in portrait orientation, with the font size it had and normal style.
// When an operation fails, the document is ended if it was begun, the orientation is set back
// to portrait, and the error is thrown on.
void TabelleDrucken(Zeichenflaeche& f, const std::string& titel, const DruckTabelle& tabelle,
                    const std::string& fusszeile);

// The footer line: "gedruckt am <date and time> mit AOL-Kostrix V 1.2".
std::string DruckFusszeile(const std::string& datumZeit);
