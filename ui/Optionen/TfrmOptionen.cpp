#include "TfrmOptionen.h"

#include "Formate.h"
#include "FeiertageDesJahres.h"
#include "FeiertagsHinweis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QtMath>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "Anmeldestart.h"
#include "Autostart.h"
#include "Bedienelemente.h"
#include "Eingabegrenzen.h"
#include "Meldungen.h"
#include "NetzwerkSonde.h"
#include "Standardtarife.h"

using Optionen::GitterBauen;
using Optionen::LaengenGrenze;
using Optionen::RadioGruppe;

namespace {

constexpr int kBreite = 492, kHoehe = 323;
constexpr int kTextHoehe = 15;    // height of a line of the dialog's text
constexpr int kTextLaenge = 255;  // longest text a setting holds

const QColor kSchwarz(0, 0, 0), kGrau(0x80, 0x80, 0x80), kMarine(0, 0, 0x80), kViolett(0x80, 0, 0x80);

// Arial at the size whose lines are kTextHoehe pixels high: the sizes the controls are laid
// out for fit that font.
QFont DialogSchrift() {
    QFont schrift(QStringLiteral("Arial"));
    int groesse = kTextHoehe;
    for (;;) {
        schrift.setPixelSize(groesse);
        if (groesse <= 6 || QFontMetrics(schrift).height() <= kTextHoehe) return schrift;
        --groesse;
    }
}

void Faerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

QLabel* Beschriftung(QWidget* eltern, const char* name, int x, int y, const QString& text,
                     const QColor& farbe = kSchwarz) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Faerben(l, farbe);
    l->adjustSize();
    l->move(x, y);
    return l;
}

QLabel* Umbruchtext(QWidget* eltern, const char* name, QRect platz, const QString& text,
                    const QColor& farbe = kSchwarz, Qt::Alignment ausrichtung = Qt::AlignLeft) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setAlignment(ausrichtung | Qt::AlignTop);
    Faerben(l, farbe);
    l->setGeometry(platz);
    return l;
}

QLineEdit* Eingabe(QWidget* eltern, const char* name, QRect platz, const QString& text,
                   int hoechstens = 0) {
    auto* e = new QLineEdit(text, eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(platz);
    if (hoechstens > 0) e->setValidator(new LaengenGrenze(hoechstens, e));
    return e;
}

QCheckBox* Ankreuzfeld(QWidget* eltern, const char* name, QRect platz, const QString& text) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QString::fromLatin1(name));
    // Wide enough for its caption: the boxes have free room to their right.
    platz.setWidth(std::max(platz.width(), c->sizeHint().width()));
    c->setGeometry(platz);
    return c;
}

// The explanatory texts are broken into lines for their box: they get the largest size up to
// the dialog's at which every line fits without wrapping.
QPlainTextEdit* Merktext(QWidget* eltern, const char* name, QRect platz, const QStringList& zeilen) {
    auto* m = new QPlainTextEdit(eltern);
    m->setObjectName(QString::fromLatin1(name));
    m->setGeometry(platz);
    m->setReadOnly(true);
    m->setPlainText(zeilen.join(QLatin1Char('\n')));
    const int rand = 2 * (m->frameWidth() + qCeil(m->document()->documentMargin())) + 2;
    QFont schrift = m->font();
    for (int groesse = schrift.pixelSize(); groesse > 6; --groesse) {
        schrift.setPixelSize(groesse);
        const QFontMetrics fm(schrift);
        int breiteste = 0;
        for (const QString& z : zeilen) breiteste = std::max(breiteste, fm.horizontalAdvance(z));
        if (breiteste <= platz.width() - rand &&
            fm.lineSpacing() * zeilen.size() <= platz.height() - rand)
            break;
    }
    m->setFont(schrift);
    return m;
}

// A decimal integer: optional blanks, an optional sign, digits, optional blanks, within 32 bits.
// Anything else gives the fallback, as a setting keeps its value when the text is no number.
int32_t ZahlOderVorgabe(const QString& text, int32_t vorgabe) {
    const QString t = text.trimmed();
    int i = 0;
    bool negativ = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negativ = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size()) return vorgabe;
    int64_t wert = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return vorgabe;
        wert = wert * 10 + (c - u'0');
        if (wert > int64_t{std::numeric_limits<int32_t>::max()} + 1) return vorgabe;
    }
    if (negativ) wert = -wert;
    if (wert < std::numeric_limits<int32_t>::min() || wert > std::numeric_limits<int32_t>::max())
        return vorgabe;
    return static_cast<int32_t>(wert);
}

// The low 16 bits, as a 16-bit setting keeps them.
int16_t Kurz(int64_t wert) { return static_cast<int16_t>(static_cast<uint16_t>(wert & 0xFFFF)); }

// The first kTextLaenge characters (whole code points), as UTF-8.
std::string Gekuerzt(const QString& text) {
    const QList<uint> zeichen = text.toUcs4();
    if (zeichen.size() <= kTextLaenge) return text.toStdString();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(zeichen.constData()), kTextLaenge)
        .toStdString();
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A unit length with at least three digits after any sign: 5 -> "005", -5 -> "-005".
QString Tarifzelle(int16_t sekunden) { return Text(ZahlText(sekunden, 3)); }

struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace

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
    setFont(DialogSchrift());
    Faerben(this, kSchwarz);
    setFixedSize(kBreite, kHoehe);

    Register = new QTabWidget(this);
    Register->setObjectName(QStringLiteral("Register"));
    Register->setGeometry(0, 0, kBreite, kHoehe);
    Register->tabBar()->setUsesScrollButtons(false);
    Register->tabBar()->setExpanding(false);
    Register->tabBar()->setElideMode(Qt::ElideNone);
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
        b->setAutoDefault(false);
        b->setGeometry(k.links, 276, 110, 33);
        b->raise();
        *k.knopf = b;
    }
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmOptionen::BitBtnOKClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] {
        if (hilfe_) hilfe_(QString());
    });
    // Typing is limited to what each setting holds (a tariff cell to 16 bits).
    Optionen::OptionenEingabenBegrenzen(this);
}

void TfrmOptionen::SeiteGrunddaten(QWidget* s) {
    Beschriftung(s, "Label1", 20, 12, "Kosten für 1 Telefoneinheit:");
    EditTelefoneinheit = Eingabe(s, "EditTelefoneinheit", {188, 9, 61, 22}, "12");
    Beschriftung(s, "Label17", 258, 12, "Pf");
    Beschriftung(s, "Label18", 283, 12, "(12)", kGrau);

    auto* g = new QGroupBox(QStringLiteral(" Onlinedaten: "), s);
    g->setObjectName(QStringLiteral("GroupBox1"));
    g->setGeometry(10, 34, 462, 202);
    Faerben(g, kMarine);
    Beschriftung(g, "Label2", 49, 22, "Grundkosten je Monat:");
    EditOnlineGrundkosten = Eingabe(g, "EditOnlineGrundkosten", {219, 20, 61, 22}, "990");
    Beschriftung(g, "Label9", 299, 22, "Pf");
    Beschriftung(g, "Label13", 349, 22, "(990)", kGrau);
    Beschriftung(g, "Label3", 49, 49, "monatliche Freistunden:");
    EditOnlineFreistunden = Eingabe(g, "EditOnlineFreistunden", {219, 47, 61, 22}, "7200");
    Beschriftung(g, "Label10", 299, 49, "sek.");
    Beschriftung(g, "Label14", 349, 49, "(7200)", kGrau);
    Beschriftung(g, "Label4", 49, 77, "Dauer einer Onlineeinheit:");
    EditOnlineEinheitDauer = Eingabe(g, "EditOnlineEinheitDauer", {219, 75, 61, 22}, "60");
    Beschriftung(g, "Label11", 299, 77, "sek.");
    Beschriftung(g, "Label15", 349, 77, "(60)", kGrau);
    Beschriftung(g, "Label5", 49, 104, "Kosten einer Onlineeinheit:");
    EditOnlineEinheitKosten = Eingabe(g, "EditOnlineEinheitKosten", {219, 102, 61, 22}, "10");
    Beschriftung(g, "Label12", 299, 104, "Pf");
    Beschriftung(g, "Label16", 349, 104, "(10)", kGrau);
    // The sentence runs a few pixels wider than it was laid out for, so the two small edits and
    // the end of the sentence sit 8 pixels further right, and the reminder text gets the room
    // for two lines.
    Beschriftung(g, "Label6", 18, 138, "Die Abrechnung durch AOL erfolgt jeweils am ");
    EditAbrechnungsTag = Eingabe(g, "EditAbrechnungsTag", {282, 135, 30, 22}, "15", 2);
    Beschriftung(g, "Label7", 317, 138, ". des Monats (0 Uhr).");
    Umbruchtext(g, "Label19", {18, 160, 256, 35},
                "Die nächste Erinnerung zum Löschen des Logbuches erfolgt  im Monat: ");
    EditAbrechnungsMonat = Eingabe(g, "EditAbrechnungsMonat", {282, 166, 30, 22}, "12", 2);
    // The monthly cost limit, in the room beside the reminder month: two lines a size smaller,
    // so that "Kostengrenze" fits whole.
    QLabel* grenze = Umbruchtext(g, "LabelKostengrenze", {320, 160, 80, 35}, "Kostengrenze je Monat:");
    QFont klein = grenze->font();
    klein.setPixelSize(12);
    grenze->setFont(klein);
    EditKostengrenze = Eingabe(g, "EditKostengrenze", {401, 166, 40, 22}, "0");
    Beschriftung(g, "LabelKostengrenzePf", 444, 169, "Pf");
}

void TfrmOptionen::SeiteFreiminuten(QWidget* s) {
    Merktext(s, "Memo3", {14, 12, 455, 162},
             {"AOL vergibt für besondere Anläße (z.Bsp. BETA-Tester) zusätzliche Freiminuten, ",
              "welche auch nach Ablauf des akt. Abrechnungszeitraumes nicht verfallen ",
              "sondern solange bestehen beleiben, bis diese Zeit von Ihnen aufgebraucht ",
              "worde.",
              "Falls Sie solche zusätzlichen Freiminuten erhalten, tragen Sie die Zeitdauer (in ",
              "sek.) bitte hier ein. Dieser Wert wird von AOL-Kostrix selbstständig ",
              "korrigiert, wenn Sie diese Freiminuten in Anspruch nehmen.",
              "Wenn Sie neue Freiminuten erhalten, und die alten noch nicht vollständig ",
              "aufgebraucht sind, erhöhen Sie hier bitte den aktuellen Wert um die neu ",
              "erhaltene Zeitdauer."});
    Umbruchtext(s, "Label22", {68, 192, 172, 39},
                "aktueller Stand der zusätzlich übertragbaren  Freiminuten:", kViolett);
    EditZusatzFreidauer = Eingabe(s, "EditZusatzFreidauer", {259, 196, 61, 22}, "10");
    Beschriftung(s, "Label23", 339, 199, "sek.");
    Beschriftung(s, "Label20", 377, 200, "(3600)", kGrau);
}

void TfrmOptionen::SeiteFeiertage(QWidget* s) {
    TabelleFeiertage = GitterBauen(2, 21, 17, s);
    TabelleFeiertage->setObjectName(QStringLiteral("TabelleFeiertage"));
    TabelleFeiertage->setGeometry(17, 47, 140, 182);
    for (int sp = 0; sp < 2; ++sp) TabelleFeiertage->SpaltenBreiteSetzen(sp, 60);
    auto* m = Merktext(s, "Memo1", {180, 48, 276, 124},
                       {"Tragen Sie hier bitte die Feiertage ein.",
                        "Die Reihenfolge der Einträge in der Tabelle ist ", "beliebig.", "",
                        "In der Tagesanzeige erscheinen Samstag, ",
                        "Sonntag und Feiertage grün, wärend die Tage ",
                        "mit Werktagstarif gelb dargestellt werden."});
    QPalette p = m->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    m->setPalette(p);
    Optionen::FeiertagsHinweisEinrichten(s, *TabelleFeiertage, z_.trenner.datum);
    BitBtnFeiertage = Optionen::FeiertagsknopfEinrichten(
        s, *TabelleFeiertage, z_.trenner.datum, [this] { return DekodiereDatum(speicher_.Zeitgeber().Jetzt().lokal).jahr; },
        [this](const QString& text) {
            if (feiertagsHinweis) {
                feiertagsHinweis(text);
                return;
            }
            QMessageBox box(QMessageBox::Information, QString::fromUtf8(kProgrammTitel), text, QMessageBox::Ok, this);
            box.setButtonText(QMessageBox::Ok, "OK");
            box.exec();
        });
}

void TfrmOptionen::SeiteTarife(QWidget* s) {
    Merktext(s, "Memo2", {10, 10, 461, 45},
             {"Tragen Sie hier bitte die Dauer einer Einheit (in sek.) ein. Der Sondertarif dient für ",
              "spezielle Aktionen, welche die Telekom manchmal veranstaltet."});
    TabelleTarife = GitterBauen(4, 25, 17, s);
    TabelleTarife->setObjectName(QStringLiteral("TabelleTarife"));
    TabelleTarife->setGeometry(10, 67, 357, 165);
    for (int sp = 0; sp < 4; ++sp) TabelleTarife->SpaltenBreiteSetzen(sp, 90);
    Umbruchtext(s, "Label21", {380, 66, 90, 32}, "Standardtarife laden:", kMarine, Qt::AlignHCenter);

    const struct {
        const char* name;
        int oben;
        void (TfrmOptionen::*klick)();
    } knoepfe[] = {
        {"SpeedButtonCity", 101, &TfrmOptionen::SpeedButtonCityClick},
        {"SpeedButtonR50", 131, &TfrmOptionen::SpeedButtonR50Click},
        {"SpeedButtonR200", 161, &TfrmOptionen::SpeedButtonR200Click},
        {"SpeedButtonFern", 191, &TfrmOptionen::SpeedButtonFernClick},
    };
    for (size_t i = 0; i < std::size(knoepfe); ++i) {
        auto* b = new QToolButton(s);
        b->setObjectName(QString::fromLatin1(knoepfe[i].name));
        b->setText(QString::fromUtf8(Standardtarife()[i].name.data(),
                                     static_cast<qsizetype>(Standardtarife()[i].name.size())));
        b->setGeometry(380, knoepfe[i].oben, 90, 25);
        b->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
        connect(b, &QToolButton::clicked, this, knoepfe[i].klick);
    }
}

void TfrmOptionen::SeiteOptionen(QWidget* s) {
    CheckBoxOnline = Ankreuzfeld(s, "CheckBoxOnline", {20, 19, 257, 17},
                                 "automatisches Erkennen der Verbindung");
    CheckBoxFrei = Ankreuzfeld(s, "CheckBoxFrei", {20, 43, 265, 17},
                               "autom. Erkennen der freien Bereiche im AOL");
    RadioGroupPort = new RadioGruppe(QStringLiteral(" Modemport "),
                                     {"COM1", "COM2", "COM3", "COM4"}, 2, s);
    RadioGroupPort->setObjectName(QStringLiteral("RadioGroupPort"));
    RadioGroupPort->setGeometry(20, 70, 233, 69);
    Umbruchtext(s, "Label8", {20, 153, 232, 46},
                "folgendes Programm beim Start von Kostrix automatisch starten ( z.Bsp.: "
                "C:\\AOL30I\\WAOL.EXE):");
    EditStartDatei = Eingabe(s, "EditStartDatei", {20, 205, 235, 22}, QString());
    RadioGroupAnzeige = new RadioGruppe(QStringLiteral(" Erneuern der Anzeige "),
                                        {"jede Sekunde", "aller 5 Sekunden", "aller 10 Sekunden"},
                                        1, s);
    RadioGroupAnzeige->setObjectName(QStringLiteral("RadioGroupAnzeige"));
    RadioGroupAnzeige->setGeometry(301, 20, 169, 107);
    CheckBoxFenster = Ankreuzfeld(s, "CheckBoxFenster", {300, 149, 165, 17}, "Anzeige in akt. Titelzeile");
    CheckBoxAOL = Ankreuzfeld(s, "CheckBoxAOL", {300, 174, 165, 17}, "Anzeige in AOL-Titelzeile");
    CheckBoxDigitalanzeige = Ankreuzfeld(s, "CheckBoxDigitalanzeige", {300, 198, 165, 17},
                                         "Digitalanzeige verwenden");
    // Setting either box by program runs the same rule as a click, so that the two stay
    // exclusive also while the dialog fills itself.
    connect(CheckBoxFenster, &QCheckBox::toggled, this, &TfrmOptionen::CheckBoxFensterClick);
    connect(CheckBoxAOL, &QCheckBox::toggled, this, &TfrmOptionen::CheckBoxAOLClick);

    // The device of the modem port, in the free corner below the display switches.
    auto* hinweis = Beschriftung(s, "LabelModemGeraet", 300, 225, "Gerät:");
    EditModemGeraet = Eingabe(s, "EditModemGeraet", {345, 222, 125, 22}, QString());
    const QString tipp = QStringLiteral("Gerät des Modemports; leer = Standard (/dev/ttyS0 bis /dev/ttyS3)");
    hinweis->setToolTip(tipp);
    EditModemGeraet->setToolTip(tipp);
    for (int i = 0; i < RadioGroupPort->Anzahl(); ++i)
        connect(RadioGroupPort->Knopf(i), &QRadioButton::toggled, this,
                &TfrmOptionen::GeraetHinweisSetzen);

    // A network interface as the line instead of the modem, beside the port choice below the
    // refresh choice; the list is filled anew at every showing, as ppp0 exists only while a call
    // is up.
    auto* netz = Beschriftung(s, "LabelNetzwerkschnittstelle", 258, 130, "Netzwerkschnittstelle:");
    ComboBoxNetzwerkschnittstelle = new QComboBox(s);
    ComboBoxNetzwerkschnittstelle->setObjectName(QStringLiteral("ComboBoxNetzwerkschnittstelle"));
    ComboBoxNetzwerkschnittstelle->setEditable(true);
    ComboBoxNetzwerkschnittstelle->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxNetzwerkschnittstelle->setGeometry(388, 127, 82, 21);
    const QString netzTipp = QStringLiteral(
        "Netzwerkschnittstelle, deren Verbindung gezählt wird (z.Bsp. ppp0, wwan0, usb0); "
        "leer = Trägerleitung des Modems");
    netz->setToolTip(netzTipp);
    ComboBoxNetzwerkschnittstelle->setToolTip(netzTipp);

    // Start at login, below the companion program, which also starts with the session.
    CheckBoxAutostart = Ankreuzfeld(s, "CheckBoxAutostart", {20, 231, 235, 17}, "beim Anmelden starten");
}

// The empty edit shows the device that the chosen port uses by default.
void TfrmOptionen::GeraetHinweisSetzen() {
    const int port = RadioGroupPort->ItemIndex();
    EditModemGeraet->setPlaceholderText(port >= 0 ? QStringLiteral("/dev/ttyS%1").arg(port)
                                                  : QString());
}

void TfrmOptionen::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        if (QScreen* bildschirm = screen())
            move(bildschirm->availableGeometry().center() - rect().center());
        Register->setCurrentIndex(0);
        FormShow();
    }
    QDialog::showEvent(e);
}

// The dialog has no system menu and no cancel key: it closes only through "OK" and "Abbruch".
void TfrmOptionen::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmOptionen::closeEvent(QCloseEvent* e) {
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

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
    EditKostengrenze->setText(QString::number(z_.Kostengrenze));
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
    for (int i = 1; i <= kAnzahlFeiertage; ++i) {
        f.ZelleSetzen(0, i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        f.ZelleSetzen(1, i, Text(z_.Feiertage[static_cast<size_t>(i)]));
    }

    CheckBoxOnline->setChecked(!z_.ManuellOnline);
    CheckBoxFrei->setChecked(!z_.ManuellFrei);
    EditStartDatei->setText(Text(z_.Startdatei));
    RadioGroupAnzeige->SetItemIndex(z_.AnzeigeRefresh);
    CheckBoxDigitalanzeige->setChecked(z_.Digitalanzeige);
    RadioGroupPort->SetItemIndex(z_.ModemPort);
    EditModemGeraet->setText(Text(z_.ModemGeraet));
    GeraetHinweisSetzen();
    ComboBoxNetzwerkschnittstelle->clear();
    ComboBoxNetzwerkschnittstelle->addItem(QString());
    for (const std::string& name : Netzwerkschnittstellen()) ComboBoxNetzwerkschnittstelle->addItem(Text(name));
    ComboBoxNetzwerkschnittstelle->setEditText(Text(z_.Netzwerkschnittstelle));
    CheckBoxFenster->setChecked(z_.AnzeigeAktFenster);
    CheckBoxAOL->setChecked(z_.AnzeigeAOLFenster);
    gezeigteZusatzFreidauer_ = QString::number(z_.ZusatzFreidauer);
    EditZusatzFreidauer->setText(gezeigteZusatzFreidauer_);
    CheckBoxAutostart->setChecked(AutostartAn());
}

void TfrmOptionen::CheckBoxFensterClick() {
    if (CheckBoxFenster->isChecked() && CheckBoxAOL->isChecked()) CheckBoxAOL->setChecked(false);
}

void TfrmOptionen::CheckBoxAOLClick() {
    if (CheckBoxAOL->isChecked() && CheckBoxFenster->isChecked()) CheckBoxFenster->setChecked(false);
}

void TfrmOptionen::TarifLaden(const Standardtarif& tarif) {
    auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    TabelleTarife->EditorSchliessen();
    for (int r = 1; r <= 24; ++r) TabelleTarife->ZelleSetzen(1, r, text(tarif.werktags[r - 1]));
    for (int r = 1; r <= 24; ++r) TabelleTarife->ZelleSetzen(2, r, text(tarif.feiertag[r - 1]));
}

void TfrmOptionen::SpeedButtonCityClick() { TarifLaden(Standardtarife()[0]); }
void TfrmOptionen::SpeedButtonR50Click() { TarifLaden(Standardtarife()[1]); }
void TfrmOptionen::SpeedButtonR200Click() { TarifLaden(Standardtarife()[2]); }
void TfrmOptionen::SpeedButtonFernClick() { TarifLaden(Standardtarife()[3]); }

void TfrmOptionen::BitBtnOKClick() {
    TabelleFeiertage->EditorSchliessen();
    TabelleTarife->EditorSchliessen();

    auto zahl = [](const QLineEdit* e, int32_t bisher) { return ZahlOderVorgabe(e->text(), bisher); };
    z_.EinheitenKosten = zahl(EditTelefoneinheit, z_.EinheitenKosten);
    z_.OnlineGrundkosten = zahl(EditOnlineGrundkosten, z_.OnlineGrundkosten);
    z_.OnlineFreidauer = zahl(EditOnlineFreistunden, z_.OnlineFreidauer);
    z_.OnlineDauer = zahl(EditOnlineEinheitDauer, z_.OnlineDauer);
    z_.OnlineKosten = zahl(EditOnlineEinheitKosten, z_.OnlineKosten);
    z_.OnlineAbrechnung = zahl(EditAbrechnungsTag, z_.OnlineAbrechnung);
    z_.LogbuchMonat = Kurz(int64_t{zahl(EditAbrechnungsMonat, int32_t{z_.LogbuchMonat} + 1)} - 1);
    z_.Kostengrenze = zahl(EditKostengrenze, z_.Kostengrenze);

    for (int r = 1; r <= 24; ++r) {
        const size_t h = static_cast<size_t>(r - 1);
        z_.TarifWerktags[h] = Kurz(ZahlOderVorgabe(TabelleTarife->Zelle(1, r), z_.TarifWerktags[h]));
        z_.TarifFeiertag[h] = Kurz(ZahlOderVorgabe(TabelleTarife->Zelle(2, r), z_.TarifFeiertag[h]));
        z_.TarifSonder[h] = Kurz(ZahlOderVorgabe(TabelleTarife->Zelle(3, r), z_.TarifSonder[h]));
    }
    for (int i = 1; i <= kAnzahlFeiertage; ++i)
        z_.Feiertage[static_cast<size_t>(i)] = Gekuerzt(TabelleFeiertage->Zelle(1, i));

    z_.ManuellOnline = !CheckBoxOnline->isChecked();
    z_.ManuellFrei = !CheckBoxFrei->isChecked();
    z_.Startdatei = Gekuerzt(EditStartDatei->text());
    z_.AnzeigeRefresh = Kurz(RadioGroupAnzeige->ItemIndex());
    z_.Digitalanzeige = CheckBoxDigitalanzeige->isChecked();
    z_.ModemPort = Kurz(RadioGroupPort->ItemIndex());
    z_.ModemGeraet = Gekuerzt(EditModemGeraet->text().trimmed());
    z_.Netzwerkschnittstelle = Gekuerzt(ComboBoxNetzwerkschnittstelle->currentText().trimmed());
    z_.AnzeigeAktFenster = CheckBoxFenster->isChecked();
    z_.AnzeigeAOLFenster = CheckBoxAOL->isChecked();
    // The meter lowers the extra free time while it is used up, also while the dialog is open:
    // an edit the user left alone must not give back what was used meanwhile.
    if (EditZusatzFreidauer->text() != gezeigteZusatzFreidauer_)
        z_.ZusatzFreidauer = zahl(EditZusatzFreidauer, z_.ZusatzFreidauer);

    try {
        Sanduhr sanduhr;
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
        return;
    }
    if (hauptfensterAnpassen_) hauptfensterAnpassen_();
    accept();
}
