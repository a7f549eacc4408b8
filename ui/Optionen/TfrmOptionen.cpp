// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/TfrmOptionen.h"

#include "core/Formate.h"
#include "ui/Optionen/FeiertageDesJahres.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <cstdint>

#include "components/SchriftEinpassen.h"
#include "ui/Optionen/Anmeldestart.h"
#include "core/Autostart.h"
#include "ui/Optionen/Bedienelemente.h"
#include "ui/Meldungen/Meldungen.h"
#include "hooks/NetzwerkSonde.h"
#include "ui/Optionen/Seitenbausteine.h"
#include "ui/Optionen/Zahlenfelder.h"
#include "core/Standardtarife.h"

using Optionen::Faerben;
using Optionen::ZahlOderBisher;
using Optionen::kSchwarz;

namespace {

// Runs the options dialog on the settings in z_. The constructor builds the pages and then limits
// the number fields, which must exist by then. Every showing fills the controls from z_ through
// FormShow, and BitBtnOKClick writes them back, saves through speicher_ and lets the main window
// adapt. Until then the input lives only in the controls, so "Abbruch" carries none of it over. As
// z_ may change while the dialog is open, the text first shown is remembered for two fields to
// tell an edited one from one left alone.
constexpr int kBreite = 492, kHoehe = 323;
constexpr int kTextHoehe = 15;    // height of a line of the dialog's text
constexpr int kTextLaenge = 255;  // longest text a setting holds

// Arial at the size whose lines are kTextHoehe pixels high: the sizes the controls are laid
// out for fit that font.
QFont DialogSchrift() {
    QFont schrift(QStringLiteral("Arial"));
    int groesse = kTextHoehe;
    for (;;) {
        schrift.setPixelSize(groesse);
        // A font whose lines are 17 pixels high at size 15, 16 at 14 and 15 at 13 is returned at
        // size 13. At 6 the search ends even if the lines are still too high, so the loop cannot
        // run on.
        if (groesse <= 6 || QFontMetrics(schrift).height() <= kTextHoehe) return schrift;
        --groesse;
    }
}

// The low 16 bits, as a 16-bit setting keeps them.
int16_t Kurz(int64_t wert) { return static_cast<int16_t>(static_cast<uint16_t>(wert & 0xFFFF)); }

// The first kTextLaenge characters (whole code points), as UTF-8.
std::string Gekuerzt(const QString& text) {
    // A QString keeps characters beyond the basic plane as two units. Counting in UCS-4 makes each
    // of them one and never cuts a pair in half. The limit is in characters, not bytes: 255 times
    // "ä" passes whole and takes 510 bytes in UTF-8.
    const QList<uint> zeichen = text.toUcs4();
    if (zeichen.size() <= kTextLaenge) return text.toStdString();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(zeichen.constData()), kTextLaenge)
        .toStdString();
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A unit length with at least three digits after any sign: 5 -> "005", -5 -> "-005".
QString Tarifzelle(int16_t sekunden) { return Text(ZahlText(sekunden, 3)); }

// Shows the wait cursor for as long as the object lives, also when a block is left by an
// exception. Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy
// would restore twice, which is why copying is deleted.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace

// Keeps references to z and speicher, so both must outlive the dialog. With CustomizeWindowHint
// and only the title requested, the window gets no system menu or close button.
TfrmOptionen::TfrmOptionen(Messzustand& z, Dateispeicher& speicher,
                           std::function<void()> hauptfensterAnpassen,
                           std::function<void(const QString&)> hilfe, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      z_(z),
      speicher_(speicher),
      hauptfensterAnpassen_(std::move(hauptfensterAnpassen)),
      hilfe_(std::move(hilfe)) {
    setObjectName(QStringLiteral("frmOptionen"));
    setWindowTitle(QStringLiteral("Optionen einstellen..."));
    // Set before any child exists, since the children take over this font and the page builders
    // measure their texts in it.
    setFont(DialogSchrift());
    Faerben(this, kSchwarz);
    setFixedSize(kBreite, kHoehe);

    Register = new QTabWidget(this);
    Register->setObjectName(QStringLiteral("Register"));
    Register->setGeometry(0, 0, kBreite, kHoehe);
    Register->tabBar()->setUsesScrollButtons(false);
    Register->tabBar()->setExpanding(false);
    Register->tabBar()->setElideMode(Qt::ElideNone);
    // The order here is the order of the tabs, and showEvent opens the first one by index 0.
    const struct {
        const char* titel;
        void (TfrmOptionen::*bauen)(QWidget*);
    } seiten[] = {
        {"Grunddaten", &TfrmOptionen::SeiteGrunddaten},
        {"Freiminuten", &TfrmOptionen::SeiteFreiminuten},
        {"Feiertage", &TfrmOptionen::SeiteFeiertage},
        {"Tarife", &TfrmOptionen::SeiteTarife},
        {"Optionen", &TfrmOptionen::SeiteOptionen},
    };
    for (const auto& s : seiten) {
        // In the notebook first, so that the controls are measured in the dialog's font.
        auto* seite = new QWidget;
        seite->setObjectName(QStringLiteral("Seite") + QString::fromLatin1(s.titel));
        Register->addTab(seite, QString::fromLatin1(s.titel));
        (this->*s.bauen)(seite);
    }

    // The buttons lie over the notebook's bottom edge.
    QFont knopfSchrift = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    knopfSchrift.setBold(true);
    // `knopf` is the address of the member pointer, through which the loop stores each new button
    // in its member.
    const struct {
        QPushButton** knopf;
        const char* name;
        const char* text;
        int links;
        QStyle::StandardPixmap bild;
    } knoepfe[] = {
        {&BitBtnOK, "BitBtnOK", "&OK", 65, QStyle::SP_DialogOkButton},
        {&BitBtnAbbruch, "BitBtnAbbruch", "&Abbruch", 191, QStyle::SP_DialogCancelButton},
        {&BitBtnHilfe, "BitBtnHilfe", "&Hilfe", 317, QStyle::SP_DialogHelpButton},
    };
    for (const auto& k : knoepfe) {
        auto* b = new QPushButton(style()->standardIcon(k.bild), QString::fromLatin1(k.text), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setFont(knopfSchrift);
        // Buttons in a QDialog are auto-default by nature, so a focused one would take over the
        // Enter key. Switched off here, that key stays with "OK", the default set below.
        b->setAutoDefault(false);
        b->setGeometry(k.links, 276, 110, 33);
        SchriftEinpassen(b);
        // The notebook fills the whole dialog down to 323, while the buttons reach from 276 to
        // 309, so they must lie above it to be seen and clicked.
        b->raise();
        *k.knopf = b;
    }
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmOptionen::BitBtnOKClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] {
        // Without a help function the button does nothing.
        if (hilfe_) hilfe_(QString());
    });
    // Typing is limited to what each setting may hold: the ranges of the settings table, the
    // month shown one higher than it is kept, a tariff cell to a 16-bit unit length.
    using E = Einstellungswerte;
    // `gezeigtUm` shifts a setting's range from the kept to the shown value. The 1 of the month
    // must match the + 1 in FormShow and the - 1 in BitBtnOKClick.
    const struct {
        QLineEdit* feld;
        Feld wert;
        int32_t gezeigtUm;
    } zahlenfelder[] = {
        {EditTelefoneinheit, &E::EinheitenKosten, 0},      {EditOnlineGrundkosten, &E::OnlineGrundkosten, 0},
        {EditOnlineFreistunden, &E::OnlineFreidauer, 0},   {EditOnlineEinheitDauer, &E::OnlineDauer, 0},
        {EditOnlineEinheitKosten, &E::OnlineKosten, 0},    {EditAbrechnungsTag, &E::OnlineAbrechnung, 0},
        {EditAbrechnungsMonat, &E::LogbuchMonat, 1},       {EditZusatzFreidauer, &E::ZusatzFreidauer, 0},
        {EditKostengrenze, &E::Kostengrenze, 0},
    };
    for (const auto& f : zahlenfelder)
        Optionen::FeldBegrenzen(f.feld, Optionen::Verschoben(Bereich(f.wert), f.gezeigtUm));
    // Column 0 is left out, as it holds the hour spans and no numbers.
    for (int spalte = 1; spalte <= 3; ++spalte) Optionen::ZellenBegrenzen(TabelleTarife, spalte, kTarifzelle);
}

// The empty edit shows the device that the chosen port uses by default.
void TfrmOptionen::GeraetHinweisSetzen() {
    // The device number equals the index, while the port names count from 1: index 2 is COM3 and
    // gives "/dev/ttyS2". A negative index, with no port chosen, clears the hint.
    const int port = RadioGroupPort->ItemIndex();
    EditModemGeraet->setPlaceholderText(port >= 0 ? QStringLiteral("/dev/ttyS%1").arg(port)
                                                  : QString());
}

// Fills the dialog only when the program shows it. A spontaneous event comes from the window
// system, for instance on restoring a minimised window; filling again then would discard what the
// user has typed.
void TfrmOptionen::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        // On a free area of 1920 x 1040 at (0, 0) the centres are (959, 519) and (245, 161), which
        // puts the dialog at (714, 358).
        if (QScreen* bildschirm = screen())
            move(bildschirm->availableGeometry().center() - rect().center());
        Register->setCurrentIndex(0);
        FormShow();
    }
    QDialog::showEvent(e);
}

// The dialog has no system menu and no cancel key: it closes only through "OK" and "Abbruch".
void TfrmOptionen::keyPressEvent(QKeyEvent* e) {
    // QDialog would answer this key with reject(). Accepting the event without passing it on also
    // keeps it from going to the parent.
    if (e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A spontaneous close is a request from the window system and is refused; a close() called by the
// program goes on to QDialog.
void TfrmOptionen::closeEvent(QCloseEvent* e) {
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Copies z_ into the controls at every showing, overwriting what an earlier, cancelled showing
// left in them. The setters also set off the signals connected on the pages, so the exclusive
// boxes and the hints follow along while the dialog is still partly filled.
void TfrmOptionen::FormShow() {
    TabelleFeiertage->EditorSchliessen();
    TabelleTarife->EditorSchliessen();

    EditTelefoneinheit->setText(QString::number(z_.EinheitenKosten));
    EditOnlineGrundkosten->setText(QString::number(z_.OnlineGrundkosten));
    EditOnlineFreistunden->setText(QString::number(z_.OnlineFreidauer));
    EditOnlineEinheitDauer->setText(QString::number(z_.OnlineDauer));
    EditOnlineEinheitKosten->setText(QString::number(z_.OnlineKosten));
    EditAbrechnungsTag->setText(QString::number(z_.OnlineAbrechnung));
    // The month is kept one lower than the one shown.
    EditAbrechnungsMonat->setText(QString::number(int{z_.LogbuchMonat} + 1));
    // The text is kept exactly as shown, so that BitBtnOKClick can tell by comparison whether the
    // user changed it.
    gezeigteKostengrenze_ = QString::number(z_.Kostengrenze);
    EditKostengrenze->setText(gezeigteKostengrenze_);
    Optionen::FeiertagsknopfBeschriften(BitBtnFeiertage, DekodiereDatum(speicher_.Zeitgeber().Jetzt().lokal).jahr);

    Textgitter& t = *TabelleTarife;
    const char* koepfe[] = {"Zeitraum", "Werktags (Mo..Fr)", "Sa, So, Feiertag", "Sondertarif"};
    const int breiten[] = {60, 100, 100, 70};
    for (int sp = 0; sp < 4; ++sp) {
        t.ZelleSetzen(sp, 0, QString::fromLatin1(koepfe[sp]));
        t.SpaltenBreiteSetzen(sp, breiten[sp]);
    }
    // The grid keeps its place and its widths: its font is made to fit every title and value.
    for (int r = 1; r <= 24; ++r) {
        // Row r stands for the hour from r - 1 to r and index r - 1 of the tariff arrays: row 1
        // reads "00-01 h", row 24 "23-24 h".
        t.ZelleSetzen(0, r, QStringLiteral("%1-%2 h").arg(r - 1, 2, 10, QLatin1Char('0'))
                                .arg(r, 2, 10, QLatin1Char('0')));
        t.ZelleSetzen(1, r, Tarifzelle(z_.TarifWerktags[r - 1]));
        t.ZelleSetzen(2, r, Tarifzelle(z_.TarifFeiertag[r - 1]));
        t.ZelleSetzen(3, r, Tarifzelle(z_.TarifSonder[r - 1]));
    }
    t.SchriftEinpassen(15);

    Textgitter& f = *TabelleFeiertage;
    f.ZelleSetzen(0, 0, QStringLiteral("Nr."));
    f.ZelleSetzen(1, 0, QStringLiteral("Datum"));
    f.SpaltenBreiteSetzen(0, 60);
    f.SpaltenBreiteSetzen(1, 60);
    // Unlike the tariffs, holidays are counted from 1 in both the grid and z_.Feiertage, so row i
    // belongs to entry i and entry 0 is not shown.
    for (int i = 1; i <= kAnzahlFeiertage; ++i) {
        f.ZelleSetzen(0, i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        f.ZelleSetzen(1, i, Text(z_.Feiertage[static_cast<size_t>(i)]));
    }

    // The settings hold the opposite of the boxes: ticked means automatic, kept as ManuellOnline =
    // false. BitBtnOKClick negates them again.
    CheckBoxOnline->setChecked(!z_.ManuellOnline);
    CheckBoxFrei->setChecked(!z_.ManuellFrei);
    EditStartDatei->setText(Text(z_.Startdatei));
    RadioGroupAnzeige->SetItemIndex(z_.AnzeigeRefresh);
    CheckBoxDigitalanzeige->setChecked(z_.Digitalanzeige);
    RadioGroupPort->SetItemIndex(z_.ModemPort);
    EditModemGeraet->setText(Text(z_.ModemGeraet));
    // Called directly as well, because a radio button sends toggled only when its state changes,
    // and the stored port may be the one already chosen.
    GeraetHinweisSetzen();
    ComboBoxNetzwerkschnittstelle->clear();
    // The empty entry lets the user go back to the modem's carrier line.
    ComboBoxNetzwerkschnittstelle->addItem(QString());
    for (const std::string& name : Netzwerkschnittstellen()) ComboBoxNetzwerkschnittstelle->addItem(Text(name));
    // Set as text rather than picked from the list, so a stored interface that does not exist at
    // the moment is still shown and is kept on "OK".
    ComboBoxNetzwerkschnittstelle->setEditText(Text(z_.Netzwerkschnittstelle));
    // Should both settings be true, the second one wins: ticking CheckBoxAOL runs
    // CheckBoxAOLClick, which clears CheckBoxFenster.
    CheckBoxFenster->setChecked(z_.AnzeigeAktFenster);
    CheckBoxAOL->setChecked(z_.AnzeigeAOLFenster);
    gezeigteZusatzFreidauer_ = QString::number(z_.ZusatzFreidauer);
    EditZusatzFreidauer->setText(gezeigteZusatzFreidauer_);
    CheckBoxAutostart->setChecked(AutostartAn());
    // Comes last, since the hint depends on the port, the device, the interface and
    // CheckBoxOnline, and all of them have their final values only now.
    KonsolenHinweisAktualisieren();
}

// Clearing the other box sends its toggled signal and so runs CheckBoxAOLClick, which finds its
// own box unticked and does nothing. The two handlers therefore cannot call each other endlessly.
// Both boxes may be off.
void TfrmOptionen::CheckBoxFensterClick() {
    if (CheckBoxFenster->isChecked() && CheckBoxAOL->isChecked()) CheckBoxAOL->setChecked(false);
}

void TfrmOptionen::CheckBoxAOLClick() {
    if (CheckBoxAOL->isChecked() && CheckBoxFenster->isChecked()) CheckBoxFenster->setChecked(false);
}

// Fills the columns for working days and for weekends and holidays, row r from entry r - 1. The
// special tariff in column 3 stays as the user has it, and z_ is not touched before "OK".
void TfrmOptionen::TarifLaden(const Standardtarif& tarif) {
    auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    TabelleTarife->EditorSchliessen();
    for (int r = 1; r <= 24; ++r) TabelleTarife->ZelleSetzen(1, r, text(tarif.werktags[r - 1]));
    for (int r = 1; r <= 24; ++r) TabelleTarife->ZelleSetzen(2, r, text(tarif.feiertag[r - 1]));
}

// The indices follow the order of the button table in SeiteTarife, which takes the captions from
// the same entries.
void TfrmOptionen::SpeedButtonCityClick() { TarifLaden(Standardtarife()[0]); }
void TfrmOptionen::SpeedButtonR50Click() { TarifLaden(Standardtarife()[1]); }
void TfrmOptionen::SpeedButtonR200Click() { TarifLaden(Standardtarife()[2]); }
void TfrmOptionen::SpeedButtonFernClick() { TarifLaden(Standardtarife()[3]); }

// Takes all input over into z_, then saves, and closes the dialog only if saving succeeded. The
// grids' cell editors are closed first, because the cells are read below.
void TfrmOptionen::BitBtnOKClick() {
    TabelleFeiertage->EditorSchliessen();
    TabelleTarife->EditorSchliessen();

    auto zahl = [](const QLineEdit* e, int32_t bisher) { return ZahlOderBisher(e->text(), bisher); };
    z_.EinheitenKosten = zahl(EditTelefoneinheit, z_.EinheitenKosten);
    z_.OnlineGrundkosten = zahl(EditOnlineGrundkosten, z_.OnlineGrundkosten);
    z_.OnlineFreidauer = zahl(EditOnlineFreistunden, z_.OnlineFreidauer);
    z_.OnlineDauer = zahl(EditOnlineEinheitDauer, z_.OnlineDauer);
    z_.OnlineKosten = zahl(EditOnlineEinheitKosten, z_.OnlineKosten);
    z_.OnlineAbrechnung = zahl(EditAbrechnungsTag, z_.OnlineAbrechnung);
    // `bisher` is given in the shown form too, so that the subtraction fits either way: a kept 11
    // goes in as 12 and comes out as 11. Calculating in 64 bits keeps the - 1 from overflowing at
    // the smallest 32-bit number.
    z_.LogbuchMonat = Kurz(int64_t{zahl(EditAbrechnungsMonat, int32_t{z_.LogbuchMonat} + 1)} - 1);
    // A limit the file held as no number stays there until the user types one.
    if (EditKostengrenze->text() != gezeigteKostengrenze_) WertEingegeben(z_, &Einstellungswerte::Kostengrenze);
    z_.Kostengrenze = zahl(EditKostengrenze, z_.Kostengrenze);

    for (int r = 1; r <= 24; ++r) {
        const size_t h = static_cast<size_t>(r - 1);
        z_.TarifWerktags[h] = Kurz(ZahlOderBisher(TabelleTarife->Zelle(1, r), z_.TarifWerktags[h]));
        z_.TarifFeiertag[h] = Kurz(ZahlOderBisher(TabelleTarife->Zelle(2, r), z_.TarifFeiertag[h]));
        z_.TarifSonder[h] = Kurz(ZahlOderBisher(TabelleTarife->Zelle(3, r), z_.TarifSonder[h]));
    }
    for (int i = 1; i <= kAnzahlFeiertage; ++i)
        z_.Feiertage[static_cast<size_t>(i)] = Gekuerzt(TabelleFeiertage->Zelle(1, i));
    // Counted up at every "OK" once the list is written, even if no date has changed.
    ++z_.FeiertageStand;

    z_.ManuellOnline = !CheckBoxOnline->isChecked();
    z_.ManuellFrei = !CheckBoxFrei->isChecked();
    z_.Startdatei = Gekuerzt(EditStartDatei->text());
    z_.AnzeigeRefresh = Kurz(RadioGroupAnzeige->ItemIndex());
    z_.Digitalanzeige = CheckBoxDigitalanzeige->isChecked();
    // An index of -1 passes through Kurz unchanged: its low 16 bits are 65535, which read as a
    // signed 16-bit number is -1 again.
    z_.ModemPort = Kurz(RadioGroupPort->ItemIndex());
    // Trimmed as in KonsolenHinweisAktualisieren, so the hint and the setting speak of the same
    // device, and an edit with only spaces counts as empty.
    z_.ModemGeraet = Gekuerzt(EditModemGeraet->text().trimmed());
    z_.Netzwerkschnittstelle = Gekuerzt(ComboBoxNetzwerkschnittstelle->currentText().trimmed());
    z_.AnzeigeAktFenster = CheckBoxFenster->isChecked();
    z_.AnzeigeAOLFenster = CheckBoxAOL->isChecked();
    // The meter lowers the extra free time while it is used up, also while the dialog is open:
    // an edit the user left alone must not give back what was used meanwhile.
    if (EditZusatzFreidauer->text() != gezeigteZusatzFreidauer_)
        z_.ZusatzFreidauer = zahl(EditZusatzFreidauer, z_.ZusatzFreidauer);

    try {
        // Inside the try block, so that its destructor has restored the cursor before the handler
        // below shows the error.
        Sanduhr sanduhr;
        // The first call that throws SchreibFehler skips the rest: the later saves and the login
        // entry are then left out.
        speicher_.TarifeSpeichern();
        speicher_.ZaehlerSpeichern();
        speicher_.ProgrammSpeichern();
        // Only a change of the box touches the entry: one written by hand stays as it is.
        if (CheckBoxAutostart->isChecked() != AutostartAn())
            AnmeldestartSetzen(CheckBoxAutostart->isChecked(), z_.IniPfad);
    } catch (const SchreibFehler& fehler) {
        const QString text = QString::fromStdString(fehler.what());
        if (schreibfehler)
            schreibfehler(text);
        else
            FehlerboxZeigen(nullptr, this, text);
        // Returns without accept(), so the dialog stays open with the input and "OK" can be tried
        // again. z_ holds the new values by now, but the main window is not adapted.
        return;
    }
    if (hauptfensterAnpassen_) hauptfensterAnpassen_();
    accept();
}
