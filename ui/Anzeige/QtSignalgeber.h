// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>

#include "core/Schnittstellen.h"

// The warning beep through the window system's bell.
class QtSignalgeber : public Signalgeber {
public:
    void Piep() override { QApplication::beep(); }
};
