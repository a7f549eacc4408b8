// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

namespace pixel {

constexpr QRgb Schwarz = qRgb(0, 0, 0);
constexpr QRgb Grau = qRgb(128, 128, 128);
constexpr QRgb Aqua = qRgb(0, 255, 255);
constexpr QRgb Silber = qRgb(192, 192, 192);
constexpr QRgb Petrol = qRgb(0, 128, 128);
constexpr QRgb Marine = qRgb(0, 0, 128);
constexpr QRgb Weiss = qRgb(255, 255, 255);

// What the widget itself paints, on top of `grund`: without the widget's background, so that
// a widget that paints nothing leaves `grund` everywhere.
inline QImage Gemalt(QWidget& w, QColor grund = QColor(200, 30, 90)) {
    QImage bild(w.size(), QImage::Format_RGB32);
    bild.fill(grund);
    w.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    return bild;
}

inline QImage Aufnahme(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QRgb At(const QImage& bild, int x, int y) { return bild.pixel(x, y) | 0xff000000u; }

inline QString Name(QRgb f) { return QColor(f).name(); }

// Counts the paint events a widget receives.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(QWidget* w) { w->installEventFilter(this); }
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++anzahl;
        return false;
    }
};

inline void Leerlauf() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Paint events that reach `w` while `aendern` runs and the event loop then goes idle.
template <typename F>
int Malvorgaenge(QWidget& w, F aendern) {
    Malzaehler zaehler(&w);
    aendern();
    Leerlauf();
    return zaehler.anzahl;
}

} // namespace pixel
