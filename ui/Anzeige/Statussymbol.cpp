// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Statussymbol.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include "Version.h"
#include "ui/Anzeige/Vordergrund.h"

QIcon StatusBild(bool online) {
    QIcon bild;
    // The status areas ask for 16 to 32 pixels; each size drawn for itself stays sharp.
    for (int groesse : {16, 22, 24, 32}) {
        QPixmap p(groesse, groesse);
        p.fill(Qt::transparent);
        QPainter maler(&p);
        maler.setRenderHint(QPainter::Antialiasing);
        // The pen grows with the size, 1 pixel at 16 and 2 pixels at 32, so that the border keeps
        // its proportion.
        maler.setPen(QPen(QColor(0, 255, 255), groesse / 16.0));
        maler.setBrush(Qt::black);
        maler.drawRoundedRect(QRectF(0.5, 0.5, groesse - 1, groesse - 1), groesse / 6.0, groesse / 6.0);
        maler.setPen(Qt::NoPen);
        maler.setBrush(online ? QColor(255, 0, 255) : QColor(128, 128, 128));
        // A quarter of the size stays free on each side: at 16 the lamp is 8 wide and runs from 4
        // to 12.
        const qreal rand = groesse / 4.0;
        maler.drawEllipse(QRectF(rand, rand, groesse - 2 * rand, groesse - 2 * rand));
        // Ends the painting before the icon takes the pixmap, which must not be shared while a
        // painter is active on it.
        maler.end();
        bild.addPixmap(p);
    }
    return bild;
}

Statussymbol::Statussymbol(QWidget& hauptfenster, const QList<QAction*>& eintraege, std::function<void()> vorDemMenue)
    : hauptfenster_(&hauptfenster), menue_(std::make_unique<QMenu>()) {
    menue_->setObjectName("Statusmenue");
    menue_->addActions(eintraege);
    connect(menue_.get(), &QMenu::aboutToShow, this, [vorDemMenue] {
        // The callback may be empty; calling an empty std::function would throw.
        if (vorDemMenue) vorDemMenue();
    });
    symbol_ = new QSystemTrayIcon(this);
    symbol_->setObjectName("Statussymbol");
    // The tray icon does not take ownership of the menu, so menue_ has to keep it alive.
    symbol_->setContextMenu(menue_.get());
    connect(symbol_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
        Angeklickt(static_cast<int>(grund));
    });
    // gezeichnet_ is still false here, so the offline icon is drawn although online_ already says
    // offline. The symbol thus has its icon and tooltip before it is shown.
    Zeigen(false, QString());
    symbol_->show();
}

Statussymbol::~Statussymbol() {
    // The tray icon lets go of the menu before the menu goes.
    delete symbol_;
}

void Statussymbol::Zeigen(bool online, const QString& wert) {
    if (!gezeichnet_ || online != online_) {
        symbol_->setIcon(StatusBild(online));
        online_ = online;
        gezeichnet_ = true;
    }
    if (!wert.isEmpty()) wert_ = wert;
    QString tooltip = QStringLiteral("AOL-Kostrix  V " KOSTRIX_VERSION "\n") +
                      (online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    // Until a first value arrives the tooltip has two lines, the version and the state.
    if (!wert_.isEmpty()) tooltip += QStringLiteral("\n") + wert_;
    if (tooltip != tooltip_) {
        tooltip_ = tooltip;
        symbol_->setToolTip(tooltip);
    }
}

void Statussymbol::Angeklickt(int grund) {
    // A click or double click brings the meter back; the menu opens by itself on its own button.
    if (grund != QSystemTrayIcon::Trigger && grund != QSystemTrayIcon::DoubleClick) return;
    // The QPointer is null once the main window has been destroyed.
    if (hauptfenster_) FensterNachVorne(*hauptfenster_);
}
