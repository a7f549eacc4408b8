#pragma once
#include <QGroupBox>
#include <QStringList>
#include <QTableWidget>
#include <QValidator>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace Optionen {

// A framed group of radio buttons laid out in columns (column by column, like a radio group of
// the old form designer), selected by index.
class RadioGruppe : public QGroupBox {
    Q_OBJECT
public:
    RadioGruppe(const QString& titel, const QStringList& eintraege, int spalten, QWidget* eltern);

    int Anzahl() const { return static_cast<int>(knoepfe_.size()); }
    QRadioButton* Knopf(int index) const { return knoepfe_.at(static_cast<size_t>(index)); }

    // -1 when nothing is selected.
    int ItemIndex() const;
    // Clamped to -1 .. Anzahl() - 1; -1 selects nothing.
    void SetItemIndex(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Anordnen();

    std::vector<QRadioButton*> knoepfe_;
    QButtonGroup* gruppe_;
    int spalten_;
};

// A string grid with one fixed row and one fixed column, addressed as Zelle(spalte, zeile)
// with row 0 and column 0 the fixed ones. Row 0 is the horizontal header, so it stays in view
// while the grid scrolls; column 0 is a column of read-only cells in the button face colour.
// Widths and heights are those of the cells without the grid line.
class Gitter : public QTableWidget {
    Q_OBJECT
public:
    Gitter(int spalten, int zeilen, int zeilenHoehe, QWidget* eltern);

    int Spalten() const { return columnCount(); }
    int Zeilen() const { return rowCount() + 1; }

    QString Zelle(int spalte, int zeile) const;
    void ZelleSetzen(int spalte, int zeile, const QString& text);

    int SpaltenBreite(int spalte) const;
    void SpaltenBreiteSetzen(int spalte, int breite);
    int ZeilenHoehe() const;

    // Whether a cell editor is open; closes one (its text is already in the cell).
    bool EditorOffen() const { return state() == QAbstractItemView::EditingState; }
    void EditorSchliessen();
};

// Limits what the user types to `hoechstens` characters, like a maximum length, but leaves
// text set by the program whole: a stored value of three digits must not lose its last digit
// just because the dialog showed it.
class LaengenGrenze : public QValidator {
    Q_OBJECT
public:
    LaengenGrenze(int hoechstens, QObject* eltern) : QValidator(eltern), hoechstens_(hoechstens) {}
    State validate(QString& text, int&) const override {
        return text.size() <= hoechstens_ ? Acceptable : Invalid;
    }
    int Hoechstens() const { return hoechstens_; }

private:
    int hoechstens_;
};

}  // namespace Optionen
