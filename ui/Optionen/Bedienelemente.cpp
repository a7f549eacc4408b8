// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/Bedienelemente.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "components/SchriftEinpassen.h"

namespace Optionen {

// Builds the dialog's radio groups and text grids. A group gives each button its list position as
// id, so selection works by index, and it lays the buttons out again at every resize. The number
// of columns is kept at 1 or more because the layout divides by it.
RadioGruppe::RadioGruppe(const QString& titel, const QStringList& eintraege, int spalten,
                         QWidget* eltern)
    : QGroupBox(titel, eltern), gruppe_(new QButtonGroup(this)), spalten_(spalten < 1 ? 1 : spalten) {
    for (int i = 0; i < eintraege.size(); ++i) {
        auto* knopf = new QRadioButton(eintraege[i], this);
        gruppe_->addButton(knopf, i);
        knoepfe_.push_back(knopf);
    }
    Anordnen();
}

int RadioGruppe::ItemIndex() const { return gruppe_->checkedId(); }

void RadioGruppe::SetItemIndex(int index) {
    if (index < -1) index = -1;
    // In a group without buttons this gives -1, so the index below never reaches an empty vector.
    if (index > Anzahl() - 1) index = Anzahl() - 1;
    if (index >= 0) {
        knoepfe_[static_cast<size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last checked button.
    gruppe_->setExclusive(false);
    for (auto* knopf : knoepfe_) knopf->setChecked(false);
    gruppe_->setExclusive(true);
}

void RadioGruppe::resizeEvent(QResizeEvent* e) {
    QGroupBox::resizeEvent(e);
    Anordnen();
}

// The buttons share the room below the caption evenly, filling one column before the next.
void RadioGruppe::Anordnen() {
    if (knoepfe_.empty()) return;
    const int anzahl = Anzahl();
    // Rounded up so that no button is left over: 5 buttons in 2 columns give (5 + 1) / 2 = 3, that
    // is 3 in the first column and 2 in the second.
    const int proSpalte = (anzahl + spalten_ - 1) / spalten_;
    const int textHoehe = fontMetrics().height();
    // A width of 210 with 2 columns gives 100 each, starting at 8 and 108.
    const int breite = (width() - 10) / spalten_;
    const int frei = height() - textHoehe - 5;
    const int hoehe = frei / proSpalte;
    // Half of the pixels the division leaves over go above the first button: 80 free for 3 rows
    // gives rows of 26 and a rest of 2, so 1 more at the top.
    const int oben = textHoehe + 1 + (frei % proSpalte) / 2;
    for (int i = 0; i < anzahl; ++i) {
        QRadioButton* k = knoepfe_[static_cast<size_t>(i)];
        k->setGeometry((i / proSpalte) * breite + 8, (i % proSpalte) * hoehe + oben, breite, hoehe);
        // Measured anew in the group's font at every size the group gets.
        k->setFont(font());
        SchriftEinpassen(k);
    }
}

Textgitter* GitterBauen(int spalten, int zeilen, int zeilenHoehe, QWidget* eltern) {
    auto* gitter = new Textgitter(spalten, zeilen, false, zeilenHoehe, eltern);
    gitter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gitter->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gitter->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 0 is left out and so stays read-only.
    for (int s = 1; s < spalten; ++s) gitter->BearbeitbareSpalteSetzen(s);

    QPalette farben = gitter->palette();
    farben.setColor(QPalette::Base, QColor(0, 0xFF, 0xFF));  // aqua
    farben.setColor(QPalette::Text, Qt::black);
    gitter->setPalette(farben);
    gitter->Modell().FesteSpalteHintergrundSetzen(farben.color(QPalette::Button));
    return gitter;
}

}  // namespace Optionen
