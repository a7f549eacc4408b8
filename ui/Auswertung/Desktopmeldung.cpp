// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Desktopmeldung.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

namespace {

const char* const kDienst = "org.freedesktop.Notifications";

}  // namespace

void DesktopMelden(QObject* eltern, const QString& titel, const QString& text, std::function<void(bool)> angekommen) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kDienst)) {
        if (angekommen) angekommen(false);
        return;
    }
    QDBusMessage ruf = QDBusMessage::createMethodCall(kDienst, "/org/freedesktop/Notifications", kDienst, "Notify");
    ruf << QString("AOL-Kostrix") << 0u << QString("aol-kostrix") << titel << text << QStringList() << QVariantMap()
        << -1;
    // The answer comes later, so that the timer goes on meanwhile.
    auto* warten = new QDBusPendingCallWatcher(bus.asyncCall(ruf, 5000), eltern);
    QObject::connect(warten, &QDBusPendingCallWatcher::finished, warten,
                     [warten, angekommen = std::move(angekommen)] {
                         warten->deleteLater();
                         if (angekommen) angekommen(!warten->isError());
                     });
}
