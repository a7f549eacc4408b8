// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/TfrmPrivat.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/Formate.h"
#include "core/CsvExport.h"
#include "ui/Logbuch/LogbuchAuswertung.h"
#include "ui/Logbuch/LogbuchFenster.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "core/Logbuchzeilen.h"

namespace {

// Runs the window of the private logbooks. z_ holds their names, entry counts and the active
// place, and LogbuchAnzeigen rebuilds list, caption and table from it. Typed notes live only in
// the table until BemerkungenSichern hands them to the store, so the actions that change or switch
// a logbook save them first, then act, then redraw. Steps that can fail run inside Ausfuehren or
// MitSanduhr, which turn exceptions into message boxes and tell the caller whether to go on.
const int kBemerkung = LogbuchTabelle::kBemerkungen;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Letters A-Z match regardless of case; every other character must be the same.
bool GleichOhneGrossKlein(const QString& a, const QString& b) {
    // Equal lengths are also what makes reading b[i] in the loop valid.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        // "Privat" thus equals "PRIVAT", but "ä" and "Ä" remain different.
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
        if (x != y) return false;
    }
    return true;
}

bool IstPlatz(int n) { return IstPrivatLogbuch(n); }

// Takes over just the six counters, the part that can be summed and formatted by ZaehlerWerte.
// Start, end and note are handled separately in TabelleFuellen.
TZaehler ZaehlerAus(const PrivateZeile& zeile) {
    TZaehler z;
    z.Zeit = zeile.Zeit;
    z.Einheiten = zeile.Einheiten;
    z.Telefonkosten = zeile.Telefonkosten;
    z.Onlinezeit = zeile.Onlinezeit;
    z.Onlinekosten = zeile.Onlinekosten;
    z.Gesamtkosten = zeile.Gesamtkosten;
    return z;
}

// Signed 32-bit sums, which wrap round on overflow instead of being undefined.
void Addieren(TZaehler& summe, const TZaehler& dazu) {
    // The sum is formed unsigned, where overflow is defined: 2147483647 plus 1 becomes
    // -2147483648.
    const auto plus = [](int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    };
    summe.Zeit = plus(summe.Zeit, dazu.Zeit);
    summe.Einheiten = plus(summe.Einheiten, dazu.Einheiten);
    summe.Telefonkosten = plus(summe.Telefonkosten, dazu.Telefonkosten);
    summe.Onlinezeit = plus(summe.Onlinezeit, dazu.Onlinezeit);
    summe.Onlinekosten = plus(summe.Onlinekosten, dazu.Onlinekosten);
    summe.Gesamtkosten = plus(summe.Gesamtkosten, dazu.Gesamtkosten);
}

}  // namespace

TfrmPrivat::TfrmPrivat(Messzustand& z, Dateispeicher& speicher, Messwerk& messwerk,
                       std::function<void()> labelLogbuchAktualisieren,
                       std::function<void(const QString&)> hilfe, QWidget* parent)
    : LogbuchDialog(z, speicher, std::move(hilfe), "frmPrivat", "private Logbücher...", parent),
      messwerk_(messwerk),
      labelLogbuchAktualisieren_(std::move(labelLogbuchAktualisieren)) {
    KopfUndTabelleBauen();
    BitBtnLeeren = UntereKnoepfeBauen("BitBtnLeeren", "&Leeren", Glyphe::Leeren, 456);
    // The group box and the list have to exist before KatalogKnoepfeBauen, which uses them as
    // parent and as start of the tab order. Verbinden in turn needs all the buttons.
    KatalogBauen();
    KatalogKnoepfeBauen();
    Verbinden();
    FormCreate();
}

void TfrmPrivat::KopfUndTabelleBauen() {
    LabelLogbuch = UeberschriftBauen("LabelLogbuch", "LabelLogbuch", Schrift("Arial", 20, true), {14, 143, 605, 24});
    TabelleBauen(10, {13, 173, 607, 215});
    TabelleLogbuch->BearbeitbareSpalteSetzen(kBemerkung);
    // Asks this window whether the cursor may enter a cell; TabelleLogbuchSelectCell admits the
    // notes column alone.
    TabelleLogbuch->ZelleWaehlbar = [this](int spalte, int zeile) { return TabelleLogbuchSelectCell(spalte, zeile); };
}

void TfrmPrivat::KatalogBauen() {
    GroupBox1 = new QGroupBox(" verfügbare Logbücher: ", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setFont(Schrift("Arial", 17));
    QPalette gp = GroupBox1->palette();
    gp.setColor(QPalette::WindowText, kLogbuchLila);
    gp.setColor(QPalette::Text, kLogbuchLila);
    GroupBox1->setPalette(gp);
    GroupBox1->setGeometry(10, 9, 608, 121);

    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFont(Schrift("System", 13, true));
    QPalette lp = ListBox1->palette();
    lp.setColor(QPalette::Text, Qt::black);
    lp.setColor(QPalette::WindowText, Qt::black);
    ListBox1->setPalette(lp);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setGeometry(16, 25, 271, 82);
    // First link of a tab chain that KatalogKnoepfeBauen continues from the list to the three
    // catalogue buttons.
    setTabOrder(BitBtnDrucken, ListBox1);
}

void TfrmPrivat::KatalogKnoepfeBauen() {
    BitBtnNeu = KnopfBauen(GroupBox1, "BitBtnNeu", "Logbuch &anlegen", Glyphe::Neu, 13, 304, 24, 200, 25);
    BitBtnAendern =
        KnopfBauen(GroupBox1, "BitBtnAendern", "Logbuchname &ändern", Glyphe::Aendern, 13, 304, 53, 200, 25);
    BitBtnLoeschen =
        KnopfBauen(GroupBox1, "BitBtnLoeschen", "Logbuch &löschen", Glyphe::Loeschen, 13, 304, 83, 200, 25);
    setTabOrder(ListBox1, BitBtnNeu);
    setTabOrder(BitBtnNeu, BitBtnAendern);
    setTabOrder(BitBtnAendern, BitBtnLoeschen);

    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName("Image1");
    Image1->setPixmap(LogbuchBild());
    Image1->setGeometry(543, 50, 32, 32);
    BitBtnExportieren = AuswertungsKnopf(GroupBox1, "BitBtnExportieren", "Exportieren...");
    BitBtnExportieren->setGeometry(514, 83, 88, 25);
}

void TfrmPrivat::Verbinden() {
    // A click on the item already chosen chooses it again (the notes are saved and the table
    // refilled); a press that moves the choice and its release make one choice.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TfrmPrivat::ListBox1ClickPlanen);
    // The row signal above also covers moves by keyboard, but stays silent when the current item
    // is clicked again; this one covers that case.
    connect(ListBox1, &QListWidget::itemClicked, this, &TfrmPrivat::ListBox1ClickPlanen);
    connect(BitBtnNeu, &QPushButton::clicked, this, &TfrmPrivat::BitBtnNeuClick);
    connect(BitBtnAendern, &QPushButton::clicked, this, &TfrmPrivat::BitBtnAendernClick);
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TfrmPrivat::BitBtnLoeschenClick);
    connect(BitBtnLeeren, &QPushButton::clicked, this, &TfrmPrivat::BitBtnLeerenClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmPrivat::BitBtnOKClick);
    connect(BitBtnExportieren, &QPushButton::clicked, this, &TfrmPrivat::BitBtnExportierenClick);
}

// Leaves by the same path as BitBtnOK, so notes are saved and a failed write keeps the window
// open. A window that is no longer visible is not saved a second time.
void TfrmPrivat::reject() {
    if (isVisible()) BitBtnOKClick();
}

void TfrmPrivat::FormResize() {
    const int w = width(), h = height();
    GroupBox1->setGeometry(10, 10, w - 20, 122);
    LabelLogbuch->setGeometry(10, 145, w - 20, 25);
    // The table ends 65 pixels above the lower edge, which leaves room for the lower buttons: with
    // h = 480 it covers 175 to 415.
    TabelleLogbuch->setGeometry(10, 175, w - 20, h - 240);
    UntereKnoepfeLegen(w, h);
}

void TfrmPrivat::FormShow() { LogbuchAnzeigen(); }

// The index is checked before it is used on the array; without an active logbook the name is
// empty.
QString TfrmPrivat::AktiverName() const {
    return IstPlatz(z_.PrivatIndex) ? Q(z_.PrivatBeschreibung[static_cast<size_t>(z_.PrivatIndex)]) : QString();
}

// Redraws from z_ and the store without saving anything. After an edit the caller must have run
// BemerkungenSichern, because the fill overwrites the notes column.
void TfrmPrivat::LogbuchAnzeigen() {
    ListeFuellen();
    LabelLogbuch->setText("gespeicherte Verbindungen im Logbuch \"" + AktiverName() + "\"...");
    TabelleFuellen();
    TabelleLogbuch->AktuelleZelleSetzen(kBemerkung, 1);
    // The window opens at the dates; the cursor waits in the first note all the same.
    TabelleLogbuch->horizontalScrollBar()->setValue(0);
}

void TfrmPrivat::ListeFuellen() {
    // Clearing the list and setting the row would otherwise emit currentRowChanged, which plans
    // ListBox1Click, which fills the list again, and so on without end.
    const QSignalBlocker still(ListBox1);
    ListBox1->clear();
    // Places count from 1 and free ones are skipped, so a list row is not a place number: with
    // places 1 and 3 taken, place 3 stands in row 1. Rows and places are therefore matched by
    // name.
    for (size_t n = 1; n <= kPrivatLogbuecher; ++n)
        if (z_.PrivatBeschreibung[n] != kFreierPlatz) {
            // Constructed with the list as parent, the item adds itself and belongs to the list;
            // clear() deletes it.
            auto* eintrag = new QListWidgetItem(Q(z_.PrivatBeschreibung[n]), ListBox1);
            eintrag->setSizeHint(QSize(0, 16));
        }
    // -1 means that no row is chosen. It also serves as the loop condition, so the search stops at
    // the first match.
    int auswahl = -1;
    if (IstPlatz(z_.PrivatIndex)) {
        const QString name = AktiverName();
        for (int i = 0; i < ListBox1->count() && auswahl < 0; ++i)
            if (GleichOhneGrossKlein(ListBox1->item(i)->text(), name)) auswahl = i;
    }
    ListBox1->setCurrentRow(auswahl);
    if (auswahl < 0) ListBox1->clearSelection();
}

void TfrmPrivat::TabelleFuellen() {
    // Without an active logbook, or with a negative stored count, the table is filled with no
    // entries and the store is not read at all.
    const int n = IstPlatz(z_.PrivatIndex) ? std::max<int>(0, z_.PrivatEintraege[static_cast<size_t>(z_.PrivatIndex)]) : 0;
    const std::vector<std::string> zeilen = n > 0 ? speicher_.PrivatEintraegeLesen(z_.PrivatIndex, n)
                                                  : std::vector<std::string>();
    // The totals row is the sum of the listed entries.
    TZaehler summe;
    LogbuchTabelle& t = *TabelleLogbuch;
    // Besides returning the values of a row, this adds them to the sum and sets the note. The
    // total is right only if Fuellen calls it once per entry, and before it asks for the totals.
    const auto eintrag = [&](int i) {
        // Entry 1 is zeilen[0]; an entry without a stored line is parsed from an empty string.
        const size_t k = static_cast<size_t>(i - 1);
        const PrivateZeile zeile = PrivateZeileLesen(k < zeilen.size() ? zeilen[k] : std::string());
        const TZaehler zaehler = ZaehlerAus(zeile);
        Addieren(summe, zaehler);
        // The note is written straight into its cell, with 50 characters at most; the returned
        // values serve the other columns.
        t.ZelleSetzen(kBemerkung, i, Q(zeile.Bemerkung).left(50));
        LogbuchWerte w = ZaehlerWerte(zaehler);
        w.Eintrag = ZahlText(i, 4);
        w.Start = zeile.Start;
        w.Ende = zeile.Ende;
        return w;
    };
    // The sum is captured by reference and read only when the totals are asked for: entries of 3
    // and 4 units give 7.
    t.Fuellen(n, eintrag, [&] { return ZaehlerWerte(summe); });
}

std::vector<std::string> TfrmPrivat::Bemerkungen() const {
    // A note still being typed must reach its cell before the cells are read, or it would be
    // missing from the result.
    TabelleLogbuch->EditorUebernehmen();
    std::vector<std::string> b;
    // Three of the table's rows are not entries. Ten rows give the notes of rows 1 to 7, with row
    // 1 at b[0]; with three rows or fewer the result is empty.
    const int n = TabelleLogbuch->Zeilen() - 3;
    for (int i = 1; i <= n; ++i) b.push_back(TabelleLogbuch->Zelle(kBemerkung, i).toStdString());
    return b;
}

void TfrmPrivat::ListBox1ClickPlanen() {
    // One click can raise both signals connected in Verbinden. Those that arrive while a choice is
    // waiting are dropped.
    if (wahlGeplant_) return;
    wahlGeplant_ = true;
    // Runs after the list has finished handling the click or key, since it rebuilds the list.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the work starts, so that a choice made while ListBox1Click is still
            // busy, for instance with its error box open, can be planned again.
            wahlGeplant_ = false;
            ListBox1Click();
        },
        Qt::QueuedConnection);
}

bool TfrmPrivat::MitSanduhr(const std::function<void()>& schritt) {
    std::string fehler;
    {
        // The inner block ends the hourglass before the error box opens. That is why the error is
        // kept as text and shown only afterwards.
        Sanduhr sanduhr;
        try {
            schritt();
        } catch (const std::exception& e) {
            fehler = e.what();
        }
    }
    if (fehler.empty()) return true;
    fragen.schreibfehler(this, Q(fehler));
    return false;
}

void TfrmPrivat::ListBox1Click() {
    MitSanduhr([this] {
        // Must come first, while the table and z_.PrivatIndex still belong to the same logbook. If
        // saving fails, the exception skips both the switch and the redraw, and the typed notes
        // stay in the table.
        BemerkungenSichern();
        // 0 stands for "not found", as places start at 1. The chosen text is looked up among the
        // names, and the first equal one wins.
        int platz = 0;
        if (const QListWidgetItem* gewaehlt = ListBox1->currentItem()) {
            const std::string name = gewaehlt->text().toStdString();
            for (int n = 1; n <= kPrivatLogbuecher && platz == 0; ++n)
                if (z_.PrivatBeschreibung[static_cast<size_t>(n)] == name) platz = n;
        }
        // Choosing the active logbook again does not touch the meter; it only saves the notes and
        // redraws.
        if (platz != 0 && platz != z_.PrivatIndex) messwerk_.PrivatLogbuchWechseln(static_cast<int16_t>(platz));
        LogbuchAnzeigen();
    });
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
        // Has to stay the last handler: std::invalid_argument is derived from std::exception and
        // would end up here instead of in the hint box.
        fragen.fehler(this, "Fehler", Q(e.what()));
    }
    return false;
}

// Passes on the notes of all entries in row order. Exceptions are not caught here, so calls belong
// inside Ausfuehren or MitSanduhr.
void TfrmPrivat::BemerkungenSichern() { speicher_.PrivatBemerkungenSpeichern(Bemerkungen()); }

bool TfrmPrivat::NameErlaubt(const QString& name) {
    // ListeFuellen and BitBtnNeuClick recognise a free place by this very text. A logbook named so
    // would vanish from the list and its place would count as free.
    if (name != QString::fromLatin1(kFreierPlatz)) return true;
    fragen.hinweis(this, "Hinweis",
                   "Die Bezeichnung \"???\" kennzeichnet einen freien Platz und kann nicht "
                   "vergeben werden. Bitte wählen Sie eine andere Bezeichnung.");
    return false;
}

// Frame for steps that change which logbook or entries are active. The order matters: notes are
// saved while the table still fits the active logbook, the entry is closed before the step, and
// the new one is opened afterwards in the logbook the step has left active.
void TfrmPrivat::MitNeuemEintragAusfuehren(const std::function<void()>& schritt) {
    if (!Ausfuehren([&] {
            BemerkungenSichern();
            messwerk_.PrivatEintragSchliessen();
            schritt();
            messwerk_.PrivatEintragOeffnen();
        }))
        return;
    // Reached only when all four calls succeeded. After a failure the table is not refilled, so
    // typed notes remain visible.
    LogbuchAnzeigen();
}

// The caller supplies the object of the question: "das Logbuch" with an active logbook "Büro" asks
// about das Logbuch "Büro".
bool TfrmPrivat::LoeschenBestaetigt(const QString& was) {
    return fragen.warnung(this, "Warnung",
                          "Sind sie sicher, daß Sie " + was + " \"" + AktiverName() + "\" löschen wollen ? ");
}

void TfrmPrivat::BitBtnNeuClick() {
    bool frei = false;
    for (size_t n = 1; n <= kPrivatLogbuecher; ++n) frei = frei || z_.PrivatBeschreibung[n] == kFreierPlatz;
    // The count and the names are separate values in z_; either of them alone is enough to refuse
    // a new logbook.
    if (z_.PrivatAnzahl >= kPrivatLogbuecher || !frei) {
        fragen.fehler(this, "Fehler", "Sie können nur max. 5 private Logbücher erstellen!");
        return;
    }
    // The suggestion is the count plus one: with two logbooks it reads "Logbuch 3".
    const auto name = fragen.eingabe(this, "neues Logbuch anlegen...", "Bezeichnung eingeben",
                                     "Logbuch " + QString::number(z_.PrivatAnzahl + 1));
    // Without a name from the input box nothing happens; the test also has to precede reading
    // *name.
    if (!name || !NameErlaubt(*name)) return;
    // A running connection goes on in a new entry of the new logbook.
    MitNeuemEintragAusfuehren([&] { speicher_.PrivatLogbuchAnlegen(name->left(255).toStdString()); });
}

void TfrmPrivat::BitBtnAendernClick() {
    if (!IstPlatz(z_.PrivatIndex)) return;
    const auto name = fragen.eingabe(this, "Logbuchbezeichnung ändern...", "Bezeichnung eingeben", AktiverName());
    if (!name || !NameErlaubt(*name)) return;
    // A new name does not change which entry is running, so the meter is left out. The notes are
    // still saved first, because LogbuchAnzeigen refills the table.
    if (!Ausfuehren([&] {
            BemerkungenSichern();
            speicher_.PrivatLogbuchUmbenennen(name->left(255).toStdString());
        }))
        return;
    LogbuchAnzeigen();
}

void TfrmPrivat::BitBtnLoeschenClick() {
    // The place is checked before the question, which quotes the active logbook's name.
    if (!IstPlatz(z_.PrivatIndex) || !LoeschenBestaetigt("das Logbuch")) return;
    // The logbook that becomes active must not have its last entry overwritten by the
    // running connection: the rest of the connection goes into a new entry there.
    MitNeuemEintragAusfuehren([&] { speicher_.PrivatLogbuchLoeschen(); });
}

void TfrmPrivat::BitBtnLeerenClick() {
    if (!IstPlatz(z_.PrivatIndex) || !LoeschenBestaetigt("alle Einträge im Logbuch")) return;
    // The rest of a running connection becomes entry 0001 of the emptied logbook.
    MitNeuemEintragAusfuehren([&] { speicher_.PrivatLogbuchLeeren(); });
}

// The row does not matter, so the column alone decides.
bool TfrmPrivat::TabelleLogbuchSelectCell(int spalte, int) const { return spalte == kBemerkung; }

// The export holds the notes as typed: they are saved first, as a choice in the list does.
void TfrmPrivat::BitBtnExportierenClick() {
    // The active place is used as an array index below, so nothing is exported without one.
    if (!IstPlatz(z_.PrivatIndex)) return;
    if (!Ausfuehren([&] { BemerkungenSichern(); })) return;
    // A negative stored count is treated as 0, as in TabelleFuellen.
    const int n = std::max<int>(z_.PrivatEintraege[static_cast<size_t>(z_.PrivatIndex)], 0);
    CsvExportieren(this, PrivatesLogbuchCsv(speicher_.PrivatEintraegeLesen(z_.PrivatIndex, n)),
                   DateinameAus(AktiverName()) + ".csv", auswertung, fragen);
}

void TfrmPrivat::BitBtnDruckenClick() {
    Drucken("Übersicht aller Verbindungen im Logbuch \"" + AktiverName() + "\"");
}

void TfrmPrivat::BitBtnOKClick() {
    // A refused write keeps the window open, so the notes typed are not lost.
    if (!MitSanduhr([this] {
            // The caller's label is updated only after the notes are written, and only if a
            // callback was given. An exception from either step is reported by MitSanduhr and
            // accept() is not reached.
            BemerkungenSichern();
            if (labelLogbuchAktualisieren_) labelLogbuchAktualisieren_();
        }))
        return;
    accept();
}

void TfrmPrivat::BitBtnHilfeClick() { Hilfe("Topic_30000"); }
