// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Farbgebung.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

void HellGestalten() {
    QStyle* stil = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!stil) return;
    QApplication::setStyle(stil);  // the application takes it over
    QPalette hell = stil->standardPalette();
    // Every role counts as set by the program, so that a theme change of the desktop while the
    // meter runs does not mix its colours back in.
    hell.setResolveMask(~QPalette::ResolveMask(0));
    QApplication::setPalette(hell);
}
