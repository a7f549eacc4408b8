// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Starthinweise.h"

#include <QObject>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

#include "ui/Auswertung/Desktopmeldung.h"

const char* const kTarifHinweis =
    "Es sind noch keine Einheitenlängen eingetragen: alle Tarifzeiten stehen auf 0 Sekunden. "
    "Bis dahin berechnet der Zähler je Verbindung nur die erste Telefoneinheit.\n\n"
    "Einen Standardtarif laden Sie unter \"Optionen...\" auf der Seite \"Tarife\" mit den "
    "Knöpfen unter \"Standardtarife laden:\"; danach \"OK\".";

void HinweisGeben(QObject* eltern, const QString& text) {
    const QString zeile = QString(text).replace(QRegularExpression("\\s*\\n\\s*"), " ");
    std::fprintf(stderr, "AOL-Kostrix: %s\n", zeile.toLocal8Bit().constData());
    std::fflush(stderr);
    // The first use of the session bus connects to it (a round trip): not inside the step that
    // found the hint.
    QTimer::singleShot(0, eltern, [eltern, text] { DesktopMelden(eltern, "AOL-Kostrix", text, {}); });
}
