// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

// The printout of a logbook table. DruckPlanen lays the page out from a few measured values;
// TabelleDrucken measures them on any surface that offers the printer operations below and
// draws the plan there. Positions are in the surface's device units from the top-left corner
// of the printable area.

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
    virtual int SeitenHoehe() = 0;   // printable height of the page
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
// the entry numbers), the width of every column in screen pixels, and the width of kMesstext
// in the font the screen draws the table in.
struct DruckTabelle {
    int zeilen = 0, spalten = 0;
    std::vector<std::string> zellen;  // row by row, zeilen * spalten texts
    std::vector<int> breiten;         // spalten widths
    int messtextBreite = 0;           // screen pixels; 0 = unknown, the columns keep their widths

    DruckTabelle() = default;
    DruckTabelle(int zeilenAnzahl, int spaltenAnzahl);
    const std::string& Zelle(int spalte, int zeile) const;
    void ZelleSetzen(int spalte, int zeile, std::string text);
};

// Measured on the screen and on the printer alike; their ratio turns screen pixels into
// device units.
inline constexpr const char* kMesstext = "Lumeq-Software";

// Fixed distances on the page, in device units (300 to the inch on the printers we set up).
inline constexpr int kRandLinks = 50;     // left of the title, the table and the footer
inline constexpr int kRandOben = 200;     // the top of every page's first line
inline constexpr int kRandUnten = 200;    // a row whose bottom comes closer to the end ends the page
inline constexpr int kZellAbstand = 10;   // between a cell's left border and its text; added to every column
inline constexpr int kZeilenAbstand = 2;  // between a row's top border and its text
inline constexpr int kTitelSchrift = 24;  // points, bold

// What DruckPlanen needs to know of the printer, measured once the document has begun.
struct DruckMasse {
    double faktor = 1;      // device units per screen pixel: kMesstext on paper (bold) ÷ on the screen
    int titelHoehe = 0;     // of "H" at kTitelSchrift points, bold
    int zeilenHoehe = 0;    // of "H" in the printer font, bold: every row's height
    int seitenHoehe = 0;    // printable
    int seitenBreite = 0;   // printable
};

enum class DruckStil { Titel, Fett, Normal };

struct DruckText {
    int x = 0, y = 0;  // top-left corner
    std::string text;
    DruckStil stil = DruckStil::Normal;
};

struct DruckLinie {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct DruckSeite {
    std::vector<DruckText> texte;
    std::vector<DruckLinie> linien;
};

struct DruckPlan {
    double faktor = 1;            // as used: lowered when the table is too wide for the page
    std::vector<int> rechts;      // the right border of every column
    std::vector<DruckSeite> seiten;
};

// Lays out the printout: the title at (kRandLinks, kRandOben) on the first page, one empty line,
// then the table as ruled cells, each column kZellAbstand plus its screen width × faktor
// (truncated) wide and every row zeilenHoehe high; titles and totals row bold. After every row
// whose bottom lies below seitenHoehe − kRandUnten the page ends with that bottom line and the
// next begins at kRandOben, with neither title nor column titles. The table's bottom line and,
// two lines under it, the footer close the printout, wherever that leaves them.
DruckPlan DruckPlanen(const DruckMasse& masse, const std::string& titel, const DruckTabelle& tabelle,
                      const std::string& fusszeile);

// Prints one document on a landscape page as DruckPlanen lays it out, with the surface's own
// font size for the table and the footer and kTitelSchrift for the title. The surface is left
// in portrait orientation, with the font size it had and normal style. When an operation fails,
// the document is ended if it was begun, the orientation is set back to portrait, and the error
// is thrown on.
void TabelleDrucken(Zeichenflaeche& f, const std::string& titel, const DruckTabelle& tabelle,
                    const std::string& fusszeile);

// The footer line: "gedruckt am <date and time> mit AOL-Kostrix V 1.2".
std::string DruckFusszeile(const std::string& datumZeit);
