// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/TfrmLogbuch.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Formate.h"
#include "core/Logbuchzeilen.h"
#include "ui/Logbuch/LogbuchTabelle.h"

// Builds and runs the window of the general logbook. The constructor creates heading, table, lower
// buttons, advice text and the row under the table, then sets the tab order and connects the
// buttons, as both need finished widgets. Showing the window fills the table from the stored
// lines, while the totals come from the counters in z_. Clearing goes through the store first and
// then fills the table again, so the screen follows what was really written.
TfrmLogbuch::TfrmLogbuch(Messzustand& z, Dateispeicher& speicher, std::function<void(const QString&)> hilfe,
                         QWidget* parent)
    : LogbuchDialog(z, speicher, std::move(hilfe), "frmLogbuch", "Übersicht der monatl. Gesamtwerte...", parent) {
    QFont kopf = Schrift("Arial", 24, true);
    kopf.setItalic(true);
    kopf.setUnderline(true);
    Label1 = UeberschriftBauen("Label1", "Übersicht über alle gespeicherten Verbindungen:", kopf, {13, 10, 604, 22});
    TabelleBauen(9, {10, 47, 607, 259});
    BitBtnLoeschen = UntereKnoepfeBauen("BitBtnLoeschen", "&Löschen", Glyphe::Loeschen, 455);
    MerktextBauen();
    AuswertungAufbauen();

    // Each call puts its second button directly behind its first, so the chain has to be set up
    // from front to back.
    setTabOrder(BitBtnDrucken, BitBtnExportieren);
    setTabOrder(BitBtnExportieren, BitBtnArchiv);
    setTabOrder(BitBtnArchiv, BitBtnDiagramm);

    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TfrmLogbuch::BitBtnLoeschenClick);
    FormCreate();
}

void TfrmLogbuch::MerktextBauen() {
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setFont(Schrift("Arial", 15));
    QPalette mp = Memo1->palette();
    // The field is disabled below, and a disabled widget would draw its text greyed. All three
    // colour groups therefore get black text on the button colour.
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        mp.setColor(gruppe, QPalette::Base, mp.color(QPalette::Active, QPalette::Button));
        mp.setColor(gruppe, QPalette::Text, Qt::black);
    }
    Memo1->setPalette(mp);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(
        "Löschen Sie Ihr Logbuch monatlich jeweils nach der Abrechnung Ihrer Onlinegebühren durch AOL. \n"
        "Den Tag Ihrer Abrechnung erfahren Sie im AOL unter dem Kennwort \"KONTOSTAND\".\n"
        "Wenn Sie den Abrechnungstag unter \"Optionen - Grunddaten\" angeben, werden Sie monatlich an das \n"
        "Löschen des Logbuches erinnert.");
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false);
    Memo1->setGeometry(10, 315, 608, 70);
}

// The dialog's result is therefore Accepted however the window is left.
void TfrmLogbuch::reject() { accept(); }

void TfrmLogbuch::FormResize() {
    const int w = width(), h = height();
    Label1->setGeometry(10, 10, w - 20, 25);
    // The table ends 160 pixels above the lower edge, and the advice text starts at 140;
    // AuswertungLegen uses the gap. With h = 460 the table covers 50 to 300, the row 301 to 319
    // and the text 320 to 390.
    TabelleLogbuch->setGeometry(10, 50, w - 20, h - 210);
    Memo1->setGeometry(10, h - 140, w - 20, 70);
    MerktextEinpassen(Memo1, 15);
    UntereKnoepfeLegen(w, h);
    AuswertungLegen(w, h);
}

void TfrmLogbuch::FormShow() { TabelleFuellen(); }

void TfrmLogbuch::TabelleFuellen() {
    Sanduhr sanduhr;
    // A hand-edited negative count is no logbook at all.
    const int n = z_.LogbuchIndex > 0 ? z_.LogbuchIndex : 0;
    const std::vector<std::string> zeilen = speicher_.LogbuchEintraegeLesen(n);
    const auto eintrag = [&](int i) {
        // Entries count from 1, the vector from 0. If fewer than n lines were read, the surplus
        // rows are parsed from an empty string instead of reading past the end.
        const size_t k = static_cast<size_t>(i - 1);
        const AllgemeineZeile z = AllgemeineZeileLesen(k < zeilen.size() ? zeilen[k] : std::string());
        return LogbuchWerte{ZahlText(i, 4),  z.Start,      z.Ende,         z.Dauer,       z.Einheiten,
                            z.Telefonkosten, z.Onlinezeit, z.Onlinekosten, z.Gesamtkosten};
    };
    // The period counters as the meter keeps them, not the sum of the rows.
    TabelleLogbuch->Fuellen(n, eintrag, [this] { return ZaehlerWerte(z_.Gesamt); });
    // The forecast is renewed with each fill, so it also follows a clearing.
    PrognoseZeigen();
}

void TfrmLogbuch::BitBtnLoeschenClick() {
    if (!fragen.warnung(this, "Warnung",
                        "Sind sie sicher, daß Sie alle Einträge im Logbuch löschen wollen ? "
                        "Die Gesamtwerte werden dabei ebenfalls zurückgesetzt."))
        return;
    try {
        // On a failed write the method returns before the refill, and the table keeps showing the
        // old entries.
        speicher_.LogbuchLoeschen();
    } catch (const SchreibFehler& e) {
        fragen.schreibfehler(this, QString::fromStdString(e.what()));
        return;
    }
    TabelleFuellen();
}

void TfrmLogbuch::BitBtnDruckenClick() { Drucken("Übersicht der monatl. Verbindungen"); }

void TfrmLogbuch::BitBtnHilfeClick() { Hilfe("Topic_20000"); }
