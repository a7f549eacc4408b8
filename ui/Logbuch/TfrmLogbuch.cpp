// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/TfrmLogbuch.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include "core/Formate.h"
#include "ui/Logbuch/LogbuchFenster.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "core/Logbuchzeilen.h"

namespace {

const char* const kTitel[9] = {"Eintrag",       "Startdatum- /Zeit", "Stopdatum- /Zeit",
                               "Verb.Dauer",    "Einheiten",         "Telefonkosten",
                               "Onlinezeit",    "Onlinekosten",      "Gesamtkosten"};
const std::vector<int> kBreiten{45, 120, 120, 70, 65, 85, 65, 85, 85};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TfrmLogbuch::TfrmLogbuch(Messzustand& z, Dateispeicher& speicher, std::function<void(const QString&)> hilfe,
                         QWidget* parent)
    : QDialog(parent), z_(z), speicher_(speicher), hilfe_(std::move(hilfe)) {
    setObjectName("frmLogbuch");
    setWindowTitle("Übersicht der monatl. Gesamtwerte...");
    QFont schrift("Arial");
    schrift.setPixelSize(12);
    setFont(schrift);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    Label1 = new QLabel("Übersicht über alle gespeicherten Verbindungen:", this);
    Label1->setObjectName("Label1");
    QFont kopf("Arial");
    kopf.setPixelSize(24);
    kopf.setBold(true);
    kopf.setItalic(true);
    kopf.setUnderline(true);
    Label1->setFont(kopf);
    QPalette lila = Label1->palette();
    lila.setColor(QPalette::WindowText, kLogbuchLila);
    Label1->setPalette(lila);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(13, 10, 604, 22);

    TabelleLogbuch = new LogbuchTabelle(9, this);
    TabelleLogbuch->setGeometry(10, 47, 607, 259);

    BitBtnOK = KnopfBauen(this, "BitBtnOK", "&Zurück", Glyphe::Ok, 12, 56, 401, 120, 33);
    BitBtnOK->setDefault(true);
    BitBtnHilfe = KnopfBauen(this, "BitBtnHilfe", "&Hilfe", Glyphe::Hilfe, 12, 455, 401, 120, 33);
    BitBtnLoeschen = KnopfBauen(this, "BitBtnLoeschen", "&Löschen", Glyphe::Loeschen, 12, 323, 401, 120, 33);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    QFont memo("Arial");
    memo.setPixelSize(15);
    Memo1->setFont(memo);
    QPalette mp = Memo1->palette();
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

    BitBtnDrucken = KnopfBauen(this, "BitBtnDrucken", "&Drucken", Glyphe::Drucken, 12, 189, 401, 120, 33);

    AuswertungAufbauen();

    setTabOrder(TabelleLogbuch, BitBtnOK);
    setTabOrder(BitBtnOK, BitBtnHilfe);
    setTabOrder(BitBtnHilfe, BitBtnLoeschen);
    setTabOrder(BitBtnLoeschen, BitBtnDrucken);
    setTabOrder(BitBtnDrucken, BitBtnExportieren);
    setTabOrder(BitBtnExportieren, BitBtnArchiv);
    setTabOrder(BitBtnArchiv, BitBtnDiagramm);

    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnHilfe, &QPushButton::clicked, this, &TfrmLogbuch::BitBtnHilfeClick);
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TfrmLogbuch::BitBtnLoeschenClick);
    connect(BitBtnDrucken, &QPushButton::clicked, this, &TfrmLogbuch::BitBtnDruckenClick);

    // FormCreate: the designed size.
    LogbuchRahmenEinrichten(this);
    FormResize();
}

void TfrmLogbuch::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    RahmenGroesseHalten(this);
    FormResize();
}

void TfrmLogbuch::reject() { accept(); }

void TfrmLogbuch::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        if (!isMaximized()) Zentrieren(this);
        FormShow();
    }
}

void TfrmLogbuch::FormResize() {
    const int w = width(), h = height();
    Label1->setGeometry(10, 10, w - 20, 25);
    TabelleLogbuch->setGeometry(10, 50, w - 20, h - 210);
    Memo1->setGeometry(10, h - 140, w - 20, 70);
    MerktextEinpassen(Memo1, 15);
    int links = (w - (4 * BitBtnOK->width() + 30)) / 2;
    QPushButton* const reihe[4] = {BitBtnOK, BitBtnDrucken, BitBtnLoeschen, BitBtnHilfe};
    for (QPushButton* k : reihe) {
        k->move(links, h - 50);
        links += k->width() + 10;
    }
    AuswertungLegen(w, h);
}

void TfrmLogbuch::FormShow() { TabelleFuellen(); }

void TfrmLogbuch::TabelleFuellen() {
    Sanduhr sanduhr;
    LogbuchTabelle& t = *TabelleLogbuch;
    // A hand-edited negative count is no logbook at all.
    const int n = z_.LogbuchIndex > 0 ? z_.LogbuchIndex : 0;
    t.ZeilenSetzen(n + 3);
    // The cells are shown together once all are filled.
    {
    const TextgitterModell::Stapel stapel(t.Modell());
    for (int c = 0; c < 9; ++c) t.ZelleSetzen(c, 0, kTitel[c]);
    const std::vector<std::string> zeilen = speicher_.LogbuchEintraegeLesen(n);
    for (int i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        const AllgemeineZeile zeile = AllgemeineZeileLesen(k < zeilen.size() ? zeilen[k] : std::string());
        t.ZelleSetzen(0, i, Q(ZahlText(i, 4)));
        t.ZelleSetzen(1, i, Q(zeile.Start));
        t.ZelleSetzen(2, i, Q(zeile.Ende));
        t.ZelleSetzen(3, i, Q(zeile.Dauer));
        t.ZelleSetzen(4, i, Q(zeile.Einheiten));
        t.ZelleSetzen(5, i, Q(zeile.Telefonkosten) + " DM");
        t.ZelleSetzen(6, i, Q(zeile.Onlinezeit));
        t.ZelleSetzen(7, i, Q(zeile.Onlinekosten) + " DM");
        t.ZelleSetzen(8, i, Q(zeile.Gesamtkosten) + " DM");
    }
    for (int c = 0; c < 9; ++c) t.ZelleSetzen(c, n + 1, QString());

    const int s = n + 2;
    const TZaehler& g = z_.Gesamt;
    t.ZelleSetzen(0, s, "ALLE");
    t.ZelleSetzen(1, s, t.Zelle(1, 1));
    t.ZelleSetzen(2, s, n > 0 ? t.Zelle(2, n) : QString());
    t.ZelleSetzen(3, s, Q(ZeitText(g.Zeit)));
    t.ZelleSetzen(4, s, Q(ZahlText(g.Einheiten, 6)));
    t.ZelleSetzen(5, s, Q(PfennigText(g.Telefonkosten)) + " DM");
    t.ZelleSetzen(6, s, Q(ZeitText(g.Onlinezeit)));
    t.ZelleSetzen(7, s, Q(PfennigText(g.Onlinekosten)) + " DM");
    t.ZelleSetzen(8, s, Q(PfennigText(g.Gesamtkosten)) + " DM");
    }
    // The designed widths, scaled so that nothing is cut; this also undoes a dragged width.
    t.SpaltenEinpassen(kBreiten);
    PrognoseZeigen();
}

void TfrmLogbuch::BitBtnLoeschenClick() {
    if (!fragen.warnung(this, "Warnung",
                        "Sind sie sicher, daß Sie alle Einträge im Logbuch löschen wollen ? "
                        "Die Gesamtwerte werden dabei ebenfalls zurückgesetzt."))
        return;
    try {
        speicher_.LogbuchLoeschen();
    } catch (const SchreibFehler& e) {
        fragen.schreibfehler(this, QString::fromStdString(e.what()));
        return;
    }
    TabelleFuellen();
}

void TfrmLogbuch::BitBtnDruckenClick() {
    ::TabelleDrucken(this, "Übersicht der monatl. Verbindungen", *TabelleLogbuch, z_.trenner, speicher_.Zeitgeber(), druck);
}

void TfrmLogbuch::BitBtnHilfeClick() {
    if (hilfe_) hilfe_("Topic_20000");
}
