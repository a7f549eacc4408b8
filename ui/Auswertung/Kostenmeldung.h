// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// Tells the user that the period's costs reached 80 % or 100 % of the monthly cost limit: as a
// desktop notification (org.freedesktop.Notifications on the session bus) where a
// notification service runs, otherwise in a box that does not hold the program; and with the
// warning beep. Melden waits for one answer of the bus, whether the notification service is
// registered (a blocking call, up to the bus's timeout when the bus does not answer), and
// metering stands still meanwhile; the notification itself is sent without waiting.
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
};
