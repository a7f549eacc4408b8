// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The drawing of the status icon: the meter's black ground with a lamp in the colours of
// LabelOnline, fuchsia while online, grey while offline.
QIcon StatusBild(bool online);

// The meter in the desktop's status area: drawn online or offline, the shown value in its
// tooltip, a click brings the main window to the front, and its menu holds the main window's
// own menu actions.
class Statussymbol : public QObject {
public:
    // `eintraege`: the main menu's actions, shared, not copied. `vorDemMenue` readies their check
    // marks and enabled states as before the main menu opens.
    Statussymbol(QWidget& hauptfenster, const QList<QAction*>& eintraege, std::function<void()> vorDemMenue);
    ~Statussymbol() override;

    // Draws the state and sets the tooltip; a state and value as already shown change nothing.
    // An empty `wert` (the date and clock views) keeps the value shown last.
    void Zeigen(bool online, const QString& wert);

    QSystemTrayIcon& symbol() { return *symbol_; }

private:
    void Angeklickt(int grund);

    QPointer<QWidget> hauptfenster_;
    std::unique_ptr<QMenu> menue_;
    QSystemTrayIcon* symbol_ = nullptr;
    bool online_ = false;
    bool gezeichnet_ = false;
    QString wert_, tooltip_;
};
