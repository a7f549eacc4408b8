// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's command line: what starts, what ends at once, and with which status and text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <cerrno>
#include <string>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "app/Befehlszeile.h"
#include "core/AtomareDatei.h"
#include "Version.h"

namespace {

// Feeds argument lists to BefehlszeileLesen and checks the Aufruf it returns. An accepted call has
// starten set and carries the directory or the CSV file as an absolute path. Help and version end
// with status 0 and text in ausgabe, a faulty call with status 2 and text in fehler. Most tests go
// through Lesen, which puts the program's name in front as argument 0; the test of raw bytes uses
// the argc/argv form. Tests with relative paths change the working directory of the whole process
// and set it back before they check.
Aufruf Lesen(const QStringList& argumente) { return BefehlszeileLesen(QStringList{"aol-kostrix"} + argumente); }

TEST(Befehlszeile, OhneArgumenteStartetOhneVerzeichnis) {
    const Aufruf a = Lesen({});
    EXPECT_TRUE(a.starten);
    // An empty directory means that none was given; the parser does not fill in a default here.
    EXPECT_TRUE(a.verzeichnis.empty());
    EXPECT_TRUE(a.ausgabe.isEmpty());
    EXPECT_TRUE(a.fehler.isEmpty());
}

TEST(Befehlszeile, HilfeUndVersionEndenMitNull) {
    for (const QString hilfe : {"--help", "-h", "-help"}) {
        const Aufruf a = Lesen({hilfe});
        EXPECT_FALSE(a.starten) << hilfe.toStdString();
        EXPECT_EQ(a.rueckgabe, 0);
        // Only the beginning and two details are compared, so the rest of the help text may change
        // without touching this test.
        EXPECT_TRUE(a.ausgabe.startsWith("Aufruf: aol-kostrix [--verzeichnis VERZEICHNIS]\n"));
        EXPECT_TRUE(a.ausgabe.contains(QString::fromUtf8("  -v, --version              zeigt die Version.")));
        EXPECT_TRUE(a.ausgabe.contains("~/.local/share/aol-kostrix"));
        EXPECT_TRUE(a.fehler.isEmpty());
    }
    for (const QString version : {"--version", "-v"}) {
        const Aufruf a = Lesen({version});
        EXPECT_FALSE(a.starten);
        EXPECT_EQ(a.rueckgabe, 0);
        // The version macro is joined to the literal at compile time, so the expectation follows
        // Version.h.
        EXPECT_EQ(a.ausgabe, QStringLiteral("aol-kostrix " KOSTRIX_VERSION "\n"));
    }
}

TEST(Befehlszeile, VerzeichnisWirdAbsolut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("dateien"));
    // cleanPath drops a trailing slash and "." parts, so the spellings below, such as "/dateien/"
    // and "/./dateien", must all give this one path.
    const QString erwartet = QDir::cleanPath(dir.path() + "/dateien");
    for (const QStringList& argumente :
         {QStringList{"--verzeichnis", dir.path() + "/dateien/"}, QStringList{"--verzeichnis=" + dir.path() + "/./dateien"},
          QStringList{"-verzeichnis", dir.path() + "/dateien"}}) {
        const Aufruf a = Lesen(argumente);
        EXPECT_TRUE(a.starten) << a.fehler.toStdString();
        EXPECT_EQ(a.verzeichnis, erwartet.toStdString());
    }
    const QString bisher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const Aufruf relativ = Lesen({"--verzeichnis", "dateien"});
    // Set back right after the call, before the checks, so that later tests do not run in a
    // directory that is about to be deleted.
    QDir::setCurrent(bisher);
    EXPECT_TRUE(relativ.starten);
    EXPECT_EQ(relativ.verzeichnis, erwartet.toStdString());
}

// The folder keeps the command line's bytes, also those that are no UTF-8 (an "ä" in Latin-1),
// in every form of the option; a value of another option that looks like it is no folder.
TEST(Befehlszeile, VerzeichnisMitBytesOhneUtf8) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The escape ends before the "t", which is no hex digit. The single byte E4 followed by "t" is
    // invalid UTF-8, so a path that went through a UTF-8 conversion on the way would not come back
    // equal.
    const std::string ordner = dir.path().toStdString() + "/D\xE4teien";
    ASSERT_TRUE(std::filesystem::create_directory(ordner));
    const std::string mitGleich = "--verzeichnis=" + ordner + "/.";
    const std::string einStrich = "-verzeichnis";
    // The folder comes with a trailing slash, with "/." after an equals sign, and with one dash.
    // In the third call "--verzeichnis" is the value of -style, so the folder belongs to the
    // "-verzeichnis" after it. In the fourth it must not be mixed up with the CSV path beside it.
    const std::vector<std::vector<std::string>> aufrufe = {
        {"aol-kostrix", "--verzeichnis", ordner + "/"},
        {"aol-kostrix", mitGleich},
        {"aol-kostrix", "-style", "--verzeichnis", einStrich, ordner},
        {"aol-kostrix", "--csv", ordner + "/a.csv", "--verzeichnis", ordner},
    };
    for (const std::vector<std::string>& aufruf : aufrufe) {
        std::vector<char*> argv;
        // The pointers lead into the strings of aufrufe, which outlive the call. The cast gives
        // the argv type that main has.
        for (const std::string& a : aufruf) argv.push_back(const_cast<char*>(a.c_str()));
        const Aufruf a = BefehlszeileLesen(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(a.starten) << a.fehler.toStdString();
        EXPECT_EQ(a.verzeichnis, ordner) << aufruf.back();
    }
}

// Qt's own options belong to QApplication, which takes them out itself.
TEST(Befehlszeile, QtOptionenGehenDurch) {
    // "offscreen" and "fusion" are values of the options before them and must not be reported as
    // unexpected arguments, as "szenario.txt" is in the test of faulty calls.
    const Aufruf a = Lesen({"-platform", "offscreen", "-style", "fusion", "-reverse"});
    EXPECT_TRUE(a.starten) << a.fehler.toStdString();
}

TEST(Befehlszeile, FalscherAufrufEndetMitZwei) {
    struct Fall {
        QStringList argumente;
        const char* meldung;
    };
    // A path below a regular file fails with ENOTDIR. The reason is taken from SystemGrund rather
    // than written out here, and the string must outlive the table, which keeps only a pointer to
    // its text.
    const std::string nichtErreichbar =
        "aol-kostrix: das Verzeichnis /etc/passwd/x ist nicht erreichbar: " + SystemGrund(ENOTDIR) + "\n";
    // Each kind of fault has its own message: /etc/passwd is named as a file, while /dev/null,
    // neither directory nor regular file, gets the shorter text. With several arguments, the
    // faulty one is named even after a valid one.
    const Fall faelle[] = {
        {{"--foo"}, "aol-kostrix: unbekannte Option --foo\n"},
        {{"-x"}, "aol-kostrix: unbekannte Option -x\n"},
        {{"--verzeichnis", "/tmp", "--dir", "/tmp"}, "aol-kostrix: unbekannte Option --dir\n"},
        {{"--verzeichnis"}, "aol-kostrix: nach --verzeichnis fehlt das Verzeichnis\n"},
        {{"--verzeichnis="}, "aol-kostrix: das Verzeichnis nach --verzeichnis ist leer\n"},
        {{"--verzeichnis", "/gibt/es/nicht"}, "aol-kostrix: das Verzeichnis /gibt/es/nicht gibt es nicht\n"},
        {{"--verzeichnis", "/etc/passwd"}, "aol-kostrix: /etc/passwd ist kein Verzeichnis, sondern eine Datei\n"},
        {{"--verzeichnis", "/dev/null"}, "aol-kostrix: /dev/null ist kein Verzeichnis\n"},
        {{"--verzeichnis", "/etc/passwd/x"}, nichtErreichbar.c_str()},
        {{"--verzeichnis", "/tmp", "--verzeichnis", "/tmp"}, "aol-kostrix: --verzeichnis ist doppelt angegeben\n"},
        {{"szenario.txt"}, "aol-kostrix: unerwartetes Argument szenario.txt\n"},
        // A faulty command line is not rescued by --help or --version beside it.
        {{"--help", "--foo"}, "aol-kostrix: unbekannte Option --foo\n"},
    };
    for (const Fall& f : faelle) {
        const Aufruf a = Lesen(f.argumente);
        EXPECT_FALSE(a.starten) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(a.rueckgabe, 2) << f.argumente.join(' ').toStdString();
        EXPECT_TRUE(a.ausgabe.isEmpty());
        // Only the start is compared, because the hint checked on the next line follows the
        // message.
        EXPECT_TRUE(a.fehler.startsWith(QString::fromUtf8(f.meldung))) << a.fehler.toStdString();
        EXPECT_TRUE(a.fehler.endsWith("Mehr mit: aol-kostrix --help\n"));
    }
}

TEST(Befehlszeile, CsvExport) {
    QTemporaryDir dir;
    const QString bisher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Relative names are resolved against the working directory at the time of the call, so both
    // calls must run before it is set back.
    const Aufruf allgemein = Lesen({"--csv", "logbuch.csv"});
    const Aufruf privat = Lesen({"--csv=p.csv", "--privat", "5"});
    QDir::setCurrent(bisher);
    EXPECT_TRUE(allgemein.starten);
    EXPECT_EQ(allgemein.csvDatei, QDir(dir.path()).filePath("logbuch.csv").toStdString());
    // Without --privat the number is 0, which lies outside the private logbooks 1 to 5.
    EXPECT_EQ(allgemein.privat, 0);
    EXPECT_EQ(privat.csvDatei, QDir(dir.path()).filePath("p.csv").toStdString());
    EXPECT_EQ(privat.privat, 5);
    EXPECT_TRUE(Lesen({}).csvDatei.empty());

    // The number 6 lies just above the range and "zwei" is no number at all; both get the same
    // message. --privat without --csv is refused even though 2 is a valid number.
    const std::pair<QStringList, const char*> falsch[] = {
        {{"--csv"}, "nach --csv fehlt die Datei"},
        {{"--csv", "a.csv", "--privat"}, "nach --privat fehlt die Nummer des Logbuchs"},
        {{"--privat", "2"}, "--privat gilt nur zusammen mit --csv"},
        {{"--csv", "a.csv", "--privat", "6"}, "--privat braucht die Nummer eines privaten Logbuchs, 1 bis 5"},
        {{"--csv", "a.csv", "--privat", "zwei"}, "--privat braucht die Nummer eines privaten Logbuchs, 1 bis 5"},
        {{"--csv", "a.csv", "--csv", "b.csv"}, "--csv ist doppelt angegeben"},
    };
    for (const auto& [argumente, text] : falsch) {
        const Aufruf a = Lesen(argumente);
        EXPECT_FALSE(a.starten) << argumente.join(' ').toStdString();
        EXPECT_EQ(a.rueckgabe, 2);
        // The line break is part of the comparison, so the message must end there and cannot
        // merely begin with the expected text.
        EXPECT_TRUE(a.fehler.startsWith(QStringLiteral("aol-kostrix: ") + QString::fromUtf8(text) + "\n"))
            << a.fehler.toStdString();
    }
}

}  // namespace
