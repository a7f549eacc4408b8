// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <functional>

class QWidget;

// The keys of the main window: F1 opens the help at the window's topic; the context-menu key
// and Shift+F10 open the popup menu as the button "Optionen" does. A right click still opens
// nothing. Watches the window's key presses, also those its controls pass on.
class Tastatur : public QObject {
public:
    Tastatur(QWidget& fenster, std::function<void()> hilfe, std::function<void()> menue);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::function<void()> hilfe_;
    std::function<void()> menue_;
};
