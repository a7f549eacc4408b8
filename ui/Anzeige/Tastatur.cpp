// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Tastatur.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

// The window is the parent and so deletes the filter. Both callbacks are called without a check:
// neither may be empty.
Tastatur::Tastatur(QWidget& fenster, std::function<void()> hilfe, std::function<void()> menue)
    : QObject(&fenster), hilfe_(std::move(hilfe)), menue_(std::move(menue)) {
    fenster.installEventFilter(this);
}

bool Tastatur::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // The keypad bit says only where the key sits, so it is masked out. Other modifiers still
        // count: Ctrl+F1 is passed on.
        const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
        if (taste->key() == Qt::Key_F1 && mod == Qt::NoModifier) {
            hilfe_();
            // True ends the event here, so that the window does not handle the key as well.
            return true;
        }
        if ((taste->key() == Qt::Key_Menu && mod == Qt::NoModifier) ||
            (taste->key() == Qt::Key_F10 && mod == Qt::ShiftModifier)) {
            menue_();
            return true;
        }
    }
    // The platform may turn the menu key into a context-menu request of its own.
    if (ereignis->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(ereignis)->reason() == QContextMenuEvent::Keyboard) {
        // A right click carries the reason Mouse and falls through to the base class.
        menue_();
        return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}
