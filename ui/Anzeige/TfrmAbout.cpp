// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/TfrmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "components/Qvxpanel.h"
#include "Version.h"

// CustomizeWindowHint switches the default decorations off, so only the title and the close button
// named here are asked for.
TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmAbout");
    setWindowTitle("Programminfo");
    // The dialog is still hidden, so Qt holds the resize event back until it is shown; by then
    // resizeEvent finds QVX_Panel1 created.
    setFixedSize(280, 150);

    QVX_Panel1 = new TQVX_Panel(this);
    QVX_Panel1->setObjectName("QVX_Panel1");
    QVX_Panel1->setStyle(TQVX_Panel::psBorland);
    QVX_Panel1->setBevelOuter(TQVX_Panel::bvRaised);
    QVX_Panel1->setBevelInner(TQVX_Panel::bvLowered);
    QVX_Panel1->setBevelWidth(2);
    QVX_Panel1->setGeometry(rect());

    QFont produkt("Arial");
    // Sized in pixels, not points: the label boxes are fixed, and the text must not grow with the
    // screen's font resolution.
    produkt.setPixelSize(24);
    produkt.setBold(true);
    LabelProdukt = new QLabel("AOL - Kostrix", QVX_Panel1);
    LabelProdukt->setObjectName("LabelProdukt");
    LabelProdukt->setFont(produkt);
    LabelProdukt->setAlignment(Qt::AlignCenter);
    LabelProdukt->setGeometry(10, 16, 260, 30);
    QPalette p = LabelProdukt->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LabelProdukt->setPalette(p);

    QFont zeile("Arial");
    zeile.setPixelSize(13);
    zeile.setBold(true);
    // The version macro is a string literal joined on at compile time; fromUtf8 decodes the
    // umlaut.
    LabelVersion = new QLabel(QString::fromUtf8("autom. Gebührenzähler 16-Bit   V " KOSTRIX_VERSION), QVX_Panel1);
    LabelVersion->setObjectName("LabelVersion");
    LabelVersion->setFont(zeile);
    LabelVersion->setAlignment(Qt::AlignCenter);
    LabelVersion->setGeometry(10, 56, 260, 20);

    BitBtnOK = new QPushButton("&OK", QVX_Panel1);
    BitBtnOK->setObjectName("BitBtnOK");
    // Centred in the width of 280: 100 free, 80 button, 100 free.
    BitBtnOK->setGeometry(100, 100, 80, 28);
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    QVX_Panel1->setGeometry(rect());  // aligned to the client area
}
