// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Qvxpanel.h"

#include "components/Komponentenbitmap.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Rectangle with exclusive right and bottom edges, as the frame algorithm counts them.
struct Rechteck {
    int links, oben, rechts, unten;
};

int AbgerundetHalb(int x) { return x >= 0 ? x / 2 : -((-x + 1) / 2); }

void Linie(QPainter& maler, int x, int y, int breite, int hoehe, const QColor& farbe) {
    if (breite > 0 && hoehe > 0) maler.fillRect(x, y, breite, hoehe, farbe);
}

// One ring of a 3D frame, pixel for pixel as a 1-pixel polyline draws it (each polyline leaves
// out its last point): the top colour runs up the left edge and along the top, the bottom colour
// down the right edge and back along the bottom, so it owns the top-right and bottom-left corners.
// Here right and bottom are the last pixel column and row.
void Umriss(QPainter& maler, const Rechteck& r, const QColor& oben, const QColor& unten) {
    Linie(maler, r.links, r.oben, 1, r.unten - r.oben + 1, oben);
    Linie(maler, r.links, r.oben, r.rechts - r.links, 1, oben);
    Linie(maler, r.rechts, r.oben, 1, r.unten - r.oben + 1, unten);
    Linie(maler, r.links, r.unten, r.rechts - r.links + 1, 1, unten);
}

// Leaves `r` shrunk by `breite` on every side.
void Rahmen3D(QPainter& maler, Rechteck& r, const QColor& oben, const QColor& unten, int breite) {
    --r.rechts;
    --r.unten;
    while (breite > 0) {
        --breite;
        Umriss(maler, r, oben, unten);
        ++r.links;
        ++r.oben;
        --r.rechts;
        --r.unten;
    }
    ++r.rechts;
    ++r.unten;
}

const char* Mustername(TQVX_Panel::TPanelStyle stil) {
    switch (stil) {
    case TQVX_Panel::psBorland: return "BM998";
    case TQVX_Panel::psQVX_1: return "QVX_1";
    case TQVX_Panel::psQVX_2: return "QVX_2";
    case TQVX_Panel::psQVX_3: return "QVX_3";
    case TQVX_Panel::psQVX_4: return "QVX_4";
    case TQVX_Panel::psQVX_5: return "QVX_5";
    case TQVX_Panel::psQVX_6: return "QVX_6";
    case TQVX_Panel::psNone: break;
    }
    return nullptr;
}

} // namespace

TQVX_Panel::TQVX_Panel(QWidget* owner) : QWidget(owner) {
    FColor = palette().color(QPalette::Button);
    resize(200, 40);
    RahmenNeu();
}

void TQVX_Panel::setStyle(TPanelStyle stil) {
    FStyle = stil;
    FMuster = QPixmap(); // the previous style's bitmap is released first
    if (const char* name = Mustername(stil)) FMuster.load(KomponentenBitmap(QString::fromLatin1(name)));
    update();
}

void TQVX_Panel::setAlignment(TAlignment ausrichtung) {
    FAlignment = ausrichtung;
    update();
}

// A value of the frame changes the room inside it: the aligned children move, then a repaint.
template <typename T>
void TQVX_Panel::RahmenwertSetzen(T& feld, T wert) {
    feld = wert;
    RahmenNeu();
    update();
}

void TQVX_Panel::setBevelInner(TPanelBevel art) { RahmenwertSetzen(FBevelInner, art); }

void TQVX_Panel::setBevelOuter(TPanelBevel art) { RahmenwertSetzen(FBevelOuter, art); }

void TQVX_Panel::setBevelWidth(int16_t breite) { RahmenwertSetzen(FBevelWidth, breite); }

void TQVX_Panel::setBorderWidth(int16_t breite) { RahmenwertSetzen(FBorderWidth, breite); }

void TQVX_Panel::setBorderStyle(TBorderStyle art) {
    if (art == FBorderStyle) return;
    RahmenwertSetzen(FBorderStyle, art);
}

void TQVX_Panel::setCaption(const QString& text) {
    FCaption = text;
    update();
}

void TQVX_Panel::setColor(const QColor& farbe) {
    FColor = farbe;
    update();
}

void TQVX_Panel::setAlignClient(QWidget* kind) {
    if (!kind) return;
    if (kind->parentWidget() != this) kind->setParent(this);
    if (!FAusgerichtet.contains(kind)) FAusgerichtet.append(kind);
    AlignControls();
    kind->show();
}

void TQVX_Panel::RahmenNeu() {
    int rand = FBorderWidth;
    if (FBevelOuter != bvNone) rand += FBevelWidth;
    if (FBevelInner != bvNone) rand += FBevelWidth;
    if (FBorderStyle == bsSingle) ++rand;
    setContentsMargins(rand, rand, rand, rand);
    AlignControls();
}

void TQVX_Panel::AlignControls() {
    FAusgerichtet.removeAll(QPointer<QWidget>());
    const QRect innen = contentsRect();
    for (const QPointer<QWidget>& kind : FAusgerichtet)
        if (kind->parentWidget() == this) kind->setGeometry(innen);
}

void TQVX_Panel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    Rechteck r{0, 0, width(), height()};
    if (FBorderStyle == bsSingle) {
        // the thin window border sits outside the client area
        maler.setPen(Qt::NoPen);
        Umriss(maler, Rechteck{0, 0, width() - 1, height() - 1}, Qt::black, Qt::black);
        r = Rechteck{1, 1, width() - 1, height() - 1};
    }
    const QPoint klientUrsprung(r.links, r.oben);

    const QColor hell = palette().color(QPalette::Light);
    const QColor dunkel = palette().color(QPalette::Dark);
    auto farben = [&](TPanelBevel art) {
        return art == bvLowered ? std::pair{dunkel, hell} : std::pair{hell, dunkel};
    };
    if (FBevelOuter != bvNone) {
        const auto [oben, unten] = farben(FBevelOuter);
        Rahmen3D(maler, r, oben, unten, FBevelWidth);
    }
    Rahmen3D(maler, r, FColor, FColor, FBorderWidth);
    if (FBevelInner != bvNone) {
        const auto [oben, unten] = farben(FBevelInner);
        Rahmen3D(maler, r, oben, unten, FBevelWidth);
    }

    const QRect flaeche(QPoint(r.links, r.oben), QPoint(r.rechts - 1, r.unten - 1));
    if (FStyle == psNone) {
        maler.fillRect(flaeche, FColor);
    } else if (!FMuster.isNull()) {
        // the pattern is tiled from the client area's top-left corner
        maler.setBrushOrigin(klientUrsprung);
        maler.fillRect(flaeche, QBrush(FMuster));
    }

    maler.setBrush(Qt::NoBrush);
    maler.setFont(font());
    maler.setPen(palette().color(QPalette::WindowText));
    const int h = maler.fontMetrics().height();
    const int bandOben = AbgerundetHalb(r.unten + r.oben - h);
    const QRect band(r.links, bandOben, r.rechts - r.links, h);
    int ausrichtung = Qt::AlignHCenter;
    if (FAlignment == taLeftJustify) ausrichtung = Qt::AlignLeft;
    else if (FAlignment == taRightJustify) ausrichtung = Qt::AlignRight;
    maler.drawText(band, ausrichtung | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextShowMnemonic, FCaption);
}

void TQVX_Panel::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    AlignControls();
    emit OnResize();
}

void TQVX_Panel::mousePressEvent(QMouseEvent* ereignis) {
    if (ereignis->button() == Qt::LeftButton) FGedrueckt = true;
    QWidget::mousePressEvent(ereignis);
}

void TQVX_Panel::mouseReleaseEvent(QMouseEvent* ereignis) {
    const bool klick = FGedrueckt && ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint());
    if (ereignis->button() == Qt::LeftButton) FGedrueckt = false;
    QWidget::mouseReleaseEvent(ereignis);
    if (klick) emit OnClick();
}

void TQVX_Panel::mouseDoubleClickEvent(QMouseEvent* ereignis) {
    QWidget::mouseDoubleClickEvent(ereignis);
    if (ereignis->button() == Qt::LeftButton) emit OnDblClick();
}
