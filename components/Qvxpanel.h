// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

// A container with a raised or lowered 3D frame around a centred caption, whose background is
// either flat `Color` or a small tiled pattern chosen by `Style`.
//
// Children: the panel's contents margins always equal its frame (1 for a single border, plus
// BorderWidth, plus BevelWidth per bevel that is not bvNone), so a layout set on the panel lays
// out inside the frame; setAlignClient() makes a child fill that area and follow every resize.
class TQVX_Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TPanelStyle Style READ Style WRITE setStyle)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(TPanelBevel BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(TPanelBevel BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int16_t BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int16_t BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum TPanelStyle : uint8_t { psNone, psBorland, psQVX_1, psQVX_2, psQVX_3, psQVX_4, psQVX_5, psQVX_6 };
    enum TPanelBevel : uint8_t { bvNone, bvLowered, bvRaised };
    enum TBorderStyle : uint8_t { bsNone, bsSingle };
    enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TPanelStyle)
    Q_ENUM(TPanelBevel)
    Q_ENUM(TBorderStyle)
    Q_ENUM(TAlignment)

    explicit TQVX_Panel(QWidget* owner = nullptr);

    TPanelStyle Style() const { return FStyle; }
    using QWidget::setStyle;
    void setStyle(TPanelStyle stil);

    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment ausrichtung);

    TPanelBevel BevelInner() const { return FBevelInner; }
    void setBevelInner(TPanelBevel art);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TPanelBevel art);
    int16_t BevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int16_t breite);
    int16_t BorderWidth() const { return FBorderWidth; }
    void setBorderWidth(int16_t breite);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    // The single border is part of the window itself: only a real change rebuilds the frame.
    void setBorderStyle(TBorderStyle art);

    QString Caption() const { return FCaption; }
    void setCaption(const QString& text);

    QColor Color() const { return FColor; }
    void setColor(const QColor& farbe);

    // Makes `kind` (re-parented to the panel if needed) fill the area inside the frame.
    void setAlignClient(QWidget* kind);

    // The pattern of the current style; null for psNone or a bitmap that could not be loaded.
    const QPixmap& Muster() const { return FMuster; }

signals:
    void OnResize();
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void RahmenNeu();      // contents margins from the frame, then realign
    template <typename T>
    void RahmenwertSetzen(T& feld, T wert);  // store, RahmenNeu, repaint
    void AlignControls();  // aligned children fill the contents rectangle

    TPanelStyle FStyle = psNone;
    QPixmap FMuster;
    TAlignment FAlignment = taCenter;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    int16_t FBevelWidth = 1;
    int16_t FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    QString FCaption;
    QColor FColor;
    QList<QPointer<QWidget>> FAusgerichtet;
    bool FGedrueckt = false;
};
