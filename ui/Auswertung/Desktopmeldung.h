// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>

class QObject;

// Hands a desktop notification to the notification service of the session bus
// (org.freedesktop.Notifications). Nothing waits for the bus: whether the service runs and
// whether it took the notification are both answered later, on the caller's thread.
// `angekommen(true)` once the service took it; `angekommen(false)` when there is no bus (at
// once), no service, or the service refused or did not answer in time. The answers are
// watched only as long as `eltern` lives.
void DesktopMelden(QObject* eltern, const QString& titel, const QString& text, std::function<void(bool)> angekommen);
