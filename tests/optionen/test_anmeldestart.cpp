// SPDX-License-Identifier: GPL-3.0-or-later
// "beim Anmelden starten" on the page "Optionen": the box shows whether the autostart entry
// exists, and OK writes or removes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/Autostart.h"
#include "core/Speicher.h"
#include "ui/Optionen/TfrmOptionen.h"

namespace {

class FesteUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override { return {KodiereDatumZeit({1997, 3, 14}, {10, 0, 0}), 1000}; }
};

QString Inhalt(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

class Anmeldestart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dateien.isValid());
        ASSERT_TRUE(konfig.isValid());
        qputenv("XDG_CONFIG_HOME", konfig.path().toUtf8());
        qputenv("XDG_DATA_HOME", dateien.path().toUtf8());
        z.IniPfad = (dateien.path() + "/TARIMET.INI").toStdString();
        z.LogPfad = (dateien.path() + "/TARIMET.LOG").toStdString();
        dialog = std::make_unique<TfrmOptionen>(z, speicher, [] {}, [](const QString&) {});
    }
    void Oeffnen() {
        dialog->show();
        QApplication::processEvents();
    }
    QCheckBox* Box() { return dialog->findChild<QCheckBox*>("CheckBoxAutostart"); }
    void Ok() { dialog->findChild<QPushButton*>("BitBtnOK")->click(); }
    void Abbruch() { dialog->findChild<QPushButton*>("BitBtnAbbruch")->click(); }
    QString Eintrag() const { return konfig.path() + "/autostart/aol-kostrix.desktop"; }

    QTemporaryDir dateien, konfig;
    Messzustand z;
    FesteUhr uhr;
    Dateispeicher speicher{z, uhr};
    std::unique_ptr<TfrmOptionen> dialog;
};

TEST_F(Anmeldestart, KastenAufDerSeiteOptionen) {
    Oeffnen();
    QCheckBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "beim Anmelden starten");
    EXPECT_EQ(box->parentWidget()->objectName(), "SeiteOptionen");
    EXPECT_EQ(box->geometry(), QRect(20, 231, 235, 17));
    EXPECT_FALSE(box->isChecked());
    Abbruch();
}

TEST_F(Anmeldestart, OkSchreibtUndEntferntDenEintrag) {
    Oeffnen();
    Box()->setChecked(true);
    Ok();
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(QFile::exists(Eintrag()));
    // This program on the files it runs on, which a plain start would look for elsewhere.
    EXPECT_EQ(Inhalt(Eintrag()), QString::fromStdString(AutostartEintrag(
                                     QCoreApplication::applicationFilePath().toStdString(),
                                     dateien.path().toStdString())));
    // The key lives in the file system, not in TARIMET.INI.
    EXPECT_FALSE(Inhalt(QString::fromStdString(z.IniPfad)).contains("nmelden"));
    EXPECT_FALSE(Inhalt(QString::fromStdString(z.IniPfad)).contains("utostart"));

    Oeffnen();
    EXPECT_TRUE(Box()->isChecked());
    Box()->setChecked(false);
    Ok();
    EXPECT_FALSE(QFile::exists(Eintrag()));
    Oeffnen();
    EXPECT_FALSE(Box()->isChecked());
    Abbruch();
}

TEST_F(Anmeldestart, AbbruchLaesstDenEintrag) {
    Oeffnen();
    Box()->setChecked(true);
    Abbruch();
    EXPECT_FALSE(QFile::exists(Eintrag()));
}

// An entry made by hand (or by the desktop's own settings) shows as checked and stays as it is
// while the box is left alone; one removed meanwhile shows as unchecked at the next showing.
TEST_F(Anmeldestart, ZustandKommtVomDateisystem) {
    ASSERT_TRUE(QDir().mkpath(konfig.path() + "/autostart"));
    const QByteArray vonHand = "[Desktop Entry]\nType=Application\nName=AOL-Kostrix\nExec=aol-kostrix -style fusion\n";
    {
        QFile f(Eintrag());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vonHand);
    }
    Oeffnen();
    EXPECT_TRUE(Box()->isChecked());
    Ok();
    EXPECT_EQ(Inhalt(Eintrag()).toUtf8(), vonHand);

    ASSERT_TRUE(QFile::remove(Eintrag()));
    Oeffnen();
    EXPECT_FALSE(Box()->isChecked());
    Abbruch();
}

// A link in the entry's place is no entry of the meter's: the box is unticked, and ticking it
// names the refusal and leaves the link and what it points to as they were.
TEST_F(Anmeldestart, VerknuepfungAmPlatzDesEintrags) {
    ASSERT_TRUE(QDir().mkpath(konfig.path() + "/autostart"));
    const QString opfer = konfig.path() + "/opfer.desktop";
    const QByteArray eigen = QByteArray::fromStdString(AutostartEintrag("/usr/bin/aol-kostrix", ""));
    {
        QFile f(opfer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(eigen);
    }
    ASSERT_TRUE(QFile::link(opfer, Eintrag()));
    QStringList fehler;
    dialog->schreibfehler = [&fehler](const QString& text) { fehler << text; };
    Oeffnen();
    EXPECT_FALSE(Box()->isChecked());
    Box()->setChecked(true);
    Ok();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(fehler, QStringList{"Kann nicht nach " + Eintrag() + " schreiben\n" + Eintrag() +
                                  " ist eine symbolische Verknüpfung."});
    EXPECT_EQ(QFileInfo(Eintrag()).symLinkTarget(), opfer);
    EXPECT_EQ(Inhalt(opfer).toUtf8(), eigen);
    Abbruch();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
