// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Taktsparer.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <limits>

#include "core/Taktruhe.h"

Taktsparer::Taktsparer(QTimer& sekundenTimer, std::function<int64_t()> ruheMs, std::function<void()> takt,
                       QObject* eltern)
    : QObject(eltern), sekunden_(sekundenTimer), ruheMs_(std::move(ruheMs)), takt_(std::move(takt)) {
    setObjectName("Taktsparer");
    weck_.setSingleShot(true);
    weck_.setTimerType(Qt::PreciseTimer);
    connect(&weck_, &QTimer::timeout, this, &Taktsparer::Weckzeit);
    seitTakt_.start();
    QCoreApplication::instance()->installEventFilter(this);
    uhr_.BeiAenderung([this] { Wecken(); });
}

Taktsparer::~Taktsparer() {
    uhr_.BeiAenderung({});
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void Taktsparer::VorDemTakt() {
    seitTakt_.restart();
    ++takte_;
}

void Taktsparer::NachDemTakt() {
    if (angehalten_) return;
    // The first tick at or after the moment the engine named; a tick in between would find
    // everything as this one left it.
    const int takte = SchlafTakte(ruheMs_());
    if (takte == 1) return;
    sekunden_.stop();
    schlaeft_ = true;
    // Without an end only an announcement wakes it (Aufwachen).
    if (takte == kBisGeweckt) return;
    const int64_t bis = std::clamp<int64_t>(int64_t{takte} * kTaktIntervallMs - seitTakt_.elapsed(), 0,
                                            std::numeric_limits<int>::max());
    weck_.start(static_cast<int>(bis));
}

int Taktsparer::BisZumNaechstenTakt() const {
    const int64_t vergangen = seitTakt_.elapsed();
    return static_cast<int>(kTaktIntervallMs - vergangen % kTaktIntervallMs);
}

void Taktsparer::Aufwachen() {
    if (!schlaeft_ || angehalten_) return;
    const int bis = BisZumNaechstenTakt();
    if (!weck_.isActive() || bis < weck_.remainingTime()) weck_.start(bis);
}

void Taktsparer::Wecken() {
    QMetaObject::invokeMethod(this, [this] { Aufwachen(); }, Qt::QueuedConnection);
}

void Taktsparer::Weckzeit() {
    if (!schlaeft_ || angehalten_) return;
    schlaeft_ = false;
    // The ticks slept through are the ones between the last tick and this one.
    const int64_t vergangen = seitTakt_.elapsed() + kTaktIntervallMs / 2;
    uebersprungen_ += static_cast<uint64_t>(std::max<int64_t>(0, vergangen / kTaktIntervallMs - 1));
    sekunden_.start();
    takt_();
}

void Taktsparer::Anhalten() {
    angehalten_ = true;
    schlaeft_ = false;
    weck_.stop();
}

bool Taktsparer::eventFilter(QObject* ziel, QEvent* e) {
    if (schlaeft_) {
        switch (e->type()) {
            // What the program does by itself while it sleeps, and what a tick's own drawing
            // brings after it: none of it is anything a tick looks at.
            case QEvent::Timer:
            case QEvent::MetaCall:
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::UpdateLater:
            case QEvent::LayoutRequest:
            case QEvent::DeferredDelete:
            case QEvent::Polish:
            case QEvent::PolishRequest:
            case QEvent::ChildAdded:
            case QEvent::ChildPolished:
            case QEvent::ChildRemoved:
            case QEvent::DynamicPropertyChange:
            case QEvent::WindowTitleChange:
            case QEvent::IconTextChange:
            case QEvent::PaletteChange:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::Expose:
            case QEvent::PlatformSurface:
            case QEvent::SockAct:
                break;
            default:
                Aufwachen();
        }
    }
    return QObject::eventFilter(ziel, e);
}
