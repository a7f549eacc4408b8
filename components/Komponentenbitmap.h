// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Resource path of a component bitmap by its name ("100", "BM998", ...): the LED digits' and
// the panel patterns' bitmaps share one folder of the program's resources.
inline QString KomponentenBitmap(const QString& name) {
    return QStringLiteral(":/komponenten/") + name + QStringLiteral(".bmp");
}
