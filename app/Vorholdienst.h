// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// A second start of the meter on the same files brings the running one to the front instead of
// counting beside it. The running meter answers on the session bus under a name of its own
// folder, so that meters on other files are left alone.
class Vorholdienst : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.kostrix.AolKostrix")
public:
    // `verzeichnis`: the folder of TARIMET.INI and TARIMET.LOG that this meter counts with.
    Vorholdienst(QWidget& hauptfenster, const QString& verzeichnis);
    ~Vorholdienst() override;

    // Offers the service; false when the session bus cannot be reached or the name is taken.
    bool Anmelden();

    // The bus name under which the meter on `verzeichnis` answers.
    static QString Dienstname(const QString& verzeichnis);

public slots:
    // Restores, raises and activates the main window when `verzeichnis` is this meter's folder.
    Q_SCRIPTABLE bool Vorholen(const QString& verzeichnis);

private:
    QPointer<QWidget> hauptfenster_;
    QString verzeichnis_;
    bool angemeldet_ = false;
};

// The second start: asks the meter on `verzeichnis` to come to the front; true when it did.
bool LaufendenZaehlerVorholen(const QString& verzeichnis);
