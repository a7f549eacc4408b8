// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// Tells the user that the period's costs reached 80 % or 100 % of the monthly cost limit: as a
// desktop notification (org.freedesktop.Notifications on the session bus) where a
// notification service runs, otherwise in a box that does not hold the program; and with the
// warning beep. Metering never waits for it: every question to the session bus is answered
// later, on the window's thread, while the timer goes on.
class Kostenmeldung {
public:
    explicit Kostenmeldung(QWidget* eltern, std::function<void()> piep);

    void Melden(int prozent, int32_t kosten, int32_t grenze);

    static QString Titel(int prozent);
    static QString Text(int32_t kosten, int32_t grenze);

    // Called once a message went out: true = as a desktop notification, false = in the box.
    std::function<void(bool)> ausgegeben;

private:
    void BoxZeigen(const QString& titel, const QString& text);

    QWidget* eltern_;
    std::function<void()> piep_;
    QObject wartende_;  // watches the bus's answers; they are dropped with this object
};
