// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Vorholdienst.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>

#include "ui/Anzeige/Vordergrund.h"

namespace {

constexpr const char* kSchnittstelle = "de.kostrix.AolKostrix";
constexpr const char* kObjektpfad = "/de/kostrix/AolKostrix";
// The running meter answers at once; a meter that hangs must not keep the second start waiting.
constexpr int kAntwortfristMs = 3000;

// Both starts name the same folder the same way, however it was written.
QString Ordner(const QString& verzeichnis) {
    const QString kanonisch = QDir(verzeichnis).canonicalPath();
    return kanonisch.isEmpty() ? QDir::cleanPath(QDir(verzeichnis).absolutePath()) : kanonisch;
}

}  // namespace

Vorholdienst::Vorholdienst(QWidget& hauptfenster, const QString& verzeichnis)
    : hauptfenster_(&hauptfenster), verzeichnis_(Ordner(verzeichnis)) {}

Vorholdienst::~Vorholdienst() {
    if (!angemeldet_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kObjektpfad);
    bus.unregisterService(Dienstname(verzeichnis_));
}

QString Vorholdienst::Dienstname(const QString& verzeichnis) {
    // Bus names allow only letters, digits and "_" in their parts: the folder goes in as a hash.
    const QByteArray hash = QCryptographicHash::hash(Ordner(verzeichnis).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(kSchnittstelle) + ".Ordner_" + QString::fromLatin1(hash.toHex().left(32));
}

bool Vorholdienst::Anmelden() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(kObjektpfad, this, QDBusConnection::ExportScriptableSlots)) return false;
    if (!bus.registerService(Dienstname(verzeichnis_))) {
        bus.unregisterObject(kObjektpfad);
        return false;
    }
    angemeldet_ = true;
    return true;
}

bool Vorholdienst::Vorholen(const QString& verzeichnis) {
    if (!hauptfenster_ || Ordner(verzeichnis) != verzeichnis_) return false;
    FensterNachVorne(*hauptfenster_);
    return true;
}

bool LaufendenZaehlerVorholen(const QString& verzeichnis) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusInterface zaehler(Vorholdienst::Dienstname(verzeichnis), kObjektpfad, kSchnittstelle, bus);
    if (!zaehler.isValid()) return false;
    zaehler.setTimeout(kAntwortfristMs);
    const QDBusReply<bool> antwort = zaehler.call(QStringLiteral("Vorholen"), Ordner(verzeichnis));
    return antwort.isValid() && antwort.value();
}
