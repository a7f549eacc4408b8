// SPDX-License-Identifier: GPL-3.0-or-later
// The general logbook window's row below the table: the forecast of the period, the export,
// the archive folder and the chart.
#include <QLabel>
#include <QPushButton>
#include <sys/stat.h>

#include "core/CsvExport.h"
#include "core/LogbuchArchiv.h"
#include "ui/Logbuch/LogbuchAuswertung.h"
#include "core/Prognose.h"
#include "core/Tageskosten.h"
#include "ui/Auswertung/TfrmDiagramm.h"
#include "ui/Logbuch/TfrmLogbuch.h"

void TfrmLogbuch::AuswertungAufbauen() {
    LabelPrognose = new QLabel(this);
    LabelPrognose->setObjectName("LabelPrognose");
    LabelPrognose->setFont(Schrift("Arial", 12));
    BitBtnExportieren = AuswertungsKnopf(this, "BitBtnExportieren", "Exportieren...");
    BitBtnArchiv = AuswertungsKnopf(this, "BitBtnArchiv", "Archiv...");
    BitBtnDiagramm = AuswertungsKnopf(this, "BitBtnDiagramm", "Diagramm...");
    connect(BitBtnExportieren, &QPushButton::clicked, this, &TfrmLogbuch::BitBtnExportierenClick);
    connect(BitBtnArchiv, &QPushButton::clicked, this, &TfrmLogbuch::BitBtnArchivClick);
    connect(BitBtnDiagramm, &QPushButton::clicked, this, &TfrmLogbuch::BitBtnDiagrammClick);
}

// In the 20 pixels between the table and the advice text: the forecast on the left, the three
// buttons on the right.
void TfrmLogbuch::AuswertungLegen(int w, int h) {
    const int oben = h - 159, hoehe = 18;
    int rechts = w - 10;
    for (QPushButton* k : {BitBtnDiagramm, BitBtnArchiv, BitBtnExportieren}) {
        const int breite = k->sizeHint().width();
        rechts -= breite;
        k->setGeometry(rechts, oben, breite, hoehe);
        rechts -= 6;
    }
    LabelPrognose->setGeometry(10, oben, rechts - 10, hoehe);
}

void TfrmLogbuch::PrognoseZeigen() {
    const Kostenprognose p = PrognoseBerechnen(z_, DekodiereDatum(speicher_.Zeitgeber().Jetzt().lokal));
    LabelPrognose->setText(QString::fromStdString(PrognoseZeile(p)));
    LabelPrognose->setToolTip(QString::fromStdString(PrognoseText(p)));
}

void TfrmLogbuch::BitBtnExportierenClick() {
    const int n = z_.LogbuchIndex > 0 ? z_.LogbuchIndex : 0;
    const Datum heute = DekodiereDatum(speicher_.Zeitgeber().Jetzt().lokal);
    const QString vorschlag = QString("Logbuch-%1-%2-%3.csv")
                                  .arg(heute.jahr, 4, 10, QChar('0'))
                                  .arg(heute.monat, 2, 10, QChar('0'))
                                  .arg(heute.tag, 2, 10, QChar('0'));
    CsvExportieren(this, AllgemeinesLogbuchCsv(speicher_.LogbuchEintraegeLesen(n)), vorschlag, auswertung, fragen);
}

void TfrmLogbuch::BitBtnArchivClick() {
    // Before the first clearing there is no archive yet: the folder is made, so that the user
    // sees where the archives will be.
    const std::string ordner = ArchivVerzeichnis(z_);
    ::mkdir(ordner.c_str(), 0700);
    const QString verzeichnis = QString::fromStdString(ordner);
    // Without a file manager the click would do nothing visible: the folder is named instead.
    if (!auswertung.ordnerOeffnen(verzeichnis))
        fragen.hinweis(this, "Hinweis",
                       QString::fromUtf8("Es ließ sich kein Dateimanager öffnen. Die Archive der gelöschten "
                                         "Logbücher liegen im Verzeichnis\n") + verzeichnis);
}

void TfrmLogbuch::BitBtnDiagrammClick() {
    const int n = z_.LogbuchIndex > 0 ? z_.LogbuchIndex : 0;
    const Datum heute = DekodiereDatum(speicher_.Zeitgeber().Jetzt().lokal);
    TfrmDiagramm diagramm(this);
    diagramm.fehler = [this](QWidget* eltern, const QString& text) { fragen.schreibfehler(eltern, text); };
    diagramm.Zeigen(KostenverlaufBerechnen(speicher_.LogbuchEintraegeLesen(n), z_, heute));
    auswertung.diagrammZeigen(diagramm);
}
