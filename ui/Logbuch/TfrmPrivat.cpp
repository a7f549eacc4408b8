// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/TfrmPrivat.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/Formate.h"
#include "core/CsvExport.h"
#include "ui/Logbuch/LogbuchAuswertung.h"
#include "ui/Logbuch/LogbuchFenster.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "core/Logbuchzeilen.h"

namespace {

const char* const kTitel[10] = {"Eintrag",    "Startdatum- /Zeit", "Stopdatum- /Zeit", "Verb.Dauer",
                                "Einheiten",  "Telefonkosten",     "Onlinezeit",       "Onlinekosten",
                                "Gesamtkosten", "Bemerkungen"};
const std::vector<int> kBreiten{45, 120, 120, 70, 65, 85, 65, 85, 85, 100};
const int kBemerkung = 9;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Letters A-Z match regardless of case; every other character must be the same.
bool GleichOhneGrossKlein(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
        if (x != y) return false;
    }
    return true;
}

bool IstPlatz(int n) { return IstPrivatLogbuch(n); }

}  // namespace

TfrmPrivat::TfrmPrivat(Messzustand& z, Dateispeicher& speicher, Messwerk& messwerk,
                       std::function<void()> labelLogbuchAktualisieren,
                       std::function<void(const QString&)> hilfe, QWidget* parent)
    : QDialog(parent),
      z_(z),
      speicher_(speicher),
      messwerk_(messwerk),
      labelLogbuchAktualisieren_(std::move(labelLogbuchAktualisieren)),
      hilfe_(std::move(hilfe)) {
    setObjectName("frmPrivat");
    setWindowTitle("private Logbücher...");
    QFont schrift("Arial");
    schrift.setPixelSize(12);
    setFont(schrift);

    // Created in tab order.
    LabelLogbuch = new QLabel("LabelLogbuch", this);
    LabelLogbuch->setObjectName("LabelLogbuch");
    QFont titel("Arial");
    titel.setPixelSize(20);
    titel.setBold(true);
    LabelLogbuch->setFont(titel);
    QPalette lila = LabelLogbuch->palette();
    lila.setColor(QPalette::WindowText, kLogbuchLila);
    LabelLogbuch->setPalette(lila);
    LabelLogbuch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelLogbuch->setGeometry(14, 143, 605, 24);

    TabelleLogbuch = new LogbuchTabelle(10, this);
    TabelleLogbuch->setGeometry(13, 173, 607, 215);
    TabelleLogbuch->BearbeitbareSpalteSetzen(kBemerkung);
    TabelleLogbuch->ZelleWaehlbar = [this](int spalte, int zeile) { return TabelleLogbuchSelectCell(spalte, zeile); };

    BitBtnOK = KnopfBauen(this, "BitBtnOK", "&Zurück", Glyphe::Ok, 12, 56, 401, 120, 33);
    BitBtnOK->setDefault(true);
    BitBtnHilfe = KnopfBauen(this, "BitBtnHilfe", "&Hilfe", Glyphe::Hilfe, 12, 456, 401, 120, 33);
    BitBtnLeeren = KnopfBauen(this, "BitBtnLeeren", "&Leeren", Glyphe::Leeren, 12, 323, 401, 120, 33);
    BitBtnDrucken = KnopfBauen(this, "BitBtnDrucken", "&Drucken", Glyphe::Drucken, 12, 189, 401, 120, 33);

    GroupBox1 = new QGroupBox(" verfügbare Logbücher: ", this);
    GroupBox1->setObjectName("GroupBox1");
    QFont gruppe("Arial");
    gruppe.setPixelSize(17);
    GroupBox1->setFont(gruppe);
    QPalette gp = GroupBox1->palette();
    gp.setColor(QPalette::WindowText, kLogbuchLila);
    gp.setColor(QPalette::Text, kLogbuchLila);
    GroupBox1->setPalette(gp);
    GroupBox1->setGeometry(10, 9, 608, 121);

    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName("ListBox1");
    QFont liste("System");
    liste.setPixelSize(13);
    liste.setBold(true);
    ListBox1->setFont(liste);
    QPalette lp = ListBox1->palette();
    lp.setColor(QPalette::Text, Qt::black);
    lp.setColor(QPalette::WindowText, Qt::black);
    ListBox1->setPalette(lp);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setGeometry(16, 25, 271, 82);

    BitBtnNeu = KnopfBauen(GroupBox1, "BitBtnNeu", "Logbuch &anlegen", Glyphe::Neu, 13, 304, 24, 200, 25);
    BitBtnAendern =
        KnopfBauen(GroupBox1, "BitBtnAendern", "Logbuchname &ändern", Glyphe::Aendern, 13, 304, 53, 200, 25);
    BitBtnLoeschen =
        KnopfBauen(GroupBox1, "BitBtnLoeschen", "Logbuch &löschen", Glyphe::Loeschen, 13, 304, 83, 200, 25);

    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName("Image1");
    Image1->setPixmap(LogbuchBild());
    Image1->setGeometry(543, 50, 32, 32);
    BitBtnExportieren = AuswertungsKnopf(GroupBox1, "BitBtnExportieren", "Exportieren...");
    BitBtnExportieren->setGeometry(514, 83, 88, 25);
    connect(BitBtnExportieren, &QPushButton::clicked, this, &TfrmPrivat::BitBtnExportierenClick);

    setTabOrder(TabelleLogbuch, BitBtnOK);
    setTabOrder(BitBtnOK, BitBtnHilfe);
    setTabOrder(BitBtnHilfe, BitBtnLeeren);
    setTabOrder(BitBtnLeeren, BitBtnDrucken);
    setTabOrder(BitBtnDrucken, ListBox1);
    setTabOrder(ListBox1, BitBtnNeu);
    setTabOrder(BitBtnNeu, BitBtnAendern);
    setTabOrder(BitBtnAendern, BitBtnLoeschen);

    // A click on the item already chosen chooses it again (the notes are saved and the table
    // refilled); a press that moves the choice and its release make one choice.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TfrmPrivat::ListBox1ClickPlanen);
    connect(ListBox1, &QListWidget::itemClicked, this, &TfrmPrivat::ListBox1ClickPlanen);
    connect(BitBtnNeu, &QPushButton::clicked, this, &TfrmPrivat::BitBtnNeuClick);
    connect(BitBtnAendern, &QPushButton::clicked, this, &TfrmPrivat::BitBtnAendernClick);
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TfrmPrivat::BitBtnLoeschenClick);
    connect(BitBtnLeeren, &QPushButton::clicked, this, &TfrmPrivat::BitBtnLeerenClick);
    connect(BitBtnDrucken, &QPushButton::clicked, this, &TfrmPrivat::BitBtnDruckenClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmPrivat::BitBtnOKClick);
    connect(BitBtnHilfe, &QPushButton::clicked, this, &TfrmPrivat::BitBtnHilfeClick);

    // FormCreate: the designed size.
    LogbuchRahmenEinrichten(this);
    FormResize();
}

void TfrmPrivat::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    RahmenGroesseHalten(this);
    FormResize();
}

void TfrmPrivat::reject() {
    if (isVisible()) BitBtnOKClick();
}

void TfrmPrivat::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        if (!isMaximized()) Zentrieren(this);
        FormShow();
    }
}

void TfrmPrivat::FormResize() {
    const int w = width(), h = height();
    GroupBox1->setGeometry(10, 10, w - 20, 122);
    LabelLogbuch->setGeometry(10, 145, w - 20, 25);
    TabelleLogbuch->setGeometry(10, 175, w - 20, h - 240);
    int links = (w - (4 * BitBtnOK->width() + 30)) / 2;
    QPushButton* const reihe[4] = {BitBtnOK, BitBtnDrucken, BitBtnLeeren, BitBtnHilfe};
    for (QPushButton* k : reihe) {
        k->move(links, h - 50);
        links += k->width() + 10;
    }
}

void TfrmPrivat::FormShow() { LogbuchAnzeigen(); }

QString TfrmPrivat::AktiverName() const {
    return IstPlatz(z_.PrivatIndex) ? Q(z_.PrivatBeschreibung[static_cast<size_t>(z_.PrivatIndex)]) : QString();
}

void TfrmPrivat::LogbuchAnzeigen() {
    {
        const QSignalBlocker still(ListBox1);
        ListBox1->clear();
        for (size_t n = 1; n <= kPrivatLogbuecher; ++n)
            if (z_.PrivatBeschreibung[n] != kFreierPlatz) {
                auto* eintrag = new QListWidgetItem(Q(z_.PrivatBeschreibung[n]), ListBox1);
                eintrag->setSizeHint(QSize(0, 16));
            }
        int auswahl = -1;
        if (IstPlatz(z_.PrivatIndex)) {
            const QString name = AktiverName();
            for (int i = 0; i < ListBox1->count(); ++i)
                if (GleichOhneGrossKlein(ListBox1->item(i)->text(), name)) {
                    auswahl = i;
                    break;
                }
        }
        ListBox1->setCurrentRow(auswahl);
        if (auswahl < 0) ListBox1->clearSelection();
    }

    LabelLogbuch->setText("gespeicherte Verbindungen im Logbuch \"" + AktiverName() + "\"...");

    LogbuchTabelle& t = *TabelleLogbuch;
    const int n = IstPlatz(z_.PrivatIndex) ? std::max<int>(0, z_.PrivatEintraege[static_cast<size_t>(z_.PrivatIndex)]) : 0;
    t.ZeilenSetzen(n + 3);
    {
    // The cells are shown together once all are filled.
    const TextgitterModell::Stapel stapel(t.Modell());
    for (int c = 0; c < 10; ++c) t.ZelleSetzen(c, 0, kTitel[c]);
    // 32-bit sums; wider arithmetic keeps an overflow from being undefined.
    int64_t zeit = 0, einheiten = 0, telefon = 0, online = 0, onlinekosten = 0, gesamt = 0;
    const std::vector<std::string> zeilen = n > 0 ? speicher_.PrivatEintraegeLesen(z_.PrivatIndex, n)
                                                  : std::vector<std::string>();
    for (int i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        const PrivateZeile zeile = PrivateZeileLesen(k < zeilen.size() ? zeilen[k] : std::string());
        t.ZelleSetzen(0, i, Q(ZahlText(i, 4)));
        t.ZelleSetzen(1, i, Q(zeile.Start));
        t.ZelleSetzen(2, i, Q(zeile.Ende));
        t.ZelleSetzen(3, i, Q(ZeitText(zeile.Zeit)));
        t.ZelleSetzen(4, i, Q(ZahlText(zeile.Einheiten, 6)));
        t.ZelleSetzen(5, i, Q(PfennigText(zeile.Telefonkosten)) + " DM");
        t.ZelleSetzen(6, i, Q(ZeitText(zeile.Onlinezeit)));
        t.ZelleSetzen(7, i, Q(PfennigText(zeile.Onlinekosten)) + " DM");
        t.ZelleSetzen(8, i, Q(PfennigText(zeile.Gesamtkosten)) + " DM");
        t.ZelleSetzen(9, i, Q(zeile.Bemerkung).left(50));
        zeit += zeile.Zeit;
        einheiten += zeile.Einheiten;
        telefon += zeile.Telefonkosten;
        online += zeile.Onlinezeit;
        onlinekosten += zeile.Onlinekosten;
        gesamt += zeile.Gesamtkosten;
    }
    for (int c = 0; c < 10; ++c) t.ZelleSetzen(c, n + 1, QString());

    const int s = n + 2;
    const auto z32 = [](int64_t v) { return static_cast<int32_t>(v); };
    t.ZelleSetzen(0, s, "ALLE");
    t.ZelleSetzen(1, s, t.Zelle(1, 1));
    t.ZelleSetzen(2, s, n > 0 ? t.Zelle(2, n) : QString());
    t.ZelleSetzen(3, s, Q(ZeitText(z32(zeit))));
    t.ZelleSetzen(4, s, Q(ZahlText(z32(einheiten), 6)));
    t.ZelleSetzen(5, s, Q(PfennigText(z32(telefon))) + " DM");
    t.ZelleSetzen(6, s, Q(ZeitText(z32(online))));
    t.ZelleSetzen(7, s, Q(PfennigText(z32(onlinekosten))) + " DM");
    t.ZelleSetzen(8, s, Q(PfennigText(z32(gesamt))) + " DM");
    t.ZelleSetzen(9, s, QString());
    }
    // The designed widths, scaled so that nothing is cut; the notes take what is left.
    t.SpaltenEinpassen(kBreiten, kBemerkung);

    t.AktuelleZelleSetzen(kBemerkung, 1);
    // The window opens at the dates; the cursor waits in the first note all the same.
    t.horizontalScrollBar()->setValue(0);
}

std::vector<std::string> TfrmPrivat::Bemerkungen() const {
    TabelleLogbuch->EditorUebernehmen();
    std::vector<std::string> b;
    const int n = TabelleLogbuch->Zeilen() - 3;
    for (int i = 1; i <= n; ++i) b.push_back(TabelleLogbuch->Zelle(kBemerkung, i).toStdString());
    return b;
}

void TfrmPrivat::ListBox1ClickPlanen() {
    if (wahlGeplant_) return;
    wahlGeplant_ = true;
    // Runs after the list has finished handling the click or key, since it rebuilds the list.
    QMetaObject::invokeMethod(
        this,
        [this] {
            wahlGeplant_ = false;
            ListBox1Click();
        },
        Qt::QueuedConnection);
}

void TfrmPrivat::ListBox1Click() {
    std::string fehler;
    {
        Sanduhr sanduhr;
        try {
            speicher_.PrivatBemerkungenSpeichern(Bemerkungen());
            int platz = 0;
            if (const QListWidgetItem* gewaehlt = ListBox1->currentItem()) {
                const std::string name = gewaehlt->text().toStdString();
                for (int n = 1; n <= kPrivatLogbuecher && platz == 0; ++n)
                    if (z_.PrivatBeschreibung[static_cast<size_t>(n)] == name) platz = n;
            }
            if (platz != 0 && platz != z_.PrivatIndex) messwerk_.PrivatLogbuchWechseln(static_cast<int16_t>(platz));
            LogbuchAnzeigen();
        } catch (const std::exception& e) {
            fehler = e.what();
        }
    }
    if (!fehler.empty()) fragen.schreibfehler(this, Q(fehler));
}

// A step that fails leaves the active logbook as it was, so a running connection simply goes on
// in the entry it has.
bool TfrmPrivat::Ausfuehren(const std::function<void()>& schritt) {
    try {
        schritt();
        return true;
    } catch (const SchreibFehler& e) {
        fragen.schreibfehler(this, Q(e.what()));
    } catch (const std::invalid_argument& e) {
        fragen.hinweis(this, "Hinweis", Q(e.what()));
    } catch (const std::exception& e) {
        fragen.fehler(this, "Fehler", Q(e.what()));
    }
    return false;
}

void TfrmPrivat::BemerkungenSichern() { speicher_.PrivatBemerkungenSpeichern(Bemerkungen()); }

bool TfrmPrivat::NameErlaubt(const QString& name) {
    if (name != QString::fromLatin1(kFreierPlatz)) return true;
    fragen.hinweis(this, "Hinweis",
                   "Die Bezeichnung \"???\" kennzeichnet einen freien Platz und kann nicht "
                   "vergeben werden. Bitte wählen Sie eine andere Bezeichnung.");
    return false;
}

void TfrmPrivat::BitBtnNeuClick() {
    bool frei = false;
    for (size_t n = 1; n <= kPrivatLogbuecher; ++n) frei = frei || z_.PrivatBeschreibung[n] == kFreierPlatz;
    if (z_.PrivatAnzahl >= kPrivatLogbuecher || !frei) {
        fragen.fehler(this, "Fehler", "Sie können nur max. 5 private Logbücher erstellen!");
        return;
    }
    const auto name = fragen.eingabe(this, "neues Logbuch anlegen...", "Bezeichnung eingeben",
                                     "Logbuch " + QString::number(z_.PrivatAnzahl + 1));
    if (!name || !NameErlaubt(*name)) return;
    // A running connection goes on in a new entry of the new logbook.
    if (!Ausfuehren([&] {
            BemerkungenSichern();
            messwerk_.PrivatEintragSchliessen();
            speicher_.PrivatLogbuchAnlegen(name->left(255).toStdString());
            messwerk_.PrivatEintragOeffnen();
        }))
        return;
    LogbuchAnzeigen();
}

void TfrmPrivat::BitBtnAendernClick() {
    if (!IstPlatz(z_.PrivatIndex)) return;
    const auto name = fragen.eingabe(this, "Logbuchbezeichnung ändern...", "Bezeichnung eingeben", AktiverName());
    if (!name || !NameErlaubt(*name)) return;
    if (!Ausfuehren([&] {
            BemerkungenSichern();
            speicher_.PrivatLogbuchUmbenennen(name->left(255).toStdString());
        }))
        return;
    LogbuchAnzeigen();
}

void TfrmPrivat::BitBtnLoeschenClick() {
    if (!IstPlatz(z_.PrivatIndex)) return;
    if (!fragen.warnung(this, "Warnung",
                        "Sind sie sicher, daß Sie das Logbuch \"" + AktiverName() + "\" löschen wollen ? "))
        return;
    // The logbook that becomes active must not have its last entry overwritten by the
    // running connection: the rest of the connection goes into a new entry there.
    if (!Ausfuehren([&] {
            BemerkungenSichern();
            messwerk_.PrivatEintragSchliessen();
            speicher_.PrivatLogbuchLoeschen();
            messwerk_.PrivatEintragOeffnen();
        }))
        return;
    LogbuchAnzeigen();
}

void TfrmPrivat::BitBtnLeerenClick() {
    if (!IstPlatz(z_.PrivatIndex)) return;
    if (!fragen.warnung(this, "Warnung",
                        "Sind sie sicher, daß Sie alle Einträge im Logbuch \"" + AktiverName() +
                            "\" löschen wollen ? "))
        return;
    // The rest of a running connection becomes entry 0001 of the emptied logbook.
    if (!Ausfuehren([&] {
            BemerkungenSichern();
            messwerk_.PrivatEintragSchliessen();
            speicher_.PrivatLogbuchLeeren();
            messwerk_.PrivatEintragOeffnen();
        }))
        return;
    LogbuchAnzeigen();
}

bool TfrmPrivat::TabelleLogbuchSelectCell(int spalte, int) const { return spalte == kBemerkung; }

// The export holds the notes as typed: they are saved first, as a choice in the list does.
void TfrmPrivat::BitBtnExportierenClick() {
    if (!IstPlatz(z_.PrivatIndex)) return;
    if (!Ausfuehren([&] { BemerkungenSichern(); })) return;
    const int n = std::max<int>(z_.PrivatEintraege[static_cast<size_t>(z_.PrivatIndex)], 0);
    CsvExportieren(this, PrivatesLogbuchCsv(speicher_.PrivatEintraegeLesen(z_.PrivatIndex, n)),
                   DateinameAus(AktiverName()) + ".csv", auswertung, fragen);
}

void TfrmPrivat::BitBtnDruckenClick() {
    ::TabelleDrucken(this, "Übersicht aller Verbindungen im Logbuch \"" + AktiverName() + "\"", *TabelleLogbuch,
                     z_.trenner, speicher_.Zeitgeber(), druck);
}

void TfrmPrivat::BitBtnOKClick() {
    std::string fehler;
    {
        Sanduhr sanduhr;
        try {
            speicher_.PrivatBemerkungenSpeichern(Bemerkungen());
            if (labelLogbuchAktualisieren_) labelLogbuchAktualisieren_();
        } catch (const SchreibFehler& e) {
            fehler = e.what();
        }
    }
    if (!fehler.empty()) {
        // The window stays open, so the notes typed are not lost.
        fragen.schreibfehler(this, Q(fehler));
        return;
    }
    accept();
}

void TfrmPrivat::BitBtnHilfeClick() {
    if (hilfe_) hilfe_("Topic_30000");
}
