// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Kostenmeldung.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/Formate.h"
#include "ui/Auswertung/Desktopmeldung.h"

// Tries the desktop first and falls back to a message box. Melden builds both texts, beeps and
// hands them to DesktopMelden, whose answer ends in ausgegeben(true) or in BoxZeigen, which
// reports ausgegeben(false). Without a session bus that happens before Melden returns, so
// ausgegeben has to be set beforehand.
Kostenmeldung::Kostenmeldung(QWidget* eltern, std::function<void()> piep) : eltern_(eltern), piep_(std::move(piep)) {}

// The figure appears only below 100: 80 gives "80 % der Kostengrenze erreicht", while 100 and 120
// give the same title.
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
    // A notification that no service takes still reaches the user in the box.
    DesktopMelden(&wartende_, titel, text, [this, titel, text](bool angekommen) {
        if (!angekommen)
            BoxZeigen(titel, text);
        else if (ausgegeben)
            ausgegeben(true);
    });
}

void Kostenmeldung::BoxZeigen(const QString& titel, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, titel, text, QMessageBox::Ok, eltern_);
    box->setObjectName("Kostenmeldung");
    box->button(QMessageBox::Ok)->setText("OK");
    // The box deletes itself when closed; no pointer to it is kept, so several may be open at
    // once.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    if (ausgegeben) ausgegeben(false);
}
