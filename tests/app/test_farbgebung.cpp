// SPDX-License-Identifier: GPL-3.0-or-later
// The program's light look against a dark desktop: the desktop's style (QT_STYLE_OVERRIDE) and
// its dark palette (as a platform theme hands it to the application) are both in place before
// the start's step runs; afterwards the windows draw light with the program's own style.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QStyle>
#include <QTableView>

#include "app/Farbgebung.h"
#include "tests/logbuch/Umgebung.h"
#include "ui/Anzeige/TfrmAbout.h"
#include "ui/Logbuch/TfrmLogbuch.h"

namespace {

QPalette Dunkel() {
    QPalette p(QColor(40, 40, 40), QColor(30, 30, 30));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    return p;
}

void ErwarteHell(const QWidget& w, const char* name) {
    const QPalette& p = w.palette();
    EXPECT_GT(p.color(QPalette::Window).lightness(), 200) << name;
    EXPECT_GT(p.color(QPalette::Base).lightness(), 200) << name;
    EXPECT_LT(p.color(QPalette::WindowText).lightness(), 60) << name;
    EXPECT_LT(p.color(QPalette::Text).lightness(), 60) << name;
}

TEST(Farbgebung, FensterBleibenHellAufDunklemDesktop) {
    ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 60) << "the dark desktop is not in place";
    HellGestalten();
    EXPECT_EQ(QApplication::style()->name(), "fusion");

    Umgebung u;
    TfrmLogbuch logbuch(u.z, *u.speicher, nullptr);
    TfrmAbout about;
    QMenu menue;
    QAction* haken = menue.addAction("heute &Sondertarif nutzen");
    haken->setCheckable(true);
    haken->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&logbuch, &about, &menue}) w->show();

    ErwarteHell(logbuch, "frmLogbuch");
    ErwarteHell(*logbuch.findChild<QTableView*>("TabelleLogbuch"), "TabelleLogbuch");
    ErwarteHell(about, "frmAbout");
    ErwarteHell(menue, "PopupMenu1");

    // What is drawn: the menu's ground is light and its check mark stands out dark on it.
    const QImage bild = menue.grab().toImage();
    int hell = 0, dunkel = 0;
    const QRect haken1 = menue.actionGeometry(haken);
    for (int y = haken1.top(); y <= haken1.bottom(); ++y)
        for (int x = haken1.left(); x < haken1.left() + haken1.height(); ++x) {
            const int l = bild.pixelColor(x, y).lightness();
            hell += l > 200;
            dunkel += l < 80;
        }
    EXPECT_GT(hell, dunkel);
    EXPECT_GT(dunkel, 5) << "no check mark to be seen";
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_STYLE_OVERRIDE", "Windows");  // the desktop's style
    QApplication app(argc, argv);
    QApplication::setPalette(Dunkel());  // the desktop's dark theme
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
