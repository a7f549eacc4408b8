// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/TfrmOptionen.h"

#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include "components/SchriftEinpassen.h"
#include "ui/Optionen/Bedienelemente.h"
#include "ui/Optionen/FeiertageDesJahres.h"
#include "ui/Optionen/FeiertagsHinweis.h"
#include "ui/Optionen/Seitenbausteine.h"

using Optionen::GitterBauen;
using Optionen::Merktext;

// Builds the holidays page: the table, its explanation, the marking of unusable entries and the
// button that fills in a year. The table comes first because the later parts attach to it or its
// model. The button's report goes to a label on this page and, if set, to a further callback.
void TfrmOptionen::SeiteFeiertage(QWidget* s) {
    // One heading row and 20 rows for entries; 21 rows of 17 pixels need 357, more than the height
    // of 182, so the table scrolls.
    TabelleFeiertage = GitterBauen(2, 21, 17, s);
    TabelleFeiertage->setObjectName(QStringLiteral("TabelleFeiertage"));
    TabelleFeiertage->setGeometry(17, 47, 140, 182);
    // Two columns of 60 use 120 of the 140 pixels and leave 20 for the scroll bar and frame.
    for (int sp = 0; sp < 2; ++sp) TabelleFeiertage->SpaltenBreiteSetzen(sp, 60);
    auto* m = Merktext(s, "Memo1", {180, 48, 276, 124},
                       {"Tragen Sie hier bitte die Feiertage ein.",
                        "Die Reihenfolge der Einträge in der Tabelle ist ", "beliebig.", "",
                        "In der Tagesanzeige erscheinen Samstag, ",
                        "Sonntag und Feiertage grün, wärend die Tage ",
                        "mit Werktagstarif gelb dargestellt werden."});
    QPalette p = m->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    m->setPalette(p);
    // The separator is passed by reference and read later, so z_ must outlive the table and the
    // button.
    Optionen::FeiertagsHinweisEinrichten(s, *TabelleFeiertage, z_.trenner.datum);
    // What did not find a place is said beside the button, in the room above the table, until
    // the table changes again.
    QLabel* ohnePlatz = Optionen::Umbruchtext(s, "LabelFeiertageOhnePlatz", {225, 8, 245, 36}, QString(),
                                              QColor(0x80, 0, 0));
    ohnePlatz->hide();
    // The button's own entries hide the label as well, but its report comes after them and shows
    // it again.
    connect(&TabelleFeiertage->Modell(), &QAbstractItemModel::dataChanged, ohnePlatz, &QLabel::hide);
    BitBtnFeiertage = Optionen::FeiertagsknopfEinrichten(
        s, *TabelleFeiertage, z_.trenner.datum, [this] { return DekodiereDatum(speicher_.Zeitgeber().Jetzt().lokal).jahr; },
        [this, ohnePlatz](const QString& text) {
            // The label is reused, so each text is fitted from the page's font and not from a size
            // reduced before.
            ohnePlatz->setFont(ohnePlatz->parentWidget()->font());
            ohnePlatz->setText(text);
            SchriftEinpassen(ohnePlatz);
            ohnePlatz->show();
            if (feiertagsHinweis) feiertagsHinweis(text);
        });
}
