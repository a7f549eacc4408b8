// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/LogbuchTabelle.h"

#include <QHeaderView>

#include "core/Formate.h"

namespace {

// Turns logbook entries and counters into the texts of a grid, fits the font to fixed column
// widths, and hands the same texts on for printing. Filling fetches the entries one by one from
// the caller, then the totals, and measures the font last, when all texts are in place. Rows and
// columns are addressed by plain numbers, so the column list, the order of the value fields and
// the money columns have to be changed together.
const QColor kSchwarz(0, 0, 0);
const QColor kLila(128, 0, 128);

struct Spalte {
    const char* titel;
    int breite;
};
// Indexed by column number without a check, so a table may have at most these ten columns. The
// first nine follow the order in WerteSetzen, and the last is kBemerkungen.
const Spalte kSpalten[] = {{"Eintrag", 45},      {"Startdatum- /Zeit", 120}, {"Stopdatum- /Zeit", 120},
                           {"Verb.Dauer", 70},   {"Einheiten", 65},          {"Telefonkosten", 85},
                           {"Onlinezeit", 65},   {"Onlinekosten", 85},       {"Gesamtkosten", 85},
                           {"Bemerkungen", 100}};
constexpr int kGroesstePixel = 15;
constexpr int kKleinstePixel = 6;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

LogbuchWerte ZaehlerWerte(const TZaehler& z) {
    // The values are matched by position to the fields of LogbuchWerte, so a reordered struct
    // needs the same change here.
    return LogbuchWerte{{},
                        {},
                        {},
                        ZeitText(z.Zeit),
                        ZahlText(z.Einheiten, 6),
                        PfennigText(z.Telefonkosten),
                        ZeitText(z.Onlinezeit),
                        PfennigText(z.Onlinekosten),
                        PfennigText(z.Gesamtkosten)};
}

LogbuchTabelle::LogbuchTabelle(int spalten, QWidget* parent) : Textgitter(spalten, 1, true, 17, parent) {
    setObjectName("TabelleLogbuch");

    QFont schrift("Arial");
    schrift.setPixelSize(kGroesstePixel);
    SchriftSetzen(schrift);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, kSchwarz);
    pal.setColor(QPalette::ButtonText, kSchwarz);
    setPalette(pal);
    Modell().LetzteZeileFarbeSetzen(kLila);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The user may drag the columns wider or narrower; each filling sets them back.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(65 + 1);
    SpaltenBreiteSetzen(0, kSpalten[0].breite);
    // Tab moves on to the window's next control, not to the next cell.
    TabVerlaesstGitter(true);
    EscapeAnDasFenster(true);
}

void LogbuchTabelle::BearbeitbareSpalteSetzen(int spalte) {
    // Every column is set on each call, so a column opened earlier is closed again. Column 0 with
    // the entry numbers stays closed, as does everything for -1.
    for (int c = 0; c < Spalten(); ++c) Textgitter::BearbeitbareSpalteSetzen(c, c == spalte && spalte > 0);
}

void LogbuchTabelle::Fuellen(int n, const std::function<LogbuchWerte(int zeile)>& eintrag,
                             const std::function<LogbuchWerte()>& summen) {
    // The rows come empty, so row n + 1 is the empty row and the totals row has no note.
    ZeilenSetzen(n + 3);
    {
        // The cells are shown together once all are filled.
        const TextgitterModell::Stapel stapel(Modell());
        for (int c = 0; c < Spalten(); ++c) {
            ZelleSetzen(c, 0, kSpalten[c].titel);
            SpaltenBreiteSetzen(c, kSpalten[c].breite);
        }
        // With n = 5 the entries fill rows 1 to 5, row 6 stays empty and row 7 takes the totals.
        for (int i = 1; i <= n; ++i) WerteSetzen(i, eintrag(i));
        // Asked for only now, so that the caller can add up the totals while it delivers the
        // entries.
        LogbuchWerte s = summen();
        s.Eintrag = "ALLE";
        s.Start = Zelle(1, 1).toStdString();
        // Without entries row n would be the title row, and its caption would appear as the stop
        // time. The start needs no such check, since row 1 is then the empty row.
        s.Ende = n > 0 ? Zelle(2, n).toStdString() : std::string();
        WerteSetzen(n + 2, s);
    }
    SchriftVerkleinern();
}

void LogbuchTabelle::WerteSetzen(int zeile, const LogbuchWerte& w) {
    const std::string* const texte[9] = {&w.Eintrag,       &w.Start,      &w.Ende,
                                         &w.Dauer,         &w.Einheiten,  &w.Telefonkosten,
                                         &w.Onlinezeit,    &w.Onlinekosten, &w.Gesamtkosten};
    for (int c = 0; c < 9; ++c) {
        // Telephone costs, online costs and the total: "0012,50" is shown as "0012,50 DM". The
        // notes column is not touched here.
        const bool geld = c == 5 || c == 7 || c == 8;
        ZelleSetzen(c, zeile, geld ? Q(*texte[c]) + " DM" : Q(*texte[c]));
    }
}

void LogbuchTabelle::SchriftSetzen(const QFont& f) {
    // One font for the titles, the entry numbers and the cells, as a string grid has.
    setFont(f);
    horizontalHeader()->setFont(f);
    verticalHeader()->setFont(f);
}

bool LogbuchTabelle::AllesPasst() const {
    for (int c = 0; c < Spalten(); ++c) {
        // The title of the notes column has to fit too; only the notes themselves are exempt
        // below.
        if (TitelBreite(c) > SpaltenBreite(c)) return false;
        if (c != kBemerkungen && TextBreite(c) > SpaltenBreite(c)) return false;
    }
    return true;
}

void LogbuchTabelle::SchriftVerkleinern() {
    QFont f = font();
    // Starts at the largest size each time, so the font grows again when the texts get shorter.
    // Each size is set before the test, because AllesPasst measures the table as it stands. If
    // even 6 pixels are too wide, that size stays.
    for (int px = kGroesstePixel; px >= kKleinstePixel; --px) {
        f.setPixelSize(px);
        SchriftSetzen(f);
        if (AllesPasst()) return;
    }
}

DruckTabelle LogbuchTabelle::Druckbild() const {
    DruckTabelle d(Zeilen(), Spalten());
    // These are the current widths, including any the user has dragged since the last filling.
    for (int c = 0; c < Spalten(); ++c) d.breiten[static_cast<size_t>(c)] = SpaltenBreite(c);
    for (int r = 0; r < Zeilen(); ++r)
        for (int c = 0; c < Spalten(); ++c) d.ZelleSetzen(c, r, Zelle(c, r).toStdString());
    return d;
}
