// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Desktopmeldung.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const char* const kDienst = "org.freedesktop.Notifications";
constexpr int kFristMs = 5000;  // a bus or service that has not answered by then counts as none

// `weiter` runs once the answer is there (or the call failed or timed out), unless `eltern`
// has gone by then.
void Nachher(QObject* eltern, const QDBusPendingCall& ruf, std::function<void(const QDBusPendingCall&)> weiter) {
    auto* warten = new QDBusPendingCallWatcher(ruf, eltern);
    QObject::connect(warten, &QDBusPendingCallWatcher::finished, eltern, [warten, weiter = std::move(weiter)] {
        warten->deleteLater();
        weiter(*warten);
    });
}

void Benachrichtigen(QObject* eltern, const QString& titel, const QString& text,
                     std::function<void(bool)> angekommen) {
    QDBusMessage ruf = QDBusMessage::createMethodCall(kDienst, "/org/freedesktop/Notifications", kDienst, "Notify");
    ruf << QString("AOL-Kostrix") << 0u << QString("aol-kostrix") << titel << text << QStringList() << QVariantMap()
        << -1;
    Nachher(eltern, QDBusConnection::sessionBus().asyncCall(ruf, kFristMs),
            [angekommen = std::move(angekommen)](const QDBusPendingCall& antwort) {
                if (angekommen) angekommen(!antwort.isError());
            });
}

}  // namespace

void DesktopMelden(QObject* eltern, const QString& titel, const QString& text, std::function<void(bool)> angekommen) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (angekommen) angekommen(false);
        return;
    }
    // Whether a notification service runs: the bus's answer comes later.
    QDBusMessage frage = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "NameHasOwner");
    frage << QString(kDienst);
    Nachher(eltern, bus.asyncCall(frage, kFristMs),
            [eltern, titel, text, angekommen = std::move(angekommen)](const QDBusPendingCall& antwort) mutable {
                const QDBusPendingReply<bool> laeuft = antwort;
                if (laeuft.isError() || !laeuft.value()) {
                    if (angekommen) angekommen(false);
                } else {
                    Benachrichtigen(eltern, titel, text, std::move(angekommen));
                }
            });
}
