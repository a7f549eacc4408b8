// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "hooks/Uhrwaechter.h"

// Lets the program's thread sleep through the ticks of SekundenTimer that would find nothing
// to do. After each tick the engine tells how long the following ticks stay without effect
// (Messwerk::TaktruheMs); the timer is then stopped and woken again on the tick that falls due
// after that time, as the running timer would have met it. Any input to the program's windows,
// each announcement of the line or of the window manager (Wecken, from any thread), and each
// setting of the wall clock (which moves the next second and hour the engine waits for) wake it
// on the next tick. When nothing it shows can change by itself (offline in a value view), it
// sleeps until one of them comes.
class Taktsparer : public QObject {
public:
    // `ruheMs` asks the engine after a tick; `takt` is the timer's handler.
    Taktsparer(QTimer& sekundenTimer, std::function<int64_t()> ruheMs, std::function<void()> takt,
               QObject* eltern = nullptr);
    ~Taktsparer() override;

    // At the start and at the end of each tick of SekundenTimerTimer.
    void VorDemTakt();
    void NachDemTakt();
    // Thread-safe: something the ticks look at may have changed; the next tick runs.
    void Wecken();
    // The program ends: no tick any more.
    void Anhalten();

    bool Schlaeft() const { return schlaeft_; }
    // Ticks run and ticks slept through so far (for the tests and the benchmark).
    uint64_t Takte() const { return takte_; }
    uint64_t Uebersprungen() const { return uebersprungen_; }

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    void Aufwachen();  // on the next tick
    void Weckzeit();   // the sleep is over: the tick, then the timer runs again
    int BisZumNaechstenTakt() const;

    QTimer& sekunden_;
    QTimer weck_;
    std::function<int64_t()> ruheMs_;
    std::function<void()> takt_;
    QElapsedTimer seitTakt_;  // since the start of the last tick
    bool schlaeft_ = false;
    bool angehalten_ = false;
    uint64_t takte_ = 0, uebersprungen_ = 0;
    Uhrwaechter uhr_;
};
