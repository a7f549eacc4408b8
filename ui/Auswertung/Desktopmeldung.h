// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>

class QObject;

// Hands a desktop notification to the notification service of the session bus
// (org.freedesktop.Notifications). Whether the service is registered is asked first and waited
// for (a blocking call); the notification itself is sent without waiting. `angekommen(true)` once the service
// took it; `angekommen(false)` at once when no service runs, or later when the service refused.
// The answer is watched as long as `eltern` lives.
void DesktopMelden(QObject* eltern, const QString& titel, const QString& text, std::function<void(bool)> angekommen);
