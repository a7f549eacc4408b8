// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/FeiertageDesJahres.h"

#include <QPushButton>
#include <array>

#include "core/Feiertagsjahr.h"
#include "core/Konstanten.h"
#include "components/Textgitter.h"

namespace Optionen {

// Provides the button that enters a year's holidays into the table. A click copies the rows into a
// list, lets FeiertageEintragen work on it and writes the list back, then reports what found no
// place.
void FeiertagsknopfBeschriften(QPushButton* knopf, int jahr) {
    knopf->setText(QStringLiteral("Feiertage %1 eintragen").arg(jahr));
}

QPushButton* FeiertagsknopfEinrichten(QWidget* seite, Textgitter& tabelle, const std::string& datumTrenner,
                                      std::function<int()> jahr, std::function<void(const QString&)> hinweis) {
    auto* knopf = new QPushButton(seite);
    knopf->setObjectName(QStringLiteral("BitBtnFeiertage"));
    // Otherwise Enter in the dialog could press this button while it has the focus.
    knopf->setAutoDefault(false);
    knopf->setGeometry(17, 12, 200, 25);
    FeiertagsknopfBeschriften(knopf, jahr());
    // The separator is kept as a pointer and read at each click, so the string must outlive the
    // button.
    QObject::connect(knopf, &QPushButton::clicked, knopf, [&tabelle, trenner = &datumTrenner, jahr, hinweis, knopf] {
        // Takes over a cell still being edited, whose text would otherwise be missing from the
        // list.
        tabelle.EditorUebernehmen();
        const int j = jahr();
        FeiertagsknopfBeschriften(knopf, j);
        // Index 0 stays unused, so that list index and table row are the same number.
        std::array<std::string, kAnzahlFeiertage + 1> liste{};
        for (int i = 1; i <= kAnzahlFeiertage; ++i) liste[static_cast<size_t>(i)] = tabelle.Zelle(1, i).toStdString();
        const FeiertageErgebnis e = FeiertageEintragen(liste, j, Trenner{*trenner, ":"});
        for (int i = 1; i <= kAnzahlFeiertage; ++i)
            tabelle.ZelleSetzen(1, i, QString::fromStdString(liste[static_cast<size_t>(i)]));
        // Reported only after the cells are written, because the holidays page hides its message
        // whenever the table changes.
        if (e.ohnePlatz > 0 && hinweis)
            hinweis(QStringLiteral("Die Tabelle hat nur %1 Plätze: %2 der Feiertage %3 fanden keinen Platz mehr "
                                   "und wurden nicht eingetragen.")
                        .arg(kAnzahlFeiertage)
                        .arg(e.ohnePlatz)
                        .arg(j));
    });
    return knopf;
}

}  // namespace Optionen
