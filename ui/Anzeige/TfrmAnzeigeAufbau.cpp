// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as laid out, and their wiring to the handlers.
#include <QAction>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "components/QVX_LED.h"
#include "core/Fenstersystem.h"
#include "ui/Anzeige/KlickLabel.h"
#include "ui/Anzeige/Taktsparer.h"
#include "ui/Anzeige/TfrmAnzeige.h"
#include "ui/Anzeige/Wertanzeige.h"

namespace {

// The labels are as wide as their texts were in the original font: bold Arial (Liberation
// Sans, same metrics) of 11 pixels fits every caption into its box, with 14-pixel lines.
// The two value labels take the size whose "00:00:00" fills their box: 34 and 20 pixels.
constexpr int kBeschriftung = 11, kHauptwert = 34, kZweitwert = 20;

QFont Fett(int pixel) {
    QFont schrift("Arial");
    schrift.setPixelSize(pixel);
    schrift.setBold(true);
    return schrift;
}

QFont Knopfschrift() {
    QFont schrift("Arial");
    schrift.setPixelSize(kBeschriftung);
    return schrift;
}

QAction* Eintrag(QMenu* menue, const char* name, const char* text) {
    QAction* a = menue->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    return a;
}

}  // namespace

void TfrmAnzeige::Aufbauen() {
    FensterGestalten();
    KopfzeileAnlegen();
    ModusLabelsAnlegen();
    WerteAnlegen();
    LogbuchzeileAnlegen();
    KnoepfeAnlegen();
    TimerAnlegen();
    MenueAnlegen();

    // Wiring. The check marks of the two switches are the menu items' own; every way of
    // toggling them goes through toggled(), which draws the label or image that shows them.
    connect(SekundenTimer, &QTimer::timeout, this, &TfrmAnzeige::SekundenTimerTimer);
    if (t_.taktSparen) TaktsparerAnlegen();
    AnzeigeVerbinden();
    SchalterVerbinden();
    MenueVerbinden();
}

// ---------------------------------------------------------------- the controls

void TfrmAnzeige::FensterGestalten() {
    setFixedSize(295, 132);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

void TfrmAnzeige::LabelEinrichten(QLabel* l, const char* name, const QString& text, QRect r, Farbe f, const QFont& font) {
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);  // every text is plain: not examined for markup at each change
    l->setText(text);
    l->setFont(font);
    l->setGeometry(r);
    // Of a fixed size, a label whose text changes does not ask the window to lay it out again.
    l->setFixedSize(r.size());
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Faerben(l, f);
}

KlickLabel* TfrmAnzeige::KlickLabelAnlegen(const char* name, const QString& text, QRect r, Farbe f) {
    auto* l = new KlickLabel(this);
    LabelEinrichten(l, name, text, r, f, Fett(kBeschriftung));
    return l;
}

QLabel* TfrmAnzeige::LabelAnlegen(const char* name, const QString& text, QRect r, Farbe f) {
    auto* l = new QLabel(this);
    LabelEinrichten(l, name, text, r, f, Fett(kBeschriftung));
    return l;
}

KlickLabel* TfrmAnzeige::BildAnlegen(const char* name, const QString& datei) {
    auto* bild = new KlickLabel(this);
    bild->setObjectName(name);
    bild->setGeometry(102, 6, 10, 10);
    bild->setPixmap(QPixmap(datei));
    return bild;
}

// The top row: connection state, special tariff, warning beep, weekdays and the port.
void TfrmAnzeige::KopfzeileAnlegen() {
    LabelOnline = KlickLabelAnlegen("LabelOnline", "Online", {7, 4, 35, 14}, Farbe::clGray);
    LabelFrei = KlickLabelAnlegen("LabelFrei", "Frei", {48, 4, 21, 14}, Farbe::clGray);
    LabelSondertarif = KlickLabelAnlegen("LabelSondertarif", "ST", {82, 4, 14, 14}, Farbe::clGray);

    ImageSignalNein = BildAnlegen("ImageSignalNein", ":/anzeige/signal_nein.xpm");
    ImageSignalJa = BildAnlegen("ImageSignalJa", ":/anzeige/signal_ja.xpm");
    ImageSignalJa->setVisible(false);

    LabelMo = LabelAnlegen("LabelMo", "Mo", {129, 4, 20, 14}, Farbe::clGray);
    LabelDi = LabelAnlegen("LabelDi", "Di", {150, 4, 14, 14}, Farbe::clGray);
    LabelMi = LabelAnlegen("LabelMi", "Mi", {165, 4, 17, 14}, Farbe::clGray);
    LabelDo = LabelAnlegen("LabelDo", "Do", {183, 4, 17, 14}, Farbe::clGray);
    LabelFr = LabelAnlegen("LabelFr", "Fr", {201, 4, 14, 14}, Farbe::clGray);
    LabelSa = LabelAnlegen("LabelSa", "Sa", {216, 4, 17, 14}, Farbe::clGray);
    LabelSo = LabelAnlegen("LabelSo", "So", {234, 4, 18, 14}, Farbe::clGray);
    LabelPort = LabelAnlegen("LabelPort", "COM4", {260, 4, 32, 14}, Farbe::clAqua);
}

void TfrmAnzeige::ModusLabelsAnlegen() {
    LabelDauer = KlickLabelAnlegen("LabelDauer", "Verbind.Dauer", {7, 24, 79, 14}, Farbe::clAqua);
    LabelEinheiten = KlickLabelAnlegen("LabelEinheiten", "Tel. Einheiten", {7, 35, 74, 14}, Farbe::clGray);
    LabelTelefonkosten = KlickLabelAnlegen("LabelTelefonkosten", "Telefonkosten", {7, 46, 81, 14}, Farbe::clGray);
    LabelOnlinezeit = KlickLabelAnlegen("LabelOnlinezeit", "ber.Onlinezeit", {7, 58, 77, 14}, Farbe::clGray);
    LabelOnlinekosten = KlickLabelAnlegen("LabelOnlinekosten", "Onlinekosten", {7, 69, 74, 14}, Farbe::clGray);
    LabelGesamtkosten = KlickLabelAnlegen("LabelGesamtkosten", "Gesamtkosten", {7, 80, 82, 14}, Farbe::clGray);
}

// The main value (as text and as LED digits), its unit, and the second value with its choice.
void TfrmAnzeige::WerteAnlegen() {
    AnzeigeAktuell = new Wertanzeige(this);
    LabelEinrichten(AnzeigeAktuell, "AnzeigeAktuell", "00:00:00", {95, 21, 136, 40}, Farbe::clAqua, Fett(kHauptwert));
    LEDAnlegen();

    Labelhhmmss = LabelAnlegen("Labelhhmmss", "hh:mm:ss", {236, 24, 56, 14}, Farbe::clAqua);
    LabelDM = LabelAnlegen("LabelDM", "DM", {236, 38, 17, 14}, Farbe::clGray);
    AnzeigeGesamt = new Wertanzeige(this);
    LabelEinrichten(AnzeigeGesamt, "AnzeigeGesamt", "00:00:00", {150, 66, 80, 24}, Farbe::clAqua, Fett(kZweitwert));
    // The two values change every second: they fill their own black background, so that the
    // window under them is not drawn again each time (neither overlaps another visible control).
    AnzeigeAktuell->setAutoFillBackground(true);
    AnzeigeGesamt->setAutoFillBackground(true);
    LabelRestzeit = KlickLabelAnlegen("LabelRestzeit", "Restzeit", {236, 64, 45, 14}, Farbe::clAqua);
    LabelGesamt = KlickLabelAnlegen("LabelGesamt", "Gesamt", {236, 76, 43, 14}, Farbe::clGray);
}

void TfrmAnzeige::LogbuchzeileAnlegen() {
    LabelLog = KlickLabelAnlegen("LabelLog", "Logbuch:", {7, 97, 51, 14}, Farbe::clAqua);
    LabelLogbuch = LabelAnlegen("LabelLogbuch", "", {66, 97, 224, 14}, Farbe::clAqua);
}

void TfrmAnzeige::LEDAnlegen() {
    static constexpr int ziffernLinks[6] = {93, 114, 143, 164, 193, 214};
    for (int i = 0; i < 6; ++i) {
        AnzAktDigit[i] = new TQVX_LEDDigit(this);
        AnzAktDigit[i]->setObjectName(QString("AnzAktDigit%1").arg(i + 1));
        AnzAktDigit[i]->setGeometry(ziffernLinks[i], 27, 18, 38);
    }
    static constexpr int trennerLinks[2] = {135, 185};
    for (int i = 0; i < 2; ++i) {
        AnzAktSeparator[i] = new TQVX_LEDSeparator(this);
        AnzAktSeparator[i]->setObjectName(QString("AnzAktSeparator%1").arg(i + 1));
        AnzAktSeparator[i]->setGeometry(trennerLinks[i], 27, 5, 38);
        AnzAktSeparator[i]->setSeparator(TQVX_LEDSeparator::stDblPoint);
    }
}

QPushButton* TfrmAnzeige::KnopfAnlegen(const char* name, const char* text, int links) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(links, 113, 50, 20);
    b->setFont(Knopfschrift());
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(p);
    return b;
}

void TfrmAnzeige::KnoepfeAnlegen() {
    SpeedButtonAnzeige = KnopfAnlegen("SpeedButtonAnzeige", "Anzeige", 0);
    SpeedButtonRestzeit = KnopfAnlegen("SpeedButtonRestzeit", "Restzeit", 49);
    SpeedButtonRestzeit->setCheckable(true);
    SpeedButtonRestzeit->setChecked(true);
    SpeedButtonOptionen = KnopfAnlegen("SpeedButtonOptionen", "Optionen", 98);
    SpeedButtonDatum = KnopfAnlegen("SpeedButtonDatum", "Datum", 147);
    SpeedButtonUhrzeit = KnopfAnlegen("SpeedButtonUhrzeit", "Uhrzeit", 196);
    SpeedButtonSymbol = KnopfAnlegen("SpeedButtonSymbol", "Symbol", 245);
}

void TfrmAnzeige::TimerAnlegen() {
    SekundenTimer = new QTimer(this);
    SekundenTimer->setObjectName("SekundenTimer");
    SekundenTimer->setInterval(195);
    SekundenTimer->setTimerType(Qt::PreciseTimer);
}

void TfrmAnzeige::MenueAnlegen() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    WahlSondertarifAktion = Eintrag(PopupMenu1, "WahlSondertarif", "heute &Sondertarif nutzen");
    WahlSondertarifAktion->setCheckable(true);
    WahlSignalAktion = Eintrag(PopupMenu1, "WahlSignal", "Signal 20 sek. vor &Einheitenende");
    WahlSignalAktion->setCheckable(true);
    WahlVerbindung = Eintrag(PopupMenu1, "WahlVerbindung", "aktive &Verbindung");
    WahlVerbindung->setCheckable(true);
    WahlFreierBereich = Eintrag(PopupMenu1, "WahlFreierBereich", "&freier Bereich");
    WahlFreierBereich->setCheckable(true);
    PopupMenu1->addSeparator();
    WahlEinstellungen = Eintrag(PopupMenu1, "WahlEinstellungen", "&Optionen...");
    MenueLogbuch = PopupMenu1->addMenu("&Logbuch");
    MenueLogbuch->setObjectName("MenueLogbuch");
    WahlLogbuchGesamt = Eintrag(MenueLogbuch, "WahlLogbuchGesamt", "monatl. Gesamtwerte");
    MenueLogbuch->addSeparator();
    WahlLogbuchPrivat = Eintrag(MenueLogbuch, "WahlLogbuchPrivat", "private Logbücher");
    PopupMenu1->addSeparator();
    WahlHilfe = Eintrag(PopupMenu1, "WahlHilfe", "&Hilfe aufrufen...");
    WahlInfo = Eintrag(PopupMenu1, "WahlInfo", "&Programminfo...");
}

// ---------------------------------------------------------------- the wiring

// The timer sleeps through the ticks that would find nothing to do; the line's and the window
// system's announcements wake it.
void TfrmAnzeige::TaktsparerAnlegen() {
    taktsparer_ = new Taktsparer(
        *SekundenTimer, [this] { return t_.sitzung.TaktruheMs(); }, [this] { SekundenTimerTimer(); }, this);
    auto wecken = [s = taktsparer_] { s->Wecken(); };
    if (t_.leitung) t_.leitung->BeiAenderung(wecken);
    if (t_.fenster) t_.fenster->BeiAenderung(wecken);
}

// What is shown: the display mode, the date and clock views, the second value, minimising.
void TfrmAnzeige::AnzeigeVerbinden() {
    connect(SpeedButtonAnzeige, &QPushButton::clicked, this, &TfrmAnzeige::SpeedButtonAnzeigeClick);
    connect(LabelDauer, &KlickLabel::geklickt, this, [this] { ModusWaehlen(kModusZeit); });
    connect(LabelEinheiten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(kModusEinheiten); });
    connect(LabelTelefonkosten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(kModusTelefonkosten); });
    connect(LabelOnlinezeit, &KlickLabel::geklickt, this, [this] { ModusWaehlen(kModusOnlinezeit); });
    connect(LabelOnlinekosten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(kModusOnlinekosten); });
    connect(LabelGesamtkosten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(kModusGesamtkosten); });
    connect(SpeedButtonDatum, &QPushButton::pressed, this, &TfrmAnzeige::SpeedButtonDatumMouseDown);
    connect(SpeedButtonDatum, &QPushButton::released, this, &TfrmAnzeige::SpeedButtonDatumMouseUp);
    connect(SpeedButtonUhrzeit, &QPushButton::pressed, this, &TfrmAnzeige::SpeedButtonUhrzeitMouseDown);
    connect(SpeedButtonUhrzeit, &QPushButton::released, this, &TfrmAnzeige::SpeedButtonUhrzeitMouseUp);
    connect(SpeedButtonRestzeit, &QPushButton::clicked, this, &TfrmAnzeige::SpeedButtonRestzeitClick);
    connect(LabelRestzeit, &KlickLabel::geklickt, this, &TfrmAnzeige::LabelRestzeitClick);
    connect(LabelGesamt, &KlickLabel::geklickt, this, &TfrmAnzeige::LabelGesamtClick);
    connect(SpeedButtonOptionen, &QPushButton::clicked, this, &TfrmAnzeige::SpeedButtonOptionenClick);
    connect(SpeedButtonSymbol, &QPushButton::clicked, this, &TfrmAnzeige::SpeedButtonSymbolClick);
}

// The switches, each from its menu item and from a double click on what shows it.
void TfrmAnzeige::SchalterVerbinden() {
    connect(WahlSondertarifAktion, &QAction::toggled, this,
            [this](bool an) { Faerben(LabelSondertarif, an ? Farbe::clFuchsia : Farbe::clGray); });
    connect(LabelSondertarif, &KlickLabel::doppelgeklickt, this, &TfrmAnzeige::WahlSondertarifClick);
    connect(WahlSignalAktion, &QAction::toggled, this, [this](bool an) {
        ImageSignalJa->setVisible(an);
        ImageSignalNein->setVisible(!an);
    });
    connect(ImageSignalJa, &KlickLabel::doppelgeklickt, this, &TfrmAnzeige::WahlSignalClick);
    connect(ImageSignalNein, &KlickLabel::doppelgeklickt, this, &TfrmAnzeige::WahlSignalClick);
    connect(WahlVerbindung, &QAction::triggered, this, &TfrmAnzeige::WahlVerbindungClick);
    connect(LabelOnline, &KlickLabel::doppelgeklickt, this, &TfrmAnzeige::WahlVerbindungClick);
    connect(WahlFreierBereich, &QAction::triggered, this, &TfrmAnzeige::WahlFreierBereichClick);
    connect(LabelFrei, &KlickLabel::doppelgeklickt, this, &TfrmAnzeige::WahlFreierBereichClick);
    connect(LabelLog, &KlickLabel::geklickt, this, &TfrmAnzeige::LabelLogClick);
}

// The menu items that open the other windows and the help.
void TfrmAnzeige::MenueVerbinden() {
    connect(WahlEinstellungen, &QAction::triggered, this, &TfrmAnzeige::WahlEinstellungenClick);
    connect(WahlLogbuchGesamt, &QAction::triggered, this, &TfrmAnzeige::WahlLogbuchGesamtClick);
    connect(WahlLogbuchPrivat, &QAction::triggered, this, &TfrmAnzeige::WahlLogbuchPrivatClick);
    connect(WahlHilfe, &QAction::triggered, this, &TfrmAnzeige::WahlHilfeClick);
    connect(WahlInfo, &QAction::triggered, this, &TfrmAnzeige::WahlInfoClick);
}
