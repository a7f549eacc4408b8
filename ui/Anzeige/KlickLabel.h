// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLabel>
#include <QMouseEvent>

// A label (or image) that reports clicks and double clicks, as the main window's labels need.
// A click is a release of the left button over the label after a press on it.
class KlickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void geklickt();
    void doppelgeklickt();

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) gedrueckt_ = true;
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool klick = gedrueckt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        gedrueckt_ = false;
        QLabel::mouseReleaseEvent(e);
        if (klick) emit geklickt();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            // The second press of a double click also ends in a release: that one is no click.
            gedrueckt_ = false;
            emit doppelgeklickt();
            return;
        }
        QLabel::mouseDoubleClickEvent(e);
    }

private:
    bool gedrueckt_ = false;
};
