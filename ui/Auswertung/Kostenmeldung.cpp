// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Kostenmeldung.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QVariantMap>

#include "core/Formate.h"

namespace {

const char* const kDienst = "org.freedesktop.Notifications";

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
    // The question for the service is answered before Melden goes on (it blocks).
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kDienst)) {
        BoxZeigen(titel, text);
        return;
    }
    QDBusMessage ruf = QDBusMessage::createMethodCall(kDienst, "/org/freedesktop/Notifications", kDienst, "Notify");
    ruf << QString("AOL-Kostrix") << 0u << QString("aol-kostrix") << titel << text << QStringList() << QVariantMap()
        << -1;
    // The answer comes later, so that the timer goes on meanwhile; a refused notification
    // still reaches the user in the box.
    auto* warten = new QDBusPendingCallWatcher(bus.asyncCall(ruf, 5000), eltern_);
    QObject::connect(warten, &QDBusPendingCallWatcher::finished, warten, [this, warten, titel, text] {
        warten->deleteLater();
        if (warten->isError()) {
            BoxZeigen(titel, text);
        } else if (ausgegeben) {
            ausgegeben(true);
        }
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
