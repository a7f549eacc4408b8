// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "core/Messzustand.h"
#include "core/Speicher.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct Standardtarif;
class Textgitter;

namespace Optionen {
class RadioGruppe;
}  // namespace Optionen

// The modal dialog "Optionen einstellen...": shows the settings when it opens, takes them over,
// saves them and adjusts the main window on OK; "Abbruch" leaves memory and files as they were.
class TfrmOptionen : public QDialog {
    Q_OBJECT
public:
    // hauptfensterAnpassen: called once after a successful save, to set the main window's port
    // and display kind from the new settings. hilfe(thema): opens the help window at a topic,
    // "" for its contents.
    TfrmOptionen(Messzustand& z, Dateispeicher& speicher, std::function<void()> hauptfensterAnpassen,
                 std::function<void(const QString&)> hilfe, QWidget* parent = nullptr);

    // Fills every control from the settings; runs each time the dialog is shown.
    void FormShow();
    // Takes every control over into the settings, saves them and closes the dialog with OK.
    // A refused write shows its message; the dialog then stays open.
    void BitBtnOKClick();
    void CheckBoxFensterClick();
    void CheckBoxAOLClick();
    void SpeedButtonCityClick();
    void SpeedButtonR50Click();
    void SpeedButtonR200Click();
    void SpeedButtonFernClick();

    // Shows a refused write; empty = the program's standard error box at once.
    std::function<void(const QString&)> schreibfehler;
    // Told, besides the page's own label, that the holidays of the year did not all find a place.
    std::function<void(const QString&)> feiertagsHinweis;
    // Whether a serial device is the system's console (the machine's Konsolenwaechter unless set).
    std::function<bool(const std::string&)> istKonsole;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void SeiteGrunddaten(QWidget* seite);
    void SeiteFreiminuten(QWidget* seite);
    void SeiteFeiertage(QWidget* seite);
    void SeiteTarife(QWidget* seite);
    void SeiteOptionen(QWidget* seite);
    void TarifLaden(const Standardtarif& tarif);
    void GeraetHinweisSetzen();
    void KonsolenHinweisAktualisieren();

    Messzustand& z_;
    Dateispeicher& speicher_;
    std::function<void()> hauptfensterAnpassen_;
    std::function<void(const QString&)> hilfe_;
    QString gezeigteZusatzFreidauer_;
    QString gezeigteKostengrenze_;  // as shown: an untouched limit is no value entered

    QTabWidget* Register = nullptr;
    // Grunddaten
    QLineEdit* EditTelefoneinheit = nullptr;
    QLineEdit* EditOnlineGrundkosten = nullptr;
    QLineEdit* EditOnlineFreistunden = nullptr;
    QLineEdit* EditOnlineEinheitDauer = nullptr;
    QLineEdit* EditOnlineEinheitKosten = nullptr;
    QLineEdit* EditAbrechnungsTag = nullptr;
    QLineEdit* EditAbrechnungsMonat = nullptr;
    // Freiminuten
    QLineEdit* EditZusatzFreidauer = nullptr;
    QLineEdit* EditKostengrenze = nullptr;  // page "Grunddaten", Pfennig, 0 = none
    QPushButton* BitBtnFeiertage = nullptr;  // page "Feiertage": the holidays of the year
    // Feiertage, Tarife
    Textgitter* TabelleFeiertage = nullptr;
    Textgitter* TabelleTarife = nullptr;
    // Optionen
    QCheckBox* CheckBoxOnline = nullptr;
    QCheckBox* CheckBoxFrei = nullptr;
    Optionen::RadioGruppe* RadioGroupPort = nullptr;
    QLineEdit* EditStartDatei = nullptr;
    QLineEdit* EditModemGeraet = nullptr;
    QComboBox* ComboBoxNetzwerkschnittstelle = nullptr;  // empty = the modem's carrier is the line
    Optionen::RadioGruppe* RadioGroupAnzeige = nullptr;
    QCheckBox* CheckBoxFenster = nullptr;
    QCheckBox* CheckBoxAOL = nullptr;
    QCheckBox* CheckBoxDigitalanzeige = nullptr;
    QCheckBox* CheckBoxAutostart = nullptr;
    QLabel* LabelKonsolenHinweis = nullptr;  // while the chosen port is the console
    // Buttons
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAbbruch = nullptr;
    QPushButton* BitBtnHilfe = nullptr;
};
