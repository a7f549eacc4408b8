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

inline constexpr const char* kMesstext = "Lumeq-Software";

// Prints one document on a landscape page: the title in 24 points bold, the ruled table with
// columns as wide, in proportion, as on the screen (screen widths are scaled by the printer
// width of the measuring text over its screen width in the table's font, messtextBildschirm),
// page breaks as needed and the footer after the table. The surface is left in portrait
// orientation and with the font size it had. When an operation fails, the document is ended if
// it was begun, the orientation is set back to portrait, and the error is thrown on.
void TabelleDrucken(Zeichenflaeche& f, const std::string& titel, const DruckTabelle& tabelle,
                    int messtextBildschirm, const std::string& fusszeile);

// The footer line: "gedruckt am <date and time> mit AOL-Kostrix V 1.2".
std::string DruckFusszeile(const std::string& datumZeit);
