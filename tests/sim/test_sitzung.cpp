// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's run without a window: its start, its manual switches and its end on real files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <functional>
#include <fstream>

#include "tests/core/Attrappen.h"
#include "tests/hilfen/AnsichtZustand.h"
#include "core/Sitzung.h"
#include "tests/hilfen/Unlesbar.h"

namespace {

struct Lauf {
    std::filesystem::path dir;
    Messzustand z;
    TestUhr uhr;
    TestTraeger traeger;
    TestFrei frei;
    TestSignal signal{z};
    AnsichtZustand ansicht;
    Sitzung sitzung{z, uhr, traeger, frei, signal};

    explicit Lauf(const std::string& ini) {
        char muster[] = "/tmp/kostrix-sitzung-XXXXXX";
        dir = mkdtemp(muster);
        if (!ini.empty()) std::ofstream(dir / "TARIMET.INI") << ini;
        uhr.Stellen({1996, 12, 10}, {13, 45, 10});  // a Tuesday, before the billing day 15
        sitzung.AnsichtSetzen(ansicht);
    }
    ~Lauf() { std::filesystem::remove_all(dir); }
};

constexpr const char* kTarif = "[TARIF_WERKTAGS]\n13=90\n";

TEST(Sitzung, StartLaedtUndStuftDenTagEin) {
    struct Fall {
        const char* name;
        std::string ini;
        bool abrechnung, ohneTarife;
        int32_t einheitDauer;
    };
    const Fall faelle[] = {
        {"erster Start", "", false, true, 0},
        {"mit Tarif", kTarif, false, false, 90},
        {"Erinnerung gespeichert", std::string("[PROGRAMM]\nLogbuchMeldung=1\n") + kTarif, true, false, 90},
        {"Abrechnungstag heute", std::string("[ALLGEMEIN]\nOnlineAbrechnung=10\n") + kTarif, true, false, 90},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l(f.ini);
        l.z.AnzeigeModus = 4;
        l.z.IstOnline = true;
        l.z.PortAdresse = 0x3F8;
        const Sitzung::Startbefund b = l.sitzung.Starten(l.dir.string());
        EXPECT_EQ(b.abrechnungFaellig, f.abrechnung);
        EXPECT_EQ(b.ohneTarife, f.ohneTarife);
        EXPECT_EQ(l.z.IniPfad, (l.dir / "TARIMET.INI").string());
        EXPECT_EQ(l.z.LogPfad, (l.dir / "TARIMET.LOG").string());
        EXPECT_EQ(l.z.AnzeigeModus, 1);
        EXPECT_FALSE(l.z.IstOnline);
        EXPECT_EQ(l.z.PortAdresse, 0);
        EXPECT_EQ(l.z.EinheitDauer, f.einheitDauer);
        EXPECT_EQ(l.ansicht.tage[3], Farbe::clYellow);  // Tuesday, working-day tariff
        EXPECT_FALSE(std::filesystem::exists(l.dir / "TARIMET.LOG"));  // the start writes nothing
    }
}

// Runs `schritt` in a child process as the user of unlesbar::NutzerWerden and returns its text.
std::string AlsNutzer(const std::function<std::string()>& schritt) {
    int rohr[2];
    if (pipe(rohr) != 0) return "pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(rohr[0]);
        const std::string antwort = unlesbar::NutzerWerden() ? schritt() : "?";
        if (write(rohr[1], antwort.data(), antwort.size()) < 0) _exit(2);
        _exit(0);
    }
    close(rohr[1]);
    std::string antwort;
    char puffer[512];
    for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;) antwort.append(puffer, static_cast<size_t>(n));
    close(rohr[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return antwort;
}

// A settings file that is there but cannot be read asks for no tariffs and reminds of no
// billing day: it holds the user's own, which its defaults do not know. It is named instead.
TEST(Sitzung, UnlesbareEinstellungenFragenNichts) {
    // Due on this day with the defaults (billing day 15, never cleared), and no tariffs.
    Lauf l(std::string("[PROGRAMM]\nLogbuchMonat=12\n") + kTarif);
    l.uhr.Stellen({1996, 12, 20}, {13, 45, 10});
    const std::filesystem::path ini = l.dir / "TARIMET.INI";
    unlesbar::Uebergeben({l.dir, ini});
    unlesbar::Sperren(ini);
    const std::string antwort = AlsNutzer([&] {
        const Sitzung::Startbefund b = l.sitzung.Starten(l.dir.string());
        std::string text = std::string(b.abrechnungFaellig ? "1" : "0") + (b.ohneTarife ? "1" : "0");
        for (const std::string& f : l.ansicht.fehler) text += "\n" + f;
        return text;
    });
    EXPECT_EQ(antwort, "00\n" + ini.string() + " kann nicht gelesen werden: " + SystemGrund(EACCES) +
                           ". Sie wird nicht überschrieben.");
    EXPECT_FALSE(std::filesystem::exists(l.dir / "TARIMET.LOG"));
}

// A data folder that could not be made names its own reason at the start.
TEST(Sitzung, OrdnerDerNichtAngelegtWerdenKannNenntDenGrund) {
    Lauf l(kTarif);
    const std::filesystem::path ordner = l.dir / "daten" / "aol-kostrix";
    std::filesystem::create_directory(l.dir / "daten");
    std::filesystem::permissions(l.dir, std::filesystem::perms(0755));
    // Root keeps the folder; the user the start runs as may not write in it.
    std::filesystem::permissions(l.dir / "daten", std::filesystem::perms(unlesbar::AlsRoot() ? 0755 : 0555));
    const std::string antwort = AlsNutzer([&] {
        l.sitzung.Starten(ordner.string());
        std::string text;
        for (const std::string& f : l.ansicht.fehler) text += f + "\n";
        return text;
    });
    std::filesystem::permissions(l.dir / "daten", std::filesystem::perms(0755));
    EXPECT_EQ(antwort, "Der Ordner " + ordner.string() + "/ kann nicht angelegt werden: " + SystemGrund(EACCES) + ".\n");
}

TEST(Sitzung, RelativesVerzeichnisGibtVolleNamen) {
    Lauf l(kTarif);
    const auto vorher = std::filesystem::current_path();
    std::filesystem::current_path(l.dir.parent_path());
    l.sitzung.Starten(l.dir.filename().string());
    std::filesystem::current_path(vorher);
    EXPECT_EQ(l.z.IniPfad, (l.dir / "TARIMET.INI").string());
}

TEST(Sitzung, HandschalterNurMitIhrerEinstellung) {
    struct Fall {
        bool manuellOnline, manuellFrei, online;
        Farbe labelOnline, labelFrei;
        bool imFreien;
    };
    // From a grey "Online" and a lime "Frei": each switch once.
    const Fall faelle[] = {
        {false, false, true, Farbe::clGray, Farbe::clLime, false},
        {true, false, true, Farbe::clFuchsia, Farbe::clLime, false},
        {false, true, true, Farbe::clGray, Farbe::clLime, true},
        {false, true, false, Farbe::clGray, Farbe::clGray, false},
    };
    for (const Fall& f : faelle) {
        Lauf l(kTarif);
        l.sitzung.Starten(l.dir.string());
        l.z.ManuellOnline = f.manuellOnline;
        l.z.ManuellFrei = f.manuellFrei;
        l.z.IstOnline = f.online;
        l.ansicht.labelFrei = Farbe::clLime;
        l.sitzung.VerbindungUmschalten();
        l.sitzung.FreierBereichUmschalten();
        EXPECT_EQ(l.ansicht.labelOnline, f.labelOnline) << f.manuellOnline << f.manuellFrei << f.online;
        EXPECT_EQ(l.ansicht.labelFrei, f.labelFrei) << f.manuellOnline << f.manuellFrei << f.online;
        EXPECT_EQ(l.z.ImFreienBereich, f.imFreien) << f.manuellOnline << f.manuellFrei << f.online;
    }
    // Switched off again: both labels grey, the engine ends the connection at its next tick.
    Lauf l(kTarif);
    l.sitzung.Starten(l.dir.string());
    l.z.ManuellOnline = true;
    l.sitzung.VerbindungUmschalten();
    l.sitzung.Takt();
    EXPECT_TRUE(l.z.IstOnline);
    l.uhr.Vor(3000);
    l.sitzung.Takt();
    l.ansicht.labelFrei = Farbe::clLime;
    l.sitzung.VerbindungUmschalten();
    EXPECT_EQ(l.ansicht.labelOnline, Farbe::clGray);
    EXPECT_EQ(l.ansicht.labelFrei, Farbe::clGray);
    l.sitzung.Takt();
    EXPECT_FALSE(l.z.IstOnline);
    EXPECT_EQ(l.z.LogbuchIndex, 1);
}

// A refused TARIMET.INI does not cost the catalogue: each save on its own, each failure told.
TEST(Sitzung, EndeSpeichertBeideDateienUnabhaengig) {
    Lauf l(kTarif);
    l.sitzung.Starten(l.dir.string());
    l.z.PositionX = 123;
    const std::string ini = l.z.IniPfad;
    l.z.IniPfad = (l.dir / "fehlt" / "TARIMET.INI").string();  // a directory that is not there
    const std::vector<std::string> fehler = l.sitzung.Beenden();
    EXPECT_EQ(fehler,
              std::vector<std::string>{"Kann nicht nach " + l.z.IniPfad + " schreiben\n" + SystemGrund(ENOENT)});
    EXPECT_TRUE(std::filesystem::is_regular_file(l.dir / "TARIMET.LOG"));

    l.z.IniPfad = ini;
    EXPECT_TRUE(l.sitzung.Beenden().empty());
    Messzustand gelesen;
    gelesen.IniPfad = l.z.IniPfad;
    gelesen.LogPfad = l.z.LogPfad;
    Dateispeicher(gelesen, l.uhr).EinstellungenLesen();
    EXPECT_EQ(gelesen.PositionX, 123);
}

}  // namespace
