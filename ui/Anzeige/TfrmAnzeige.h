// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Kostengrenze.h"
#include "ui/Meldungen/Meldungen.h"
#include "core/Messwerk.h"
#include "core/Messzustand.h"
#include "core/Schnittstellen.h"
#include "core/Sitzung.h"
#include "Version.h"

class KlickLabel;
class Kostenmeldung;
class QAction;
class QFont;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TQVX_LEDDigit;
class TQVX_LEDSeparator;
class Fenstersystem;
class Taktsparer;
class Titelanzeige;
class Hilfefenster;
class Statussymbol;

inline constexpr const char* kFensterTitel = "AOL-Kostrix   V " KOSTRIX_VERSION;
inline constexpr const char* kAbrechnungsHinweis =
    "AOL hat Ihre monatliche Abrechnung der Gebühren vorgenommen. Sie sollten jetzt Ihr Logbuch "
    "löschen, damit die Gesamtwerte zurückgesetzt  und die Gesamtkosten für den laufenden "
    "Abrechnungszeitraum korrekt angezeigt werden.";

// What the main window works with. The real program passes the machine's clock, serial probe
// and window system (through the session); tests pass their own.
struct AnzeigeTeile {
    Messzustand& z;
    Sitzung& sitzung;  // the storage, the engine, the start and the end of the run
    Fenstersystem* fenster = nullptr;  // title-bar display; none = no other windows' titles
    // Directory that holds TARIMET.INI and TARIMET.LOG (see DateiVerzeichnis).
    std::string dateiVerzeichnis;
    // Available area of the primary screen; empty = ask the platform.
    std::function<QRect()> bildschirm;
    // Shows a modal message box; empty = QMessageBox. Tests record the messages instead.
    std::function<void(QMessageBox::Icon, const QString&)> meldung;
    // The program's message queue, shared with its other windows; none = one of the window's own.
    Meldungen* meldungen = nullptr;
    // The program sleeps through the ticks that would find nothing to do (Taktsparer); the
    // tests drive every tick themselves. The line's announcements wake it.
    bool taktSparen = false;
    Traegersonde* leitung = nullptr;
    // The meter also sits in the desktop's status area (Statussymbol); the tests leave it out.
    bool statussymbol = false;
};

// Keeps a window of size `fenster` on the screen area: a left or top edge that would put the
// window past the right or bottom edge is moved back so that the window ends flush with it.
// Negative positions are left as they are.
void ImBildschirmHalten(int16_t& positionX, int16_t& positionY, QSize fenster, QRect bildschirm);

// The main window frmAnzeige: the program as the user sees it. Owns the timer that drives the
// metering engine and implements what the engine needs of the window.
class TfrmAnzeige : public QWidget, public Ansicht {
    Q_OBJECT
public:
    explicit TfrmAnzeige(AnzeigeTeile teile, QWidget* parent = nullptr);
    ~TfrmAnzeige() override;

    // The windows opened from the popup menu (any may be null while it does not exist).
    void DialogeSetzen(QDialog* optionen, QDialog* logbuch, QDialog* about, QDialog* privat);

    Messwerk& messwerk() { return t_.sitzung.messwerk(); }
    // The queue through which every message box of the program is shown.
    Meldungen& meldungen() { return *meldungen_; }

    // After OK in the options dialog: port label and LED or text display from the settings.
    void HauptfensterAnpassen();
    // The caption of LabelLogbuch from the active private logbook.
    void LabelLogbuchAktualisieren();
    // Opens the program's help window at a topic ("Topic_00000" ...; "" = from the start).
    void HilfeZeigen(const QString& thema);
    // A warning from the machine (the port is the console, no access to it): a hint that does
    // not hold the program (HinweisGeben).
    void HinweisMelden(const std::string& text);

    void LEDText(const std::string& text);

    // Ansicht
    bool IstImVordergrund() const override;
    bool IstMinimiert() const override;
    bool AnderesFensterOffen() const override;
    void InDenVordergrund() override;
    Farbe LabelOnlineFarbe() const override;
    void LabelOnlineFaerben(Farbe f) override;
    void LabelFreiFaerben(Farbe f) override;
    void TagFaerben(int wochentag, Farbe f) override;
    bool WahlSignal() const override;
    bool WahlSondertarif() const override;
    void AnzeigeAktualisieren() override;
    void FehlerMelden(const std::string& text) override;

    // A write to `pfad` has succeeded again: its failure may be reported anew.
    void SchreibenGelungen(const std::string& pfad);

    // Handlers of the controls and menu items.
    void SekundenTimerTimer();
    void SpeedButtonAnzeigeClick();
    void ModusWaehlen(int16_t modus);  // the six mode labels
    void SpeedButtonDatumMouseDown();
    void SpeedButtonDatumMouseUp();
    void SpeedButtonUhrzeitMouseDown();
    void SpeedButtonUhrzeitMouseUp();
    void SpeedButtonRestzeitClick();
    void LabelRestzeitClick();
    void LabelGesamtClick();
    void SpeedButtonOptionenClick();
    void MenueVorbereiten();  // check marks and enabled states of the popup menu, before it opens
    void SpeedButtonSymbolClick();
    void WahlSondertarifClick();
    void WahlSignalClick();
    void WahlVerbindungClick();
    void WahlFreierBereichClick();
    void LabelLogClick();
    void WahlEinstellungenClick();
    void WahlLogbuchGesamtClick();
    void WahlLogbuchPrivatClick();
    void WahlHilfeClick();
    void WahlInfoClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Building the window's controls (in the order they lie on top of each other) and wiring them.
    void Aufbauen();
    void FensterGestalten();
    void KopfzeileAnlegen();
    void ModusLabelsAnlegen();
    void WerteAnlegen();
    void LEDAnlegen();
    void LogbuchzeileAnlegen();
    void KnoepfeAnlegen();
    void TimerAnlegen();
    void MenueAnlegen();
    void LabelEinrichten(QLabel* l, const char* name, const QString& text, QRect r, Farbe f, const QFont& font);
    KlickLabel* KlickLabelAnlegen(const char* name, const QString& text, QRect r, Farbe f);
    QLabel* LabelAnlegen(const char* name, const QString& text, QRect r, Farbe f);
    KlickLabel* BildAnlegen(const char* name, const QString& datei);
    QPushButton* KnopfAnlegen(const char* name, const char* text, int links);
    void TaktsparerAnlegen();
    void AnzeigeVerbinden();
    void SchalterVerbinden();
    void MenueVerbinden();
    void FormCreate();
    void FormClose();
    void FormResize();
    QRect Bildschirm() const;
    void RahmenImBildschirm();
    void AnzeigeArtSetzen();
    void ModusFarben();
    void ModusLabelsGrau();
    void ZeitansichtZeigen(int16_t modus);  // kModusDatum or kModusUhrzeit
    void VordergrundSetzen(bool oben);
    void ModalZeigen(QDialog* dialog);
    void PositionMerken();
    void Faerben(QLabel* label, Farbe f);
    void TextSetzen(QLabel* label, const QString& text);  // only when the text differs
    QLabel* Label(const char* name) const;
    void KostengrenzePruefen();

    AnzeigeTeile t_;
    Messzustand& z_;
    std::unique_ptr<Titelanzeige> titel_;
    Taktsparer* taktsparer_ = nullptr;  // only with taktSparen
    QPointer<Hilfefenster> hilfe_;  // may end up owned by a dialog (see Hilfefenster)
    QPointer<QDialog> frmOptionen, frmLogbuch, frmAbout, frmPrivat;

    std::unique_ptr<Meldungen> eigeneMeldungen_;
    Meldungen* meldungen_ = nullptr;
    Sitzung::Startbefund befund_;
    bool tarifHinweisGezeigt_ = false;
    QPoint gespeicherteLage_;  // PositionX/PositionY as read at start
    bool schliesst_ = false;
    Kostenwaechter kostenwaechter_;
    std::unique_ptr<Kostenmeldung> kostenmeldung_;  // made at the first message
    std::unique_ptr<Statussymbol> statussymbol_;  // only with statussymbol

    // The texts of a counter mode as last formatted, kept while the counters stand still: most
    // ticks fall inside one second and change nothing that is shown.
    struct Anzeigewerte {
        int16_t modus = -1;
        bool led = false, restzeit = false;
        TZaehler aktuell, gesamt;
        std::optional<QString> haupt, zweit;
    };
    Anzeigewerte gezeigt_;

    // Controls, named as in the layout; tests find them by these object names.
    QMenu* PopupMenu1 = nullptr;
    KlickLabel* LabelOnline = nullptr;
    KlickLabel* LabelFrei = nullptr;
    KlickLabel* LabelSondertarif = nullptr;
    KlickLabel* ImageSignalNein = nullptr;
    KlickLabel* ImageSignalJa = nullptr;
    QLabel* LabelMo = nullptr;
    QLabel* LabelDi = nullptr;
    QLabel* LabelMi = nullptr;
    QLabel* LabelDo = nullptr;
    QLabel* LabelFr = nullptr;
    QLabel* LabelSa = nullptr;
    QLabel* LabelSo = nullptr;
    QLabel* LabelPort = nullptr;
    KlickLabel* LabelDauer = nullptr;
    KlickLabel* LabelEinheiten = nullptr;
    KlickLabel* LabelTelefonkosten = nullptr;
    KlickLabel* LabelOnlinezeit = nullptr;
    KlickLabel* LabelOnlinekosten = nullptr;
    KlickLabel* LabelGesamtkosten = nullptr;
    QLabel* AnzeigeAktuell = nullptr;
    TQVX_LEDDigit* AnzAktDigit[6] = {};
    TQVX_LEDSeparator* AnzAktSeparator[2] = {};
    QLabel* Labelhhmmss = nullptr;
    QLabel* LabelDM = nullptr;
    QLabel* AnzeigeGesamt = nullptr;
    KlickLabel* LabelRestzeit = nullptr;
    KlickLabel* LabelGesamt = nullptr;
    KlickLabel* LabelLog = nullptr;
    QLabel* LabelLogbuch = nullptr;
    QPushButton* SpeedButtonAnzeige = nullptr;
    QPushButton* SpeedButtonRestzeit = nullptr;
    QPushButton* SpeedButtonOptionen = nullptr;
    QPushButton* SpeedButtonDatum = nullptr;
    QPushButton* SpeedButtonUhrzeit = nullptr;
    QPushButton* SpeedButtonSymbol = nullptr;
    QTimer* SekundenTimer = nullptr;
    QAction* WahlSondertarifAktion = nullptr;  // object name "WahlSondertarif"
    QAction* WahlSignalAktion = nullptr;  // object name "WahlSignal"
    QAction* WahlVerbindung = nullptr;
    QAction* WahlFreierBereich = nullptr;
    QAction* WahlEinstellungen = nullptr;
    QMenu* MenueLogbuch = nullptr;
    QAction* WahlLogbuchGesamt = nullptr;
    QAction* WahlLogbuchPrivat = nullptr;
    QAction* WahlHilfe = nullptr;
    QAction* WahlInfo = nullptr;
};
