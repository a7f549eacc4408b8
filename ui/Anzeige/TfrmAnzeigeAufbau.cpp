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

void TfrmAnzeige::Aufbauen() {
    setFixedSize(295, 132);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // The labels are as wide as their texts were in the original font: bold Arial (Liberation
    // Sans, same metrics) of 11 pixels fits every caption into its box, with 14-pixel lines.
    // The two value labels take the size whose "00:00:00" fills their box: 34 and 20 pixels.
    QFont klein("Arial");
    klein.setPixelSize(11);
    klein.setBold(true);
    QFont gross = klein;
    gross.setPixelSize(34);
    QFont mittel = klein;
    mittel.setPixelSize(20);
    QFont knopf("Arial");
    knopf.setPixelSize(11);

    auto label = [&](auto* l, const char* name, const QString& text, QRect r, Farbe f, const QFont& font) {
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);  // every text is plain: not examined for markup at each change
        l->setText(text);
        l->setFont(font);
        l->setGeometry(r);
        // Of a fixed size, a label whose text changes does not ask the window to lay it out again.
        l->setFixedSize(r.size());
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Faerben(l, f);
        return l;
    };
    auto klick = [&](const char* name, const QString& text, QRect r, Farbe f) {
        return label(new KlickLabel(this), name, text, r, f, klein);
    };
    auto fest = [&](const char* name, const QString& text, QRect r, Farbe f) {
        return label(new QLabel(this), name, text, r, f, klein);
    };

    LabelOnline = klick("LabelOnline", "Online", {7, 4, 35, 14}, Farbe::clGray);
    LabelFrei = klick("LabelFrei", "Frei", {48, 4, 21, 14}, Farbe::clGray);
    LabelSondertarif = klick("LabelSondertarif", "ST", {82, 4, 14, 14}, Farbe::clGray);

    ImageSignalNein = new KlickLabel(this);
    ImageSignalNein->setObjectName("ImageSignalNein");
    ImageSignalNein->setGeometry(102, 6, 10, 10);
    ImageSignalNein->setPixmap(QPixmap(":/anzeige/signal_nein.xpm"));
    ImageSignalJa = new KlickLabel(this);
    ImageSignalJa->setObjectName("ImageSignalJa");
    ImageSignalJa->setGeometry(102, 6, 10, 10);
    ImageSignalJa->setPixmap(QPixmap(":/anzeige/signal_ja.xpm"));
    ImageSignalJa->setVisible(false);

    LabelMo = fest("LabelMo", "Mo", {129, 4, 20, 14}, Farbe::clGray);
    LabelDi = fest("LabelDi", "Di", {150, 4, 14, 14}, Farbe::clGray);
    LabelMi = fest("LabelMi", "Mi", {165, 4, 17, 14}, Farbe::clGray);
    LabelDo = fest("LabelDo", "Do", {183, 4, 17, 14}, Farbe::clGray);
    LabelFr = fest("LabelFr", "Fr", {201, 4, 14, 14}, Farbe::clGray);
    LabelSa = fest("LabelSa", "Sa", {216, 4, 17, 14}, Farbe::clGray);
    LabelSo = fest("LabelSo", "So", {234, 4, 18, 14}, Farbe::clGray);
    LabelPort = fest("LabelPort", "COM4", {260, 4, 32, 14}, Farbe::clAqua);

    LabelDauer = klick("LabelDauer", "Verbind.Dauer", {7, 24, 79, 14}, Farbe::clAqua);
    LabelEinheiten = klick("LabelEinheiten", "Tel. Einheiten", {7, 35, 74, 14}, Farbe::clGray);
    LabelTelefonkosten = klick("LabelTelefonkosten", "Telefonkosten", {7, 46, 81, 14}, Farbe::clGray);
    LabelOnlinezeit = klick("LabelOnlinezeit", "ber.Onlinezeit", {7, 58, 77, 14}, Farbe::clGray);
    LabelOnlinekosten = klick("LabelOnlinekosten", "Onlinekosten", {7, 69, 74, 14}, Farbe::clGray);
    LabelGesamtkosten = klick("LabelGesamtkosten", "Gesamtkosten", {7, 80, 82, 14}, Farbe::clGray);

    AnzeigeAktuell = label(new Wertanzeige(this), "AnzeigeAktuell", "00:00:00", {95, 21, 136, 40}, Farbe::clAqua, gross);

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

    Labelhhmmss = fest("Labelhhmmss", "hh:mm:ss", {236, 24, 56, 14}, Farbe::clAqua);
    LabelDM = fest("LabelDM", "DM", {236, 38, 17, 14}, Farbe::clGray);
    AnzeigeGesamt = label(new Wertanzeige(this), "AnzeigeGesamt", "00:00:00", {150, 66, 80, 24}, Farbe::clAqua, mittel);
    // The two values change every second: they fill their own black background, so that the
    // window under them is not drawn again each time (neither overlaps another visible control).
    AnzeigeAktuell->setAutoFillBackground(true);
    AnzeigeGesamt->setAutoFillBackground(true);
    LabelRestzeit = klick("LabelRestzeit", "Restzeit", {236, 64, 45, 14}, Farbe::clAqua);
    LabelGesamt = klick("LabelGesamt", "Gesamt", {236, 76, 43, 14}, Farbe::clGray);
    LabelLog = klick("LabelLog", "Logbuch:", {7, 97, 51, 14}, Farbe::clAqua);
    LabelLogbuch = fest("LabelLogbuch", "", {66, 97, 224, 14}, Farbe::clAqua);

    auto knopfBauen = [&](const char* name, const char* text, int links) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(links, 113, 50, 20);
        b->setFont(knopf);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(p);
        return b;
    };
    SpeedButtonAnzeige = knopfBauen("SpeedButtonAnzeige", "Anzeige", 0);
    SpeedButtonRestzeit = knopfBauen("SpeedButtonRestzeit", "Restzeit", 49);
    SpeedButtonRestzeit->setCheckable(true);
    SpeedButtonRestzeit->setChecked(true);
    SpeedButtonOptionen = knopfBauen("SpeedButtonOptionen", "Optionen", 98);
    SpeedButtonDatum = knopfBauen("SpeedButtonDatum", "Datum", 147);
    SpeedButtonUhrzeit = knopfBauen("SpeedButtonUhrzeit", "Uhrzeit", 196);
    SpeedButtonSymbol = knopfBauen("SpeedButtonSymbol", "Symbol", 245);

    SekundenTimer = new QTimer(this);
    SekundenTimer->setObjectName("SekundenTimer");
    SekundenTimer->setInterval(195);
    SekundenTimer->setTimerType(Qt::PreciseTimer);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto eintrag = [&](QMenu* m, const char* name, const char* text) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        return a;
    };
    WahlSondertarifAktion = eintrag(PopupMenu1, "WahlSondertarif", "heute &Sondertarif nutzen");
    WahlSondertarifAktion->setCheckable(true);
    WahlSignalAktion = eintrag(PopupMenu1, "WahlSignal", "Signal 20 sek. vor &Einheitenende");
    WahlSignalAktion->setCheckable(true);
    WahlVerbindung = eintrag(PopupMenu1, "WahlVerbindung", "aktive &Verbindung");
    WahlVerbindung->setCheckable(true);
    WahlFreierBereich = eintrag(PopupMenu1, "WahlFreierBereich", "&freier Bereich");
    WahlFreierBereich->setCheckable(true);
    PopupMenu1->addSeparator();
    WahlEinstellungen = eintrag(PopupMenu1, "WahlEinstellungen", "&Optionen...");
    MenueLogbuch = PopupMenu1->addMenu("&Logbuch");
    MenueLogbuch->setObjectName("MenueLogbuch");
    WahlLogbuchGesamt = eintrag(MenueLogbuch, "WahlLogbuchGesamt", "monatl. Gesamtwerte");
    MenueLogbuch->addSeparator();
    WahlLogbuchPrivat = eintrag(MenueLogbuch, "WahlLogbuchPrivat", "private Logbücher");
    PopupMenu1->addSeparator();
    WahlHilfe = eintrag(PopupMenu1, "WahlHilfe", "&Hilfe aufrufen...");
    WahlInfo = eintrag(PopupMenu1, "WahlInfo", "&Programminfo...");

    // Wiring. The check marks of the two switches are the menu items' own; every way of
    // toggling them goes through toggled(), which draws the label or image that shows them.
    connect(SekundenTimer, &QTimer::timeout, this, &TfrmAnzeige::SekundenTimerTimer);
    if (t_.taktSparen) {
        taktsparer_ = new Taktsparer(
            *SekundenTimer, [this] { return t_.sitzung.TaktruheMs(); }, [this] { SekundenTimerTimer(); }, this);
        auto wecken = [s = taktsparer_] { s->Wecken(); };
        if (t_.leitung) t_.leitung->BeiAenderung(wecken);
        if (t_.fenster) t_.fenster->BeiAenderung(wecken);
    }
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
    connect(WahlEinstellungen, &QAction::triggered, this, &TfrmAnzeige::WahlEinstellungenClick);
    connect(WahlLogbuchGesamt, &QAction::triggered, this, &TfrmAnzeige::WahlLogbuchGesamtClick);
    connect(WahlLogbuchPrivat, &QAction::triggered, this, &TfrmAnzeige::WahlLogbuchPrivatClick);
    connect(WahlHilfe, &QAction::triggered, this, &TfrmAnzeige::WahlHilfeClick);
    connect(WahlInfo, &QAction::triggered, this, &TfrmAnzeige::WahlInfoClick);
}
