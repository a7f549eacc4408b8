#include "TfrmAnzeige.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMoveEvent>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "Anzeigetexte.h"
#include "Fenstersystem.h"
#include "Hilfefenster.h"
#include "KlickLabel.h"
#include "Portwahl.h"
#include "QVX_LED.h"
#include "TagEinstufen.h"
#include "Titelleiste.h"

const char* const kTarifHinweis =
    "Es sind noch keine Einheitenlängen eingetragen: alle Tarifzeiten stehen auf 0 Sekunden. "
    "Bis dahin berechnet der Zähler je Verbindung nur die erste Telefoneinheit.\n\n"
    "Einen Standardtarif laden Sie unter \"Optionen...\" auf der Seite \"Tarife\" mit den "
    "Knöpfen unter \"Standardtarife laden:\"; danach \"OK\".";

namespace {

QColor Farbwert(Farbe f) {
    const auto v = static_cast<uint32_t>(f);
    return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

Farbe FarbeVon(const QColor& c) {
    return static_cast<Farbe>((static_cast<uint32_t>(c.red()) << 16) | (static_cast<uint32_t>(c.green()) << 8) |
                              static_cast<uint32_t>(c.blue()));
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string TextSchreibFehler(const std::string& pfad) { return SchreibFehler(pfad).what(); }

// The port label names a COM port or a network interface. A name wider than the label (usb
// tethering makes names like enx0a1b2c3d4e5f) is drawn smaller, and cut in the middle only below
// 8 pixels; the full name is in the tooltip.
void PortBeschriften(QLabel* label, const std::string& port) {
    const QString text = Q(port);
    QFont schrift = label->font();
    schrift.setPixelSize(11);
    while (schrift.pixelSize() > 8 && QFontMetrics(schrift).horizontalAdvance(text) > label->width())
        schrift.setPixelSize(schrift.pixelSize() - 1);
    label->setFont(schrift);
    label->setText(QFontMetrics(schrift).elidedText(text, Qt::ElideMiddle, label->width()));
    label->setToolTip(label->text() == text ? QString() : text);
}

// The engine's storage calls, passed through. A call that succeeds tells the window that its
// file can be written again, so that a later failure of the same file is shown once more.
class MeldenderSpeicher : public ZaehlerSpeicher {
public:
    MeldenderSpeicher(ZaehlerSpeicher& s, Messzustand& z, TfrmAnzeige& f) : s_(s), z_(z), f_(f) {}
    void GesamtLesen() override { s_.GesamtLesen(); }
    void ZaehlerSpeichern() override {
        s_.ZaehlerSpeichern();
        f_.SchreibenGelungen(z_.IniPfad);
    }
    void PrivatEintragSchreiben() override {
        s_.PrivatEintragSchreiben();
        f_.SchreibenGelungen(z_.LogPfad);
    }
    void AnnullierungSpeichern() override {
        s_.AnnullierungSpeichern();
        f_.SchreibenGelungen(z_.IniPfad);
        if (z_.PrivatIndex > 0) f_.SchreibenGelungen(z_.LogPfad);
    }

private:
    ZaehlerSpeicher& s_;
    Messzustand& z_;
    TfrmAnzeige& f_;
};

}  // namespace

void ImBildschirmHalten(int16_t& positionX, int16_t& positionY, QSize fenster, QRect bildschirm) {
    const int rechts = bildschirm.x() + bildschirm.width();
    const int unten = bildschirm.y() + bildschirm.height();
    if (positionX + fenster.width() > rechts) positionX = static_cast<int16_t>(rechts - fenster.width());
    if (positionY + fenster.height() > unten) positionY = static_cast<int16_t>(unten - fenster.height());
}

TfrmAnzeige::TfrmAnzeige(AnzeigeTeile teile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      t_(std::move(teile)),
      z_(t_.z) {
    setObjectName("frmAnzeige");
    meldenderSpeicher_ = std::make_unique<MeldenderSpeicher>(t_.speicher, z_, *this);
    messwerk_ = std::make_unique<Messwerk>(z_, t_.uhr, *this, t_.traeger, t_.frei, t_.signal, *meldenderSpeicher_);
    if (t_.fenster) titel_ = std::make_unique<Titelanzeige>(*t_.fenster, z_);
    Aufbauen();
    FormCreate();
}

TfrmAnzeige::~TfrmAnzeige() { delete hilfe_; }

// ---------------------------------------------------------------- layout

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
        l->setText(text);
        l->setFont(font);
        l->setGeometry(r);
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

    AnzeigeAktuell = label(new QLabel(this), "AnzeigeAktuell", "00:00:00", {95, 21, 136, 40}, Farbe::clAqua, gross);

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
    AnzeigeGesamt = label(new QLabel(this), "AnzeigeGesamt", "00:00:00", {150, 66, 80, 24}, Farbe::clAqua, mittel);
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
    connect(SpeedButtonAnzeige, &QPushButton::clicked, this, &TfrmAnzeige::SpeedButtonAnzeigeClick);
    connect(LabelDauer, &KlickLabel::geklickt, this, [this] { ModusWaehlen(1); });
    connect(LabelEinheiten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(2); });
    connect(LabelTelefonkosten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(3); });
    connect(LabelOnlinezeit, &KlickLabel::geklickt, this, [this] { ModusWaehlen(4); });
    connect(LabelOnlinekosten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(5); });
    connect(LabelGesamtkosten, &KlickLabel::geklickt, this, [this] { ModusWaehlen(6); });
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

// ---------------------------------------------------------------- start and end

void TfrmAnzeige::FormCreate() {
    std::string verzeichnis = DateiVerzeichnis(t_.programmVerzeichnis);
    z_.IniPfad = verzeichnis + "TARIMET.INI";
    z_.LogPfad = verzeichnis + "TARIMET.LOG";

    setWindowTitle(kFensterTitel);
    z_.AnzeigeModus = 1;
    z_.ImFreienBereich = false;
    z_.IstOnline = false;

    SekundenTimer->stop();

    t_.speicher.GesamtLesen();
    t_.speicher.EinstellungenLesen();
    t_.speicher.PrivatKatalogLesen();
    LabelLogbuchAktualisieren();

    z_.PortAdresse = 0;
    std::string port;
    if (PortWaehlen(z_, port)) PortBeschriften(LabelPort, port);

    gespeicherteLage_ = QPoint(z_.PositionX, z_.PositionY);
    ImBildschirmHalten(z_.PositionX, z_.PositionY, size(), Bildschirm());
    move(z_.PositionX, z_.PositionY);

    AnzeigeArtSetzen();
    TagEinstufen(z_, t_.uhr, *this);

    if (z_.LogbuchMeldung) Melden(QMessageBox::Information, QString::fromUtf8(kAbrechnungsHinweis));

    Begleitprogramm();

    SekundenTimer->start();
}

QRect TfrmAnzeige::Bildschirm() const {
    if (t_.bildschirm) return t_.bildschirm();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 640, 480);
}

void TfrmAnzeige::RahmenImBildschirm() {
    // The window's outer size is known only once the window manager has framed it: keep the
    // whole frame on the screen, as the stored place asks, not just the client area.
    const QSize aussen = frameGeometry().size();
    if (aussen == size() || isMinimized()) return;
    int16_t x = static_cast<int16_t>(gespeicherteLage_.x()), y = static_cast<int16_t>(gespeicherteLage_.y());
    ImBildschirmHalten(x, y, aussen, Bildschirm());
    if (QPoint(x, y) != pos()) move(x, y);
}

void TfrmAnzeige::Begleitprogramm() {
    if (z_.Startdatei.empty()) return;
    const QFileInfo datei(Q(z_.Startdatei));
    if (!datei.exists() || !datei.isFile()) return;
    // The program itself, with no shell between: its name is never parsed as a command.
    if (datei.isExecutable()) {
        QProcess::startDetached(datei.absoluteFilePath(), {}, datei.absolutePath());
        return;
    }
    // A document: the desktop's default program for it, as the shell's default action.
    QDesktopServices::openUrl(QUrl::fromLocalFile(datei.absoluteFilePath()));
}

void TfrmAnzeige::closeEvent(QCloseEvent* e) {
    FormClose();
    e->accept();
}

void TfrmAnzeige::FormClose() {
    if (schliesst_) return;
    schliesst_ = true;
    SekundenTimer->stop();
    PositionMerken();
    for (auto speichern : {&Dateispeicher::ProgrammSpeichern, &Dateispeicher::PrivatKatalogSpeichern}) {
        try {
            (t_.speicher.*speichern)();
        } catch (const SchreibFehler& f) {
            Melden(QMessageBox::Critical, QString::fromStdString(f.what()));
        }
    }
    if (hilfe_) hilfe_->close();
}

void TfrmAnzeige::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (tarifHinweisGezeigt_) return;
    tarifHinweisGezeigt_ = true;
    QTimer::singleShot(300, this, &TfrmAnzeige::RahmenImBildschirm);
    auto leer = [](const auto& tabelle) {
        return std::all_of(tabelle.begin(), tabelle.end(), [](int16_t s) { return s == 0; });
    };
    if (leer(z_.TarifWerktags) && leer(z_.TarifFeiertag) && leer(z_.TarifSonder)) {
        warteschlange_.append({QMessageBox::Information, QString::fromUtf8(kTarifHinweis)});
        QTimer::singleShot(0, this, &TfrmAnzeige::NaechsteMeldung);
    }
}

void TfrmAnzeige::PositionMerken() {
    if (!isVisible() || isMinimized()) return;
    z_.PositionX = static_cast<int16_t>(pos().x());
    z_.PositionY = static_cast<int16_t>(pos().y());
}

void TfrmAnzeige::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    PositionMerken();
}

void TfrmAnzeige::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) FormResize();
}

void TfrmAnzeige::FormResize() {
    if (!isMinimized()) setWindowTitle(kFensterTitel);
}

void TfrmAnzeige::DialogeSetzen(QDialog* optionen, QDialog* logbuch, QDialog* about, QDialog* privat) {
    frmOptionen = optionen;
    frmLogbuch = logbuch;
    frmAbout = about;
    frmPrivat = privat;
}

void TfrmAnzeige::HauptfensterAnpassen() {
    std::string port;
    if (PortWaehlen(z_, port)) PortBeschriften(LabelPort, port);
    AnzeigeArtSetzen();
}

void TfrmAnzeige::AnzeigeArtSetzen() {
    const bool led = z_.Digitalanzeige;
    AnzeigeAktuell->setVisible(!led);
    for (auto* d : AnzAktDigit) d->setVisible(led);
    for (auto* s : AnzAktSeparator) s->setVisible(led);
}

void TfrmAnzeige::LabelLogbuchAktualisieren() {
    const int i = z_.PrivatIndex;
    LabelLogbuch->setText(i >= 1 && i <= 5 ? Q(z_.PrivatBeschreibung[i]) : QStringLiteral("[kein]"));
}

// ---------------------------------------------------------------- messages

void TfrmAnzeige::Melden(QMessageBox::Icon art, const QString& text) {
    if (t_.meldung) {
        t_.meldung(art, text);
        return;
    }
    QMessageBox box(art, QString::fromUtf8(kProgrammTitel), text, QMessageBox::Ok, isVisible() ? this : nullptr);
    box.exec();
}

void TfrmAnzeige::FehlerMelden(const std::string& text) {
    const QString t = Q(text);
    if (gemeldeteFehler_.contains(t)) return;
    gemeldeteFehler_.insert(t);
    warteschlange_.append({QMessageBox::Critical, t});
    QTimer::singleShot(0, this, &TfrmAnzeige::NaechsteMeldung);
}

void TfrmAnzeige::HinweisMelden(const std::string& text) {
    warteschlange_.append({QMessageBox::Warning, Q(text)});
    QTimer::singleShot(0, this, &TfrmAnzeige::NaechsteMeldung);
}

void TfrmAnzeige::NaechsteMeldung() {
    // One box at a time; the timer goes on behind it and may queue more.
    if (meldungOffen_ || warteschlange_.isEmpty()) return;
    meldungOffen_ = true;
    const Meldung m = warteschlange_.takeFirst();
    Melden(m.art, m.text);
    meldungOffen_ = false;
    if (!warteschlange_.isEmpty()) QTimer::singleShot(0, this, &TfrmAnzeige::NaechsteMeldung);
}

void TfrmAnzeige::SchreibenGelungen(const std::string& pfad) {
    if (gemeldeteFehler_.isEmpty()) return;
    gemeldeteFehler_.remove(Q(TextSchreibFehler(pfad)));
}

// ---------------------------------------------------------------- what the engine needs

bool TfrmAnzeige::IstImVordergrund() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

bool TfrmAnzeige::IstMinimiert() const { return isMinimized(); }

bool TfrmAnzeige::AnderesFensterOffen() const {
    for (const QPointer<QDialog>& d : {frmOptionen, frmLogbuch, frmAbout, frmPrivat})
        if (d && d->isVisible()) return true;
    return false;
}

void TfrmAnzeige::InDenVordergrund() { VordergrundSetzen(true); }

void TfrmAnzeige::VordergrundSetzen(bool oben) {
    if (IstImVordergrund() == oben) return;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, oben);
    if (QWindow* fenster = windowHandle()) {
        // Changed on the existing window, as a window-manager state: QWidget::setWindowFlags
        // would destroy and re-create it (hidden, shown again, under a new window id).
        overrideWindowFlags(flags);
        fenster->setFlags(flags);
        return;
    }
    setWindowFlags(flags);
}

Farbe TfrmAnzeige::LabelOnlineFarbe() const { return FarbeVon(LabelOnline->palette().color(QPalette::WindowText)); }

void TfrmAnzeige::LabelOnlineFaerben(Farbe f) { Faerben(LabelOnline, f); }

void TfrmAnzeige::LabelFreiFaerben(Farbe f) { Faerben(LabelFrei, f); }

void TfrmAnzeige::TagFaerben(int wochentag, Farbe f) {
    QLabel* tage[8] = {nullptr, LabelSo, LabelMo, LabelDi, LabelMi, LabelDo, LabelFr, LabelSa};
    if (wochentag >= 1 && wochentag <= 7) Faerben(tage[wochentag], f);
}

bool TfrmAnzeige::WahlSignal() const { return WahlSignalAktion->isChecked(); }

bool TfrmAnzeige::WahlSondertarif() const { return WahlSondertarifAktion->isChecked(); }

void TfrmAnzeige::Faerben(QLabel* label, Farbe f) {
    QPalette p = label->palette();
    const QColor c = Farbwert(f);
    if (p.color(QPalette::WindowText) == c) return;
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

QLabel* TfrmAnzeige::Label(const char* name) const { return findChild<QLabel*>(name, Qt::FindDirectChildrenOnly); }

// ---------------------------------------------------------------- display

void TfrmAnzeige::AnzeigeAktualisieren() {
    if (titel_ && (z_.AnzeigeAktFenster || z_.AnzeigeAOLFenster)) {
        t_.fenster->EigenesFensterSetzen(static_cast<uint64_t>(winId()));
        if (z_.AnzeigeAktFenster) titel_->TitelAktFenster();
        if (z_.AnzeigeAOLFenster) titel_->TitelAOLFenster();
    }

    if (isMinimized()) {
        if (auto titel = MinimiertTitel(z_.AnzeigeModus, z_.Aktuell)) setWindowTitle(Q(*titel));
    } else {
        if (auto wert = Hauptwert(z_.AnzeigeModus, z_.Aktuell, z_.Digitalanzeige, t_.uhr.Jetzt().lokal, z_.trenner)) {
            if (z_.Digitalanzeige)
                LEDText(*wert);
            else
                AnzeigeAktuell->setText(Q(*wert));
        }
        if (auto zweit = Zweitwert(z_.AnzeigeModus, SpeedButtonRestzeit->isChecked(), z_.Aktuell, z_.Gesamt))
            AnzeigeGesamt->setText(Q(*zweit));
    }

    Faerben(LabelFrei, z_.ImFreienBereich ? Farbe::clLime : Farbe::clGray);
    Faerben(LabelOnline, z_.IstOnline ? Farbe::clFuchsia : Farbe::clGray);
}

void TfrmAnzeige::LEDText(const std::string& text) {
    const LEDBild bild = LEDZuordnung(text);
    // Only what changes is set, so that unchanged digits do not flicker.
    for (int i = 0; i < 6; ++i)
        if (AnzAktDigit[i]->Value() != bild.ziffern[i]) AnzAktDigit[i]->setValue(bild.ziffern[i]);
    for (int i = 0; i < 2; ++i) {
        const auto art = static_cast<TQVX_LEDSeparator::TSeparator>(bild.trenner[i]);
        if (AnzAktSeparator[i]->Separator() != art) AnzAktSeparator[i]->setSeparator(art);
    }
}

// ---------------------------------------------------------------- handlers

void TfrmAnzeige::SekundenTimerTimer() { messwerk_->SekundenTimerTimer(); }

void TfrmAnzeige::ModusLabelsGrau() {
    for (const char* name : ModusLabels()) Faerben(Label(name), Farbe::clGray);
}

void TfrmAnzeige::ModusFarben() {
    ModusLabelsGrau();
    for (const std::string& name : AquaLabels(z_.AnzeigeModus)) Faerben(Label(name.c_str()), Farbe::clAqua);
}

void TfrmAnzeige::SpeedButtonAnzeigeClick() {
    z_.AnzeigeModus = static_cast<int16_t>(z_.AnzeigeModus + 1);
    if (z_.AnzeigeModus > 6) z_.AnzeigeModus = 1;
    ModusFarben();
    AnzeigeAktualisieren();
}

void TfrmAnzeige::ModusWaehlen(int16_t modus) {
    z_.AnzeigeModus = static_cast<int16_t>(modus - 1);
    SpeedButtonAnzeigeClick();
}

void TfrmAnzeige::SpeedButtonDatumMouseDown() {
    z_.AnzeigeModusAlt = z_.AnzeigeModus;
    z_.AnzeigeModus = kModusDatum;
    ModusLabelsGrau();
    AnzeigeAktualisieren();
}

void TfrmAnzeige::SpeedButtonDatumMouseUp() {
    z_.AnzeigeModus = static_cast<int16_t>(z_.AnzeigeModusAlt - 1);
    SpeedButtonAnzeigeClick();
}

void TfrmAnzeige::SpeedButtonUhrzeitMouseDown() {
    z_.AnzeigeModusAlt = z_.AnzeigeModus;
    z_.AnzeigeModus = kModusUhrzeit;
    ModusLabelsGrau();
    AnzeigeAktualisieren();
}

void TfrmAnzeige::SpeedButtonUhrzeitMouseUp() { SpeedButtonDatumMouseUp(); }

void TfrmAnzeige::SpeedButtonRestzeitClick() {
    if (SpeedButtonRestzeit->isChecked()) {
        Faerben(LabelGesamt, Farbe::clGray);
        Faerben(LabelRestzeit, Farbe::clAqua);
    } else {
        Faerben(LabelRestzeit, Farbe::clGray);
        Faerben(LabelGesamt, Farbe::clAqua);
    }
    AnzeigeAktualisieren();
}

void TfrmAnzeige::LabelRestzeitClick() {
    SpeedButtonRestzeit->setChecked(true);
    SpeedButtonRestzeitClick();
}

void TfrmAnzeige::LabelGesamtClick() {
    SpeedButtonRestzeit->setChecked(false);
    SpeedButtonRestzeitClick();
}

void TfrmAnzeige::SpeedButtonOptionenClick() {
    WahlVerbindung->setChecked(z_.IstOnline);
    WahlVerbindung->setEnabled(z_.ManuellOnline);
    WahlFreierBereich->setEnabled(false);
    WahlFreierBereich->setChecked(false);
    if (z_.IstOnline) {
        WahlFreierBereich->setEnabled(z_.ManuellFrei);
        WahlFreierBereich->setChecked(z_.ImFreienBereich);
    }
    PopupMenu1->popup(mapToGlobal(SpeedButtonOptionen->geometry().topLeft() + QPoint(5, 5)));
}

void TfrmAnzeige::SpeedButtonSymbolClick() {
    VordergrundSetzen(false);
    showMinimized();
}

void TfrmAnzeige::WahlSondertarifClick() { WahlSondertarifAktion->toggle(); }

void TfrmAnzeige::WahlSignalClick() { WahlSignalAktion->toggle(); }

void TfrmAnzeige::WahlVerbindungClick() {
    if (!z_.ManuellOnline) return;
    if (LabelOnlineFarbe() == Farbe::clFuchsia) {
        Faerben(LabelOnline, Farbe::clGray);
        Faerben(LabelFrei, Farbe::clGray);
    } else {
        Faerben(LabelOnline, Farbe::clFuchsia);
    }
}

void TfrmAnzeige::WahlFreierBereichClick() {
    if (!z_.ManuellFrei) return;
    if (z_.IstOnline) {
        z_.ImFreienBereich = !z_.ImFreienBereich;
        Faerben(LabelFrei, z_.ImFreienBereich ? Farbe::clLime : Farbe::clGray);
    } else {
        Faerben(LabelFrei, Farbe::clGray);
    }
}

void TfrmAnzeige::LabelLogClick() {
    messwerk_->NaechstesPrivatLogbuch();
    LabelLogbuchAktualisieren();
}

void TfrmAnzeige::ModalZeigen(QDialog* dialog) {
    if (!dialog) return;
    VordergrundSetzen(false);  // the engine gives it back once the dialog has closed
    dialog->exec();
}

void TfrmAnzeige::WahlEinstellungenClick() { ModalZeigen(frmOptionen); }

void TfrmAnzeige::WahlLogbuchGesamtClick() { ModalZeigen(frmLogbuch); }

void TfrmAnzeige::WahlLogbuchPrivatClick() { ModalZeigen(frmPrivat); }

void TfrmAnzeige::WahlInfoClick() { ModalZeigen(frmAbout); }

void TfrmAnzeige::WahlHilfeClick() { HilfeZeigen(QStringLiteral("Topic_00000")); }

void TfrmAnzeige::HilfeZeigen(const QString& thema) {
    if (!hilfe_) hilfe_ = new Hilfefenster();
    hilfe_->Zeigen(thema);
}
