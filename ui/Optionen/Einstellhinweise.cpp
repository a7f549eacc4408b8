// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/Einstellhinweise.h"

#include <QLabel>

#include "components/SchriftEinpassen.h"
#include "components/Textgitter.h"
#include "hooks/Konsolenwaechter.h"
#include "ui/Optionen/Seitenbausteine.h"

namespace Optionen {

namespace {

// Makes the small warning labels of the options pages and decides when they show. The tariff hint
// follows the grid's model signals by itself, while the console hint changes only when
// KonsolenHinweisSetzen is called. Both are created hidden, and their texts are fitted to the
// fixed strip they lie in.
const QColor kWarnrot(0x80, 0, 0);

QLabel* Hinweis(QWidget* seite, const char* name, QRect platz) {
    auto* l = new QLabel(seite);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(platz);
    Faerben(l, kWarnrot);
    l->hide();
    return l;
}

void TextSetzen(QLabel* l, const QString& text, const QString& ausfuehrlich) {
    // Back to the page's font first, so that a size reduced for an earlier text is not the
    // starting point for this one.
    l->setFont(l->parentWidget()->font());
    l->setText(text);
    l->setToolTip(ausfuehrlich);
    SchriftEinpassen(l);
}

}  // namespace

bool AlleTarifeNull(const Textgitter& tarife) {
    for (int spalte = 1; spalte <= 3; ++spalte)
        for (int zeile = 1; zeile <= 24; ++zeile) {
            bool zahl = false;
            // Text that is no number also converts to 0, so the flag must be tested too: "0"
            // counts as zero, an empty cell or "x" does not and ends the search.
            if (tarife.Zelle(spalte, zeile).trimmed().toInt(&zahl) != 0 || !zahl) return false;
        }
    return true;
}

QLabel* TarifHinweisEinrichten(QWidget* seite, Textgitter& tarife) {
    // The strip between the grid's bottom edge and the dialog's buttons.
    QLabel* l = Hinweis(seite, "LabelTarifHinweis", {10, 233, 461, 14});
    TextSetzen(l, QString::fromUtf8("Alle Tarifzeiten stehen auf 0 Sekunden: laden Sie rechts einen Standardtarif."),
               QString::fromUtf8("Bis dahin berechnet der Zähler je Verbindung nur die erste Telefoneinheit."));
    auto pruefen = [l, &tarife] { l->setVisible(AlleTarifeNull(tarife)); };
    // The grid is not checked here; the label stays hidden until the first model signal. With the
    // label as context, the connections end when it is destroyed.
    QObject::connect(&tarife.Modell(), &QAbstractItemModel::dataChanged, l, pruefen);
    QObject::connect(&tarife.Modell(), &QAbstractItemModel::modelReset, l, pruefen);
    return l;
}

QLabel* KonsolenHinweisEinrichten(QWidget* seite) {
    // The strip between the port choice and the companion program's caption.
    return Hinweis(seite, "LabelKonsolenHinweis", {20, 139, 236, 14});
}

void KonsolenHinweisSetzen(QLabel* hinweis, bool konsole, const QString& port, const std::string& geraet) {
    // Without a console the old text stays in the hidden label; it is replaced before the label is
    // shown again.
    if (konsole)
        TextSetzen(hinweis, QString::fromUtf8("%1 ist die Konsole des Systems, kein Modem.").arg(port),
                   QString::fromStdString(KonsolenHinweisText(geraet)));
    hinweis->setVisible(konsole);
}

}  // namespace Optionen
