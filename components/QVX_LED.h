// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>

#include "components/Komponentenbitmap.h"

// One seven-segment LED digit, 18 x 38 pixels. It copies one of the prepared bitmaps
// "100".."109" rather than drawing segments, so that refreshing the display does not flicker.
class TQVX_LEDDigit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int16_t Value READ Value WRITE setValue)

public:
    explicit TQVX_LEDDigit(QWidget* owner = nullptr);

    int16_t Value() const { return FValue; }
    // Stores and always repaints, also when unchanged: callers that want to avoid flicker compare first.
    void setValue(int16_t wert);

    QSize sizeHint() const override { return {18, 38}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int16_t FValue = 0;
};

// The mark between two LED digits, 5 x 38 pixels: colon, point, comma, nothing, or all unlit.
class TQVX_LEDSeparator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TSeparator Separator READ Separator WRITE setSeparator)

public:
    enum TSeparator : uint8_t { stDblPoint, stPoint, stComma, stBlack, stClean };
    Q_ENUM(TSeparator)

    explicit TQVX_LEDSeparator(QWidget* owner = nullptr);

    TSeparator Separator() const { return FSeparator; }
    void setSeparator(TSeparator art);

    QSize sizeHint() const override { return {5, 38}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TSeparator FSeparator = stDblPoint;
};
