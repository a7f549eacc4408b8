// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Kostenmeldung.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMessageBox>
#include <QPushButton>
#include <QVariantMap>

#include "core/Formate.h"

namespace {

const char* const kDienst = "org.freedesktop.Notifications";
constexpr int kFristMs = 5000;  // a bus or service that has not answered by then counts as none

}  // namespace

Kostenmeldung::Kostenmeldung(QWidget* eltern, std::function<void()> piep) : eltern_(eltern), piep_(std::move(piep)) {}

QString Kostenmeldung::Titel(int prozent) {
    return prozent >= 100 ? "AOL-Kostrix: Kostengrenze erreicht"
                          : QString("AOL-Kostrix: %1 % der Kostengrenze erreicht").arg(prozent);
}

QString Kostenmeldung::Text(int32_t kosten, int32_t grenze) {
    return QString("Die Gesamtkosten dieses Abrechnungszeitraums betragen %1 DM, die Kostengrenze je Monat ist %2 DM.")
        .arg(QString::fromStdString(PfennigText(kosten)), QString::fromStdString(PfennigText(grenze)));
}

void Kostenmeldung::Melden(int prozent, int32_t kosten, int32_t grenze) {
    const QString titel = Titel(prozent), text = Text(kosten, grenze);
    if (piep_) piep_();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        BoxZeigen(titel, text);
        return;
    }
    // Whether a notification service runs: the bus's answer comes later.
    QDBusMessage frage = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "NameHasOwner");
    frage << QString(kDienst);
    Nachher(bus.asyncCall(frage, kFristMs), [this, titel, text](const QDBusPendingCall& antwort) {
        const QDBusPendingReply<bool> laeuft = antwort;
        if (laeuft.isError() || !laeuft.value()) {
            BoxZeigen(titel, text);
        } else {
            Benachrichtigen(titel, text);
        }
    });
}

void Kostenmeldung::Benachrichtigen(const QString& titel, const QString& text) {
    QDBusMessage ruf = QDBusMessage::createMethodCall(kDienst, "/org/freedesktop/Notifications", kDienst, "Notify");
    ruf << QString("AOL-Kostrix") << 0u << QString("aol-kostrix") << titel << text << QStringList() << QVariantMap()
        << -1;
    // A refused notification still reaches the user in the box.
    Nachher(QDBusConnection::sessionBus().asyncCall(ruf, kFristMs), [this, titel, text](const QDBusPendingCall& antwort) {
        if (antwort.isError()) {
            BoxZeigen(titel, text);
        } else if (ausgegeben) {
            ausgegeben(true);
        }
    });
}

void Kostenmeldung::Nachher(const QDBusPendingCall& ruf, std::function<void(const QDBusPendingCall&)> weiter) {
    auto* warten = new QDBusPendingCallWatcher(ruf, &wartende_);
    QObject::connect(warten, &QDBusPendingCallWatcher::finished, &wartende_, [warten, weiter = std::move(weiter)] {
        warten->deleteLater();
        weiter(*warten);
    });
}

void Kostenmeldung::BoxZeigen(const QString& titel, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, titel, text, QMessageBox::Ok, eltern_);
    box->setObjectName("Kostenmeldung");
    box->button(QMessageBox::Ok)->setText("OK");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    if (ausgegeben) ausgegeben(false);
}
