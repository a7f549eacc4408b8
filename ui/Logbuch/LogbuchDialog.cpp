// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/LogbuchDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include "ui/Logbuch/LogbuchTabelle.h"

// Gives the logbook windows a common frame, bottom row of buttons, help and printing. A window
// builds its table before the buttons, because the tab order starts at the table, and calls
// FormCreate last, because the layout moves widgets that must exist by then. After that a resize
// checks the frame size and lays out again, and a showing by the program centres the window and
// runs FormShow.
LogbuchDialog::LogbuchDialog(Messzustand& z, Dateispeicher& speicher, std::function<void(const QString&)> hilfe,
                             const char* name, const QString& titel, QWidget* parent)
    : QDialog(parent), z_(z), speicher_(speicher), hilfe_(std::move(hilfe)) {
    setObjectName(name);
    setWindowTitle(titel);
    setFont(Schrift("Arial", 12));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

QLabel* LogbuchDialog::UeberschriftBauen(const char* name, const QString& text, const QFont& schrift,
                                         const QRect& entwurf) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(schrift);
    QPalette lila = label->palette();
    lila.setColor(QPalette::WindowText, kLogbuchLila);
    label->setPalette(lila);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(entwurf);
    return label;
}

void LogbuchDialog::TabelleBauen(int spalten, const QRect& entwurf) {
    TabelleLogbuch = new LogbuchTabelle(spalten, this);
    TabelleLogbuch->setGeometry(entwurf);
}

QPushButton* LogbuchDialog::UntereKnoepfeBauen(const char* name, const QString& text, Glyphe glyphe,
                                               int hilfeLinks) {
    BitBtnOK = KnopfBauen(this, "BitBtnOK", "&Zurück", Glyphe::Ok, 12, 56, 401, 120, 33);
    BitBtnOK->setDefault(true);
    BitBtnHilfe = KnopfBauen(this, "BitBtnHilfe", "&Hilfe", Glyphe::Hilfe, 12, hilfeLinks, 401, 120, 33);
    eigenerKnopf_ = KnopfBauen(this, name, text, glyphe, 12, 323, 401, 120, 33);
    BitBtnDrucken = KnopfBauen(this, "BitBtnDrucken", "&Drucken", Glyphe::Drucken, 12, 189, 401, 120, 33);
    setTabOrder(TabelleLogbuch, BitBtnOK);
    setTabOrder(BitBtnOK, BitBtnHilfe);
    setTabOrder(BitBtnHilfe, eigenerKnopf_);
    setTabOrder(eigenerKnopf_, BitBtnDrucken);
    connect(BitBtnHilfe, &QPushButton::clicked, this, &LogbuchDialog::BitBtnHilfeClick);
    connect(BitBtnDrucken, &QPushButton::clicked, this, &LogbuchDialog::BitBtnDruckenClick);
    return eigenerKnopf_;
}

void LogbuchDialog::UntereKnoepfeLegen(int w, int h) {
    // Four widths of 120 and three gaps of 10 make 510 pixels; at w = 632 the row starts at (632 -
    // 510) / 2 = 61, then 191, 321 and 451.
    int links = (w - (4 * BitBtnOK->width() + 30)) / 2;
    for (QPushButton* k : {BitBtnOK, BitBtnDrucken, eigenerKnopf_, BitBtnHilfe}) {
        k->move(links, h - 50);
        links += k->width() + 10;
    }
}

void LogbuchDialog::FormCreate() {
    LogbuchRahmenEinrichten(this);
    // Qt holds back the resize event of a hidden window until it is shown, so the first layout is
    // run directly. FormResize is pure virtual here, which is why the derived constructor has to
    // make this call.
    FormResize();
}

void LogbuchDialog::Hilfe(const char* thema) {
    // Calling an empty std::function would throw, so a window without a help handler ignores the
    // request.
    if (hilfe_) hilfe_(thema);
}

void LogbuchDialog::Drucken(const QString& titel) {
    ::TabelleDrucken(this, titel, *TabelleLogbuch, z_.trenner, speicher_.Zeitgeber(), druck);
}

void LogbuchDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    RahmenGroesseHalten(this);
    FormResize();
}

void LogbuchDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for instance after minimising; it
    // must neither move the window nor run FormShow again.
    if (!e->spontaneous()) {
        if (!isMaximized()) Zentrieren(this);
        FormShow();
    }
}
