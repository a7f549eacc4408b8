// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/LogbuchAuswertung.h"

#include <QPushButton>

#include "core/AtomareDatei.h"

// Builds the buttons of the export row and writes a table's CSV text to a file the user picks. The
// target is asked for first, so a cancelled choice touches no file, and a refused write ends in an
// error box instead of an exception.
QPushButton* AuswertungsKnopf(QWidget* eltern, const QString& name, const QString& text) {
    auto* knopf = new QPushButton(text, eltern);
    knopf->setObjectName(name);
    QFont schrift("Arial");
    schrift.setPixelSize(11);
    knopf->setFont(schrift);
    knopf->setAutoDefault(false);
    return knopf;
}

bool CsvExportieren(QWidget* fenster, const std::string& csv, const QString& vorschlag, const AuswertungsWege& wege,
                    const Rueckfragen& fragen) {
    const QString ziel = wege.exportZiel(fenster, vorschlag);
    if (ziel.isEmpty()) return false;
    try {
        // What an export cut off by a crash left beside the file goes with the next one.
        VerwaisteEntfernen(ziel.toStdString());
        AtomarSchreiben(ziel.toStdString(), csv);
    } catch (const SchreibFehler& e) {
        fragen.schreibfehler(fenster, QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

QString DateinameAus(const QString& name) {
    QString datei;
    for (const QChar c : name) datei += (c == '/' || c == '\\' || c == ':' || c.unicode() < 32) ? QChar('_') : c;
    // Trimmed only after the replacement: blanks alone give "Logbuch", while "A/B: 1" gives "A_B_
    // 1".
    return datei.trimmed().isEmpty() ? QStringLiteral("Logbuch") : datei.trimmed();
}
