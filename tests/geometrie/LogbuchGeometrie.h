// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables of where the controls of a window stand, checked against the real window: each line
// names a control, its parent and its place and size in its parent.
#include <gtest/gtest.h>

#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

struct Platz {
    const char* name;
    const char* eltern;  // the object name of the parent widget
    int links, oben, breite, hoehe;
};

inline void ErwartePlaetze(const QWidget& fenster, const std::vector<Platz>& tabelle, const std::string& wo) {
    for (const Platz& p : tabelle) {
        const auto* w = fenster.findChild<const QWidget*>(p.name);
        ASSERT_NE(w, nullptr) << wo << ": " << p.name;
        ASSERT_NE(w->parentWidget(), nullptr) << wo << ": " << p.name;
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), p.eltern) << wo << ": parent of " << p.name;
        EXPECT_EQ(w->geometry(), QRect(p.links, p.oben, p.breite, p.hoehe)) << wo << ": " << p.name;
    }
}
