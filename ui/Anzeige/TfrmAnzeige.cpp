// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/TfrmAnzeige.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "core/Anzeigetexte.h"
#include "ui/Anzeige/Begleitprogramm.h"
#include "core/Fenstersystem.h"
#include "ui/Anzeige/Hilfefenster.h"
#include "ui/Anzeige/Starthinweise.h"
#include "ui/Anzeige/Statussymbol.h"
#include "ui/Anzeige/Taktsparer.h"
#include "ui/Anzeige/Tastatur.h"
#include "ui/Anzeige/KlickLabel.h"
#include "ui/Auswertung/Kostenmeldung.h"
#include "hooks/Portwahl.h"
#include "components/QVX_LED.h"
#include "components/SchriftEinpassen.h"
#include "core/Titelleiste.h"

namespace {

// A Farbe holds its colour as 0xRRGGBB: 0xFF00FF gives red 255, green 0, blue 255.
QColor Farbwert(Farbe f) {
    const auto v = static_cast<uint32_t>(f);
    return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The inverse of Farbwert: red 255, green 0, blue 255 become 0xFF00FF. Alpha is dropped.
Farbe FarbeVon(const QColor& c) {
    return static_cast<Farbe>((static_cast<uint32_t>(c.red()) << 16) | (static_cast<uint32_t>(c.green()) << 8) |
                              static_cast<uint32_t>(c.blue()));
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// meldungen_ is given the text that a SchreibFehler for this path carries, not the bare path.
std::string TextSchreibFehler(const std::string& pfad) { return SchreibFehler(pfad).what(); }

// The port label names a COM port or a network interface. A name wider than the label (usb
// tethering makes names like enx0a1b2c3d4e5f) is drawn smaller, and cut in the middle only below
// 8 pixels; the full name is in the tooltip.
void PortBeschriften(QLabel* label, const std::string& port) {
    const QString text = Q(port);
    // Starts again from 11 pixels, because the label may still have the smaller font of a longer
    // name set earlier.
    QFont schrift = label->font();
    schrift.setPixelSize(11);
    label->setFont(schrift);
    label->setText(text);
    if (!SchriftEinpassen(label, 8))
        label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideMiddle, label->width()));
    // An empty tooltip also clears the one left by an earlier, shortened name.
    label->setToolTip(label->text() == text ? QString() : text);
}

// The title display is for other programs' windows: every window of the meter (its dialogs and
// message boxes too) counts as its own. When one of them is active, that one is named as the
// meter's window, else the main window.
FensterHandle EigenesFenster(Fenstersystem& fenster, QWidget& hauptfenster) {
    // The active window is compared with internalWinId, which does not force a native window on
    // widgets that have none yet. winId on the main window does create one, so the fallback yields
    // a usable handle.
    const FensterHandle aktiv = fenster.AktivesFenster();
    if (aktiv != kKeinFenster)
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (static_cast<FensterHandle>(w->internalWinId()) == aktiv) return aktiv;
    return static_cast<FensterHandle>(hauptfenster.winId());
}

}  // namespace

// Pushes the place back over the right and bottom edges, changing the arguments themselves. On a
// screen 640 wide, a window 200 wide at x = 500 would end at 700, so x becomes 440.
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
    meldungen_ = t_.meldungen;
    // meldungen_ is what the rest of the class uses; eigeneMeldungen_ owns the object only when
    // the caller passed none.
    if (!meldungen_) {
        eigeneMeldungen_ = std::make_unique<Meldungen>();
        meldungen_ = eigeneMeldungen_.get();
    }
    if (t_.meldung) meldungen_->AnzeigeSetzen(t_.meldung);
    meldungen_->HauptfensterSetzen(this);
    // The session needs its view before FormCreate starts it.
    t_.sitzung.AnsichtSetzen(*this);
    // The engine's saves finish on the writer thread; what came of them is told on this one.
    t_.sitzung.SpeicherAnbinden([this](const std::string& pfad) { SchreibenGelungen(pfad); },
                                [this](std::function<void()> schritt) {
                                    // Queued, so the step runs later in this object's thread,
                                    // whichever thread hands it over.
                                    QMetaObject::invokeMethod(this, std::move(schritt), Qt::QueuedConnection);
                                });
    // Without a window system titel_ stays null, which FormClose and AnzeigeAktualisieren check.
    if (t_.fenster) titel_ = std::make_unique<Titelanzeige>(*t_.fenster, z_);
    // Has to come before the status icon, which reads PopupMenu1's actions, and before FormCreate,
    // which uses the timer and the labels.
    Aufbauen();
    if (t_.statussymbol)
        statussymbol_ = std::make_unique<Statussymbol>(*this, PopupMenu1->actions(), [this] { MenueVorbereiten(); });
    // Not kept in a member: the filter makes the window its parent and is deleted with it.
    new Tastatur(*this, [this] { WahlHilfeClick(); }, [this] { SpeedButtonOptionenClick(); });
    FormCreate();
}

TfrmAnzeige::~TfrmAnzeige() {
    // The callbacks set in the constructor capture this, so they are taken back before anything
    // else goes.
    t_.sitzung.SpeicherAnbinden({}, {});
    // The announcements come on other threads: they must not reach a window that is gone.
    if (taktsparer_) {
        if (t_.leitung) t_.leitung->BeiAenderung({});
        if (t_.fenster) t_.fenster->BeiAenderung({});
    }
    t_.sitzung.AnsichtLoesen(*this);
    // HilfeZeigen creates the help window without a parent, so it is deleted here; if it was never
    // opened, the delete does nothing.
    delete hilfe_;
}

// ---------------------------------------------------------------- start and end

void TfrmAnzeige::FormCreate() {
    setWindowTitle(kFensterTitel);
    // No tick may run before the session has loaded its data; the timer starts as the last step
    // below.
    SekundenTimer->stop();

    // The non-window half of the start: files, counters, settings, catalogue, the day.
    befund_ = t_.sitzung.Starten(t_.dateiVerzeichnis);
    KostengrenzePruefen();  // what stands reached at the start was told when it happened
    LabelLogbuchAktualisieren();

    std::string port;
    if (PortWaehlen(z_, port)) PortBeschriften(LabelPort, port);

    // The stored place is saved before the clamp changes z_. The clamp here knows only the client
    // size; RahmenImBildschirm repeats it from this original with the framed size.
    gespeicherteLage_ = QPoint(z_.PositionX, z_.PositionY);
    ImBildschirmHalten(z_.PositionX, z_.PositionY, size(), Bildschirm());
    // The window is not visible yet, so PositionMerken ignores any move event this brings.
    move(z_.PositionX, z_.PositionY);

    AnzeigeArtSetzen();

    if (befund_.abrechnungFaellig) meldungen_->Zeigen(QMessageBox::Information, QString::fromUtf8(kAbrechnungsHinweis));

    BegleitprogrammStarten(z_.Startdatei);

    SekundenTimer->start();
}

QRect TfrmAnzeige::Bildschirm() const {
    // A function handed in by the caller takes precedence over the real screen; the fixed size
    // below serves when there is no screen at all.
    if (t_.bildschirm) return t_.bildschirm();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 640, 480);
}

void TfrmAnzeige::RahmenImBildschirm() {
    // The window's outer size is known only once the window manager has framed it: keep the
    // whole frame on the screen, as the stored place asks, not just the client area.
    const QSize aussen = frameGeometry().size();
    // Equal sizes mean that no frame is known, so there is nothing to correct.
    if (aussen == size() || isMinimized()) return;
    // Works on copies; when the window does move, moveEvent carries the new place into z_. With a
    // client width of 200 and a frame width of 210 on a screen 640 wide, a stored x of 440 becomes
    // 430.
    int16_t x = static_cast<int16_t>(gespeicherteLage_.x()), y = static_cast<int16_t>(gespeicherteLage_.y());
    ImBildschirmHalten(x, y, aussen, Bildschirm());
    if (QPoint(x, y) != pos()) move(x, y);
}

void TfrmAnzeige::closeEvent(QCloseEvent* e) {
    FormClose();
    e->accept();
}

void TfrmAnzeige::FormClose() {
    // Closing can be asked for more than once; the session is ended and its errors are shown only
    // the first time.
    if (schliesst_) return;
    schliesst_ = true;
    // Stopped before SekundenTimer: a wake-up still pending in the tick saver would otherwise
    // start that timer again.
    if (taktsparer_) taktsparer_->Anhalten();
    SekundenTimer->stop();
    if (titel_) titel_->TitelZuruecknehmen();
    // Taken before Beenden, so that the session ends with the current place in z_.
    PositionMerken();
    for (const std::string& fehler : t_.sitzung.Beenden()) meldungen_->Zeigen(QMessageBox::Critical, Q(fehler));
    if (hilfe_) hilfe_->close();
}

void TfrmAnzeige::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Despite its name the flag guards both first-show steps, the frame correction as well as the
    // tariff hint. Showing the window again repeats neither.
    if (tarifHinweisGezeigt_) return;
    tarifHinweisGezeigt_ = true;
    // The delay gives the window manager time to add its frame, without which frameGeometry equals
    // the client area.
    QTimer::singleShot(300, this, &TfrmAnzeige::RahmenImBildschirm);
    if (befund_.ohneTarife) HinweisGeben(this, QString::fromUtf8(kTarifHinweis));
}

void TfrmAnzeige::PositionMerken() {
    // A hidden or minimized window has no place worth storing; z_ keeps the last one.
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
    // While minimized, the title carries the meter's value (AnzeigeAktualisieren); on the way back
    // FormResize restores the fixed title.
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
    // The check comes first because the index is used on the array of descriptions only when it
    // names a private log book.
    LabelLogbuch->setText(IstPrivatLogbuch(i) ? Q(z_.PrivatBeschreibung[i]) : QStringLiteral("[kein]"));
}

// ---------------------------------------------------------------- messages

void TfrmAnzeige::FehlerMelden(const std::string& text) { meldungen_->FehlerMelden(Q(text)); }

void TfrmAnzeige::HinweisMelden(const std::string& text) { HinweisGeben(this, Q(text)); }

void TfrmAnzeige::SchreibenGelungen(const std::string& pfad) { meldungen_->SchreibenGelungen(Q(TextSchreibFehler(pfad))); }

// ---------------------------------------------------------------- what the engine needs

bool TfrmAnzeige::IstImVordergrund() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

bool TfrmAnzeige::IstMinimiert() const { return isMinimized(); }

bool TfrmAnzeige::AnderesFensterOffen() const {
    // QPointer turns null when a dialog is deleted, so a dialog that is gone counts as closed.
    for (const QPointer<QDialog>& d : {frmOptionen, frmLogbuch, frmAbout, frmPrivat})
        if (d && d->isVisible()) return true;
    return false;
}

void TfrmAnzeige::InDenVordergrund() { VordergrundSetzen(true); }

void TfrmAnzeige::VordergrundSetzen(bool oben) {
    // Leaves the window manager alone when nothing changes.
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
    // Without a native window there is nothing to destroy, so the ordinary setter will do.
    setWindowFlags(flags);
}

// The palette is the only store of the lamp's colour: this reads back what Faerben last set.
Farbe TfrmAnzeige::LabelOnlineFarbe() const { return FarbeVon(LabelOnline->palette().color(QPalette::WindowText)); }

void TfrmAnzeige::LabelOnlineFaerben(Farbe f) { Faerben(LabelOnline, f); }

void TfrmAnzeige::LabelFreiFaerben(Farbe f) { Faerben(LabelFrei, f); }

void TfrmAnzeige::TagFaerben(int wochentag, Farbe f) {
    // Days count from 1 = Sunday to 7 = Saturday; slot 0 only fills the array, and numbers outside
    // the range are ignored.
    QLabel* tage[8] = {nullptr, LabelSo, LabelMo, LabelDi, LabelMi, LabelDo, LabelFr, LabelSa};
    if (wochentag >= 1 && wochentag <= 7) Faerben(tage[wochentag], f);
}

bool TfrmAnzeige::WahlSignal() const { return WahlSignalAktion->isChecked(); }

bool TfrmAnzeige::WahlSondertarif() const { return WahlSondertarifAktion->isChecked(); }

void TfrmAnzeige::Faerben(QLabel* label, Farbe f) {
    QPalette p = label->palette();
    const QColor c = Farbwert(f);
    // The refresh calls this on each tick; setting an equal palette again would be needless work
    // for the label.
    if (p.color(QPalette::WindowText) == c) return;
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

void TfrmAnzeige::TextSetzen(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

// Gives null for an unknown name. Callers hand the result straight to Faerben, which dereferences
// it, so a name must belong to a label placed directly on the window.
QLabel* TfrmAnzeige::Label(const char* name) const { return findChild<QLabel*>(name, Qt::FindDirectChildrenOnly); }

// ---------------------------------------------------------------- display

void TfrmAnzeige::AnzeigeAktualisieren() {
    if (titel_ && (z_.AnzeigeAktFenster || z_.AnzeigeAOLFenster)) {
        // Named anew before the titles are written, because a dialog of the meter may have become
        // the active window since the last refresh.
        t_.fenster->EigenesFensterSetzen(EigenesFenster(*t_.fenster, *this));
        if (z_.AnzeigeAktFenster) titel_->TitelAktFenster();
        if (z_.AnzeigeAOLFenster) titel_->TitelAOLFenster();
    }

    // The refresh runs on every tick; only what changed is given to the window, so that a
    // tick whose values stand still repaints nothing and a new second repaints one digit.
    if (isMinimized()) {
        // Without a value for this mode the title stays as it is.
        if (auto titel = MinimiertTitel(z_.AnzeigeModus, z_.Aktuell)) {
            const QString t = Q(*titel);
            if (windowTitle() != t) setWindowTitle(t);
        }
    } else {
        const bool restzeit = SpeedButtonRestzeit->isChecked();
        Anzeigewerte& w = gezeigt_;
        // The date and the time of day change by the clock, not by the counters: formatted anew
        // on every tick.
        if (IstDatumOderUhrzeit(z_.AnzeigeModus) || w.modus != z_.AnzeigeModus || w.led != z_.Digitalanzeige ||
            w.restzeit != restzeit || w.aktuell != z_.Aktuell || w.gesamt != z_.Gesamt) {
            // For the date and clock views -1 is stored instead of the mode. The return to a value
            // view then sees a changed mode and formats again, even if no counter has moved.
            w.modus = IstDatumOderUhrzeit(z_.AnzeigeModus) ? int16_t{-1} : z_.AnzeigeModus;
            w.led = z_.Digitalanzeige;
            w.restzeit = restzeit;
            w.aktuell = z_.Aktuell;
            w.gesamt = z_.Gesamt;
            // Cleared first, so that a mode without a main or second value leaves the optional
            // empty and the display keeps its text.
            w.haupt.reset();
            w.zweit.reset();
            if (auto wert =
                    Hauptwert(z_.AnzeigeModus, z_.Aktuell, z_.Digitalanzeige, t_.sitzung.uhr().Jetzt().lokal, z_.trenner))
                w.haupt = Q(*wert);
            if (auto zweit = Zweitwert(z_.AnzeigeModus, restzeit, z_.Aktuell, z_.Gesamt)) w.zweit = Q(*zweit);
        }
        // Written from the cached texts even when nothing was formatted anew; LEDText and
        // TextSetzen drop what is already shown.
        if (w.haupt) {
            if (z_.Digitalanzeige)
                LEDText(w.haupt->toStdString());
            else
                TextSetzen(AnzeigeAktuell, *w.haupt);
        }
        if (w.zweit) TextSetzen(AnzeigeGesamt, *w.zweit);
    }

    Faerben(LabelFrei, z_.ImFreienBereich ? Farbe::clLime : Farbe::clGray);
    Faerben(LabelOnline, z_.IstOnline ? Farbe::clFuchsia : Farbe::clGray);
    if (statussymbol_) {
        // A mode without a value passes an empty string, on which the status icon keeps its last
        // value.
        const auto wert = MinimiertTitel(z_.AnzeigeModus, z_.Aktuell);
        statussymbol_->Zeigen(z_.IstOnline, wert ? Q(*wert) : QString());
    }
}

void TfrmAnzeige::LEDText(const std::string& text) {
    const LEDBild bild = LEDZuordnung(text);
    // Only what changes is set, so that unchanged digits do not flicker.
    for (int i = 0; i < 6; ++i)
        if (AnzAktDigit[i]->Value() != bild.ziffern[i]) AnzAktDigit[i]->setValue(bild.ziffern[i]);
    for (int i = 0; i < 2; ++i) {
        // The cast relies on the numbers in bild.trenner matching the order of TSeparator.
        const auto art = static_cast<TQVX_LEDSeparator::TSeparator>(bild.trenner[i]);
        if (AnzAktSeparator[i]->Separator() != art) AnzAktSeparator[i]->setSeparator(art);
    }
}

// ---------------------------------------------------------------- handlers

void TfrmAnzeige::SekundenTimerTimer() {
    // The order matters. VorDemTakt restarts the time measurement that a sleep is counted from;
    // NachDemTakt asks how long nothing will change and may stop the timer, so it must see the
    // state that this tick leaves behind.
    if (taktsparer_) taktsparer_->VorDemTakt();
    t_.sitzung.Takt();
    KostengrenzePruefen();
    if (taktsparer_) taktsparer_->NachDemTakt();
}

// The monthly cost limit: 80 % and 100 % of it are told once per period, and metering goes on.
void TfrmAnzeige::KostengrenzePruefen() {
    const auto erreicht =
        kostenwaechter_.Pruefen(z_.Gesamt.Gesamtkosten, z_.Kostengrenze, t_.sitzung.speicher().Loeschungen());
    if (erreicht.empty()) return;
    // Created when a threshold is first reached and then kept for later ones.
    if (!kostenmeldung_) kostenmeldung_ = std::make_unique<Kostenmeldung>(this, [] { QApplication::beep(); });
    for (int prozent : erreicht) kostenmeldung_->Melden(prozent, z_.Gesamt.Gesamtkosten, z_.Kostengrenze);
}

void TfrmAnzeige::ModusLabelsGrau() {
    for (const char* name : ModusLabels()) Faerben(Label(name), Farbe::clGray);
}

void TfrmAnzeige::ModusFarben() {
    // Greying all mode labels first puts out those lit for the previous mode.
    ModusLabelsGrau();
    for (const std::string& name : AquaLabels(z_.AnzeigeModus)) Faerben(Label(name.c_str()), Farbe::clAqua);
}

void TfrmAnzeige::SpeedButtonAnzeigeClick() {
    z_.AnzeigeModus = static_cast<int16_t>(z_.AnzeigeModus + 1);
    // Wraps round: the step after the last mode leads to the first.
    if (z_.AnzeigeModus > kModusLetzter) z_.AnzeigeModus = kModusErster;
    ModusFarben();
    AnzeigeAktualisieren();
}

void TfrmAnzeige::ModusWaehlen(int16_t modus) {
    // Stores the mode before the wanted one and lets the button's handler step onto it, so colours
    // and display follow the same path. For mode 3 it stores 2, and the click makes it 3.
    z_.AnzeigeModus = static_cast<int16_t>(modus - 1);
    SpeedButtonAnzeigeClick();
}

// The date or clock view while its button is held; the release brings the mode back.
void TfrmAnzeige::ZeitansichtZeigen(int16_t modus) {
    // Must be saved before the next line overwrites it; the release handler reads it back.
    z_.AnzeigeModusAlt = z_.AnzeigeModus;
    z_.AnzeigeModus = modus;
    ModusLabelsGrau();
    AnzeigeAktualisieren();
}

void TfrmAnzeige::SpeedButtonDatumMouseDown() { ZeitansichtZeigen(kModusDatum); }

void TfrmAnzeige::SpeedButtonDatumMouseUp() {
    // Uses the same step as ModusWaehlen: a saved mode of 2 is stored as 1 and stepped back to 2,
    // which also lights its labels again.
    z_.AnzeigeModus = static_cast<int16_t>(z_.AnzeigeModusAlt - 1);
    SpeedButtonAnzeigeClick();
}

void TfrmAnzeige::SpeedButtonUhrzeitMouseDown() { ZeitansichtZeigen(kModusUhrzeit); }

// Both views save the mode in the same field, so one release handler serves both.
void TfrmAnzeige::SpeedButtonUhrzeitMouseUp() { SpeedButtonDatumMouseUp(); }

void TfrmAnzeige::SpeedButtonRestzeitClick() {
    // By now the button has its new state; the handler only reads it and never toggles it.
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
    // setChecked does not emit clicked, so the handler is called by hand to update the colours and
    // the display.
    SpeedButtonRestzeitClick();
}

void TfrmAnzeige::LabelGesamtClick() {
    SpeedButtonRestzeit->setChecked(false);
    SpeedButtonRestzeitClick();
}

void TfrmAnzeige::SpeedButtonOptionenClick() {
    MenueVorbereiten();
    // popup returns at once, unlike exec. The menu opens 5 pixels inside the button's top left
    // corner.
    PopupMenu1->popup(mapToGlobal(SpeedButtonOptionen->geometry().topLeft() + QPoint(5, 5)));
}

void TfrmAnzeige::MenueVorbereiten() {
    WahlVerbindung->setChecked(z_.IstOnline);
    WahlVerbindung->setEnabled(z_.ManuellOnline);
    // Disabled and unchecked first, so that offline the entry stays that way; only while online do
    // ManuellFrei and the current state decide.
    WahlFreierBereich->setEnabled(false);
    WahlFreierBereich->setChecked(false);
    if (z_.IstOnline) {
        WahlFreierBereich->setEnabled(z_.ManuellFrei);
        WahlFreierBereich->setChecked(z_.ImFreienBereich);
    }
}

void TfrmAnzeige::SpeedButtonSymbolClick() {
    VordergrundSetzen(false);
    // From now on AnzeigeAktualisieren writes the value into the title instead of the labels.
    showMinimized();
}

// The action's check mark is the setting itself: the engine reads it through WahlSondertarif.
void TfrmAnzeige::WahlSondertarifClick() { WahlSondertarifAktion->toggle(); }

void TfrmAnzeige::WahlSignalClick() { WahlSignalAktion->toggle(); }

void TfrmAnzeige::WahlVerbindungClick() { t_.sitzung.VerbindungUmschalten(); }

void TfrmAnzeige::WahlFreierBereichClick() { t_.sitzung.FreierBereichUmschalten(); }

void TfrmAnzeige::LabelLogClick() {
    t_.sitzung.NaechstesPrivatLogbuch();
    // Read after the session has moved on, since the label follows PrivatIndex.
    LabelLogbuchAktualisieren();
}

void TfrmAnzeige::ModalZeigen(QDialog* dialog) {
    // The pointers are empty before DialogeSetzen or after a dialog has been deleted.
    if (!dialog) return;
    VordergrundSetzen(false);  // the engine gives it back once the dialog has closed
    // exec blocks here but runs an event loop of its own, so SekundenTimer goes on ticking while
    // the dialog is open.
    dialog->exec();
}

void TfrmAnzeige::WahlEinstellungenClick() { ModalZeigen(frmOptionen); }

void TfrmAnzeige::WahlLogbuchGesamtClick() { ModalZeigen(frmLogbuch); }

void TfrmAnzeige::WahlLogbuchPrivatClick() { ModalZeigen(frmPrivat); }

void TfrmAnzeige::WahlInfoClick() { ModalZeigen(frmAbout); }

void TfrmAnzeige::WahlHilfeClick() { HilfeZeigen(QStringLiteral("Topic_00000")); }

void TfrmAnzeige::HilfeZeigen(const QString& thema) {
    // Created on first use and then reused, so that closing it only hides it. It gets no parent
    // here; Zeigen picks one when a modal dialog is open.
    if (!hilfe_) hilfe_ = new Hilfefenster();
    hilfe_->Zeigen(thema);
}
