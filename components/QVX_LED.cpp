// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/QVX_LED.h"

#include <QPainter>
#include <QImage>
#include <map>

namespace {

// Each bitmap is decoded once and kept: the digits are drawn every second.
// A bitmap that cannot be loaded leaves the control's area as it was.
void BitmapZeichnen(QWidget* steuerelement, int nummer) {
    // Images, not pixmaps: they may outlive the application object at the program's end.
    static std::map<int, QImage> geladen;
    auto it = geladen.find(nummer);
    if (it == geladen.end()) {
        QImage bild;
        if (!bild.load(KomponentenBitmap(QString::number(nummer)))) return;
        it = geladen.emplace(nummer, bild.convertToFormat(QImage::Format_RGB32)).first;
    }
    QPainter maler(steuerelement);
    maler.drawImage(0, 0, it->second);
}

} // namespace

// A digit's bitmap covers the whole control, so its parent need not be drawn under it first;
// outside 0..9 the parent's background shows through.
TQVX_LEDDigit::TQVX_LEDDigit(QWidget* owner) : QWidget(owner) {
    resize(18, 38);
    setAttribute(Qt::WA_OpaquePaintEvent, FValue >= 0 && FValue <= 9);
}

void TQVX_LEDDigit::setValue(int16_t wert) {
    FValue = wert;
    setAttribute(Qt::WA_OpaquePaintEvent, FValue >= 0 && FValue <= 9);
    update();
}

void TQVX_LEDDigit::paintEvent(QPaintEvent*) {
    // Outside 0..9 nothing is drawn and the parent's background shows through.
    if (FValue < 0 || FValue > 9) return;
    BitmapZeichnen(this, 100 + FValue);
}

TQVX_LEDSeparator::TQVX_LEDSeparator(QWidget* owner) : QWidget(owner) {
    resize(5, 38);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every kind has a bitmap of the whole control
}

void TQVX_LEDSeparator::setSeparator(TSeparator art) {
    FSeparator = art;
    update();
}

void TQVX_LEDSeparator::paintEvent(QPaintEvent*) { BitmapZeichnen(this, 110 + static_cast<int>(FSeparator)); }
