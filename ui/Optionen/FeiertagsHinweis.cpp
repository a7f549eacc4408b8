// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/FeiertagsHinweis.h"

#include <QLabel>

#include "ui/Optionen/Bedienelemente.h"
#include "components/Textgitter.h"
#include "core/Feiertagsform.h"

namespace Optionen {

namespace {

// Explains the accepted form of a holiday and marks entries that do not have it. Two functions
// handed to the grid's model judge a cell's text, one for its colour and one for its hint; both
// use the same test on column 1, so a red entry also has an explanation.
const QColor kRot(255, 0, 0);

}  // namespace

void FeiertagsHinweisEinrichten(QWidget* seite, Textgitter& tabelle, const std::string& datumTrenner) {
    // Worked out once for the label, while the cell hints ask for the form anew each time.
    const QString form = QString::fromStdString(FeiertagsForm(datumTrenner));
    auto* hinweis = new QLabel(
        QString::fromUtf8("Form: %1 (gilt in jedem Jahr). Einträge mit Jahreszahl wie %1JJJJ oder in "
                          "anderer Form werden nicht erkannt und rot angezeigt.")
            .arg(form),
        seite);
    hinweis->setObjectName(QStringLiteral("LabelFeiertagsForm"));
    hinweis->setWordWrap(true);
    hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hinweis->setGeometry(180, 180, 276, 54);
    // The grid asks at every drawing, so an entry is marked as soon as it is shown or typed.
    const std::string* trenner = &datumTrenner;
    // The lambda holds a copy of the pointer, not of the separator, so a changed separator counts
    // at the next drawing. The invalid QColor stands for no special colour.
    tabelle.Modell().ZellenFarbe = [trenner](int spalte, int, const QString& text) {
        return spalte == 1 && !FeiertagErkennbar(text.toStdString(), *trenner) ? kRot : QColor();
    };
    tabelle.Modell().ZellenHinweis = [trenner](int spalte, int, const QString& text) {
        if (spalte != 1 || FeiertagErkennbar(text.toStdString(), *trenner)) return QString();
        return QString::fromUtf8("Wird nie erkannt: ein Feiertag hat die Form %1")
            .arg(QString::fromStdString(FeiertagsForm(*trenner)));
    };
    // Redraws cells that were already visible before the functions were set.
    tabelle.viewport()->update();
}

}  // namespace Optionen
