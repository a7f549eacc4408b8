#include "FeiertagsHinweis.h"

#include <QLabel>

#include "Bedienelemente.h"
#include "Feiertagsform.h"

namespace Optionen {

namespace {

const QColor kRot(255, 0, 0);

void Markieren(QTableWidgetItem* eintrag, const std::string& trenner) {
    if (!eintrag || eintrag->column() != 1) return;
    const bool erkannt = FeiertagErkennbar(eintrag->text().toStdString(), trenner);
    const QString hinweis =
        erkannt ? QString()
                : QString::fromUtf8("Wird nie erkannt: ein Feiertag hat die Form %1")
                      .arg(QString::fromStdString(FeiertagsForm(trenner)));
    // Only real changes, so that marking does not call itself again.
    if (eintrag->foreground() != (erkannt ? QBrush() : QBrush(kRot))) eintrag->setForeground(erkannt ? QBrush() : QBrush(kRot));
    if (eintrag->toolTip() != hinweis) eintrag->setToolTip(hinweis);
}

}  // namespace

void FeiertagsHinweisEinrichten(QWidget* seite, Gitter& tabelle, const std::string& datumTrenner) {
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
    QObject::connect(&tabelle, &QTableWidget::itemChanged, &tabelle,
                     [trenner = &datumTrenner](QTableWidgetItem* eintrag) { Markieren(eintrag, *trenner); });
    for (int r = 0; r < tabelle.rowCount(); ++r) Markieren(tabelle.item(r, 1), datumTrenner);
}

}  // namespace Optionen
