// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/QVX_LED.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

QString KomponentenBitmap(const QString& name) { return QStringLiteral(":/komponenten/") + name + QStringLiteral(".bmp"); }

namespace {

// Loaded at every paint; the cache only spares decoding the same few bytes again.
// A bitmap that cannot be loaded leaves the control's area as it was.
void BitmapZeichnen(QWidget* steuerelement, int nummer) {
    const QString pfad = KomponentenBitmap(QString::number(nummer));
    QPixmap bild;
    if (!QPixmapCache::find(pfad, &bild)) {
        if (!bild.load(pfad)) return;
        QPixmapCache::insert(pfad, bild);
    }
    QPainter maler(steuerelement);
    maler.drawPixmap(0, 0, bild);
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
