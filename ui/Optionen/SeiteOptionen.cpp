// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/TfrmOptionen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "hooks/Konsolenwaechter.h"
#include "hooks/NetzwerkSonde.h"
#include "hooks/SerielleSonde.h"
#include "ui/Optionen/Bedienelemente.h"
#include "ui/Optionen/Einstellhinweise.h"
#include "ui/Optionen/Seitenbausteine.h"

using Optionen::Ankreuzfeld;
using Optionen::Beschriftung;
using Optionen::Eingabe;
using Optionen::RadioGruppe;
using Optionen::Umbruchtext;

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
    // A name no interface can bear is shown red, as a holiday that is never recognised, with
    // the reason as its tip, as soon as it is shown or typed.
    connect(ComboBoxNetzwerkschnittstelle, &QComboBox::editTextChanged, this, [this, netzTipp](const QString& text) {
        const std::string fehler = SchnittstellennameFehler(text.trimmed().toStdString());
        QLineEdit* feld = ComboBoxNetzwerkschnittstelle->lineEdit();
        QPalette farben = feld->palette();
        farben.setColor(QPalette::Text, fehler.empty() ? palette().color(QPalette::Text) : QColor(255, 0, 0));
        feld->setPalette(farben);
        ComboBoxNetzwerkschnittstelle->setToolTip(
            fehler.empty() ? netzTipp
                           : QString::fromUtf8("Keine Netzwerkschnittstelle kann so heißen: der Name %1.")
                                 .arg(QString::fromStdString(fehler)));
    });

    // The console hint, below the port choice: the line is the port's carrier only while
    // recognised automatically and no network interface is named.
    LabelKonsolenHinweis = Optionen::KonsolenHinweisEinrichten(s);
    for (int i = 0; i < RadioGroupPort->Anzahl(); ++i)
        connect(RadioGroupPort->Knopf(i), &QRadioButton::toggled, this, &TfrmOptionen::KonsolenHinweisAktualisieren);
    connect(EditModemGeraet, &QLineEdit::textChanged, this, &TfrmOptionen::KonsolenHinweisAktualisieren);
    connect(ComboBoxNetzwerkschnittstelle, &QComboBox::editTextChanged, this,
            &TfrmOptionen::KonsolenHinweisAktualisieren);
    connect(CheckBoxOnline, &QCheckBox::toggled, this, &TfrmOptionen::KonsolenHinweisAktualisieren);

    // Start at login, below the companion program, which also starts with the session.
    CheckBoxAutostart = Ankreuzfeld(s, "CheckBoxAutostart", {20, 231, 235, 17}, "beim Anmelden starten");
}

void TfrmOptionen::KonsolenHinweisAktualisieren() {
    Messzustand gewaehlt;
    gewaehlt.ModemPort = static_cast<int16_t>(RadioGroupPort->ItemIndex());
    gewaehlt.ModemGeraet = EditModemGeraet->text().trimmed().toStdString();
    const std::string geraet = SerielleSchnittstelle(gewaehlt);
    const bool seriell = CheckBoxOnline->isChecked() && ComboBoxNetzwerkschnittstelle->currentText().trimmed().isEmpty();
    const bool konsole = seriell && !geraet.empty() &&
                         (istKonsole ? istKonsole(geraet) : Konsolenwaechter().IstKonsole(geraet));
    const QString port = gewaehlt.ModemGeraet.empty() ? QStringLiteral("COM%1").arg(gewaehlt.ModemPort + 1)
                                                      : QString::fromStdString(geraet);
    Optionen::KonsolenHinweisSetzen(LabelKonsolenHinweis, konsole, port, geraet);
}
