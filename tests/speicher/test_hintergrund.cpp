// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's saves written by a thread of their own: the files come out as the direct saves
// write them, whatever the writer folds together, and every other storage operation comes after
// the saves asked for before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/hilfen/AnsichtZustand.h"
#include "core/Formate.h"
#include "core/Hintergrundspeicher.h"
#include "core/Messwerk.h"
#include "core/Speicher.h"
#include "tests/speicher/Testverzeichnis.h"

namespace {

class Traeger : public Traegersonde {
public:
    bool online = false;
    uint8_t ModemStatusLesen() override { return online ? 0x80 : 0x00; }
};
class Draussen : public FreibereichSonde {
public:
    bool ImFreienBereich() override { return false; }
};
class Stumm : public Signalgeber {
public:
    void Piep() override {}
};

const char* const kIni =
    "[PROGRAMM]\r\nLogbuchIndex=2\r\n[ALLGEMEIN]\r\nOnlineDauer=3\r\nOnlineFreidauer=30\r\n"
    "[GESAMT]\r\nZeit=100\r\nEinheiten=3\r\n"
    "[LOGBUCH]\r\n0001=01.12.1996 10:00:00|01.12.1996 10:01:40|00:01:40|000003|0000,36|00:01:42|0000,00|0000,36\r\n"
    "0002=02.12.1996 10:00:00|***  Abbruch!!  ***|00:00:00|000000|0000,00|00:00:00|0000,00|0000,00\r\n";
const char* const kLog =
    "[ALLGEMEIN]\r\nAnzahl=3\r\nIndex=1\r\nBeschreibung_1=Arbeit\r\nEintraege_1=1\r\nBeschreibung_2=Verein\r\n"
    "Beschreibung_3=Privat\r\n[LOGBUCH_1]\r\n0001=01.12.1996 10:00:00|01.12.1996 10:01:40|000100|000003|000036|000102|000000|000036|alt\r\n";

// One evening of the meter on the files in `dir`: connections with units every few seconds, a
// switch of the private logbook, an annulled connection and one that the program leaves
// running. `nachTakt` runs after every tick; `speicher` is what the engine saves through.
void Abend(Messzustand& z, TestUhr& uhr, Dateispeicher& dateien, ZaehlerSpeicher& speicher,
           const std::function<void()>& nachTakt) {
    AnsichtZustand ansicht;
    Traeger traeger;
    Draussen frei;
    Stumm signal;
    Messwerk werk(z, uhr, ansicht, traeger, frei, signal, speicher);
    dateien.GesamtLesen();
    dateien.EinstellungenLesen();
    dateien.PrivatKatalogLesen();
    z.TarifWerktags.fill(5);
    uhr.jetzt = {KodiereDatumZeit({1996, 12, 18}, {19, 0, 0}), 1'000'000};
    int64_t ms = 0;
    const auto takte = [&](int64_t bis, bool online) {
        traeger.online = online;
        for (; ms < bis; ms += 195) {
            uhr.jetzt = {KodiereDatumZeit({1996, 12, 18}, {19, 0, 0}) + static_cast<double>(ms) / 86400000.0,
                         1'000'000 + ms};
            werk.SekundenTimerTimer();
            nachTakt();
        }
    };
    takte(5'000, false);
    takte(35'000, true);
    werk.NaechstesPrivatLogbuch();
    nachTakt();
    takte(70'000, true);
    takte(75'000, false);
    takte(76'000, true);  // a second: annulled
    takte(80'000, false);
    werk.NaechstesPrivatLogbuch();
    takte(120'000, true);  // still running when the program ends
    dateien.ProgrammSpeichern();
    dateien.PrivatKatalogSpeichern();
}

struct Lauf {
    Testverzeichnis dir;
    Messzustand z;
    TestUhr uhr;
    Dateispeicher dateien{z, uhr};
    Lauf() {
        z.IniPfad = dir.Datei("TARIMET.INI");
        z.LogPfad = dir.Datei("TARIMET.LOG");
        z.trenner = {".", ":"};
        DateiSchreiben(z.IniPfad, kIni);
        DateiSchreiben(z.LogPfad, kLog);
    }
    std::string Ini() const { return DateiLesen(z.IniPfad); }
    std::string Log() const { return DateiLesen(z.LogPfad); }
};

TEST(Hintergrundspeicher, DateienWieBeiDenDirektenSaves) {
    Lauf direkt;
    Abend(direkt.z, direkt.uhr, direkt.dateien, direkt.dateien, [] {});
    ASSERT_NE(direkt.Ini().find("0003="), std::string::npos);

    for (const auto gangart : {Hintergrundspeicher::Gangart::Nebenher, Hintergrundspeicher::Gangart::Abwartend}) {
        Lauf lauf;
        {
            Hintergrundspeicher hinten(lauf.z, lauf.dateien, gangart);
            Abend(lauf.z, lauf.uhr, lauf.dateien, hinten, [] {});
            if (gangart == Hintergrundspeicher::Gangart::Nebenher) {
                for (const auto& e : hinten.ErgebnisseAbholen()) EXPECT_EQ(e.fehler, "");
            }
        }
        EXPECT_EQ(lauf.Ini(), direkt.Ini());
        EXPECT_EQ(lauf.Log(), direkt.Log());
        EXPECT_EQ(lauf.z.PrivatEintraege, direkt.z.PrivatEintraege);
        EXPECT_EQ(lauf.z.LogbuchIndex, direkt.z.LogbuchIndex);
    }
}

// While the writer replaces a long file, saves of the same entry asked for meanwhile are written
// once, with the latest state; saves of other entries are kept apart and in order.
TEST(Hintergrundspeicher, WartendeSavesWerdenZusammengelegt) {
    Lauf lauf;
    std::string ini = kIni;
    for (int i = 3; i <= 32767; ++i)
        ini += ZahlText(i, 4) + "=02.12.1996 10:00:00|02.12.1996 10:05:00|00:05:00|000003|0000,36|00:05:04|0000,00|0000,36\r\n";
    DateiSchreiben(lauf.z.IniPfad, ini);
    Hintergrundspeicher hinten(lauf.z, lauf.dateien, Hintergrundspeicher::Gangart::Nebenher);
    lauf.z.Startzeit = 35000;
    lauf.z.LogbuchIndex = 5;
    for (int i = 1; i <= 200; ++i) {
        lauf.z.Aktuell.Einheiten = i;
        hinten.ZaehlerSpeichern();
    }
    lauf.z.LogbuchIndex = 6;
    for (int i = 1; i <= 100; ++i) {
        lauf.z.Aktuell.Einheiten = 1000 + i;
        hinten.ZaehlerSpeichern();
    }
    hinten.Abwarten();
    const auto ergebnisse = hinten.ErgebnisseAbholen();
    EXPECT_LT(ergebnisse.size(), 20u);  // the first save takes milliseconds, the 300 calls microseconds
    EXPECT_EQ(lauf.dateien.LogbuchEintragLesen(5).substr(49, 6), "000200");
    EXPECT_EQ(lauf.dateien.LogbuchEintragLesen(6).substr(49, 6), "001100");
}

// A refused write: the save returns at once, and the error comes back as an outcome (Nebenher)
// or as the SchreibFehler of the Dateispeicher (Abwartend); metering goes on either way.
TEST(Hintergrundspeicher, VerweigerterSave) {
    for (const auto gangart : {Hintergrundspeicher::Gangart::Nebenher, Hintergrundspeicher::Gangart::Abwartend}) {
        Lauf lauf;
        std::filesystem::remove(lauf.z.IniPfad);
        std::filesystem::create_directory(lauf.z.IniPfad);  // refused also for root
        Hintergrundspeicher hinten(lauf.z, lauf.dateien, gangart);
        lauf.z.LogbuchIndex = 3;
        lauf.z.Startzeit = 35000;
        const std::string text = SchreibFehler(lauf.z.IniPfad).what();
        if (gangart == Hintergrundspeicher::Gangart::Nebenher) {
            hinten.ZaehlerSpeichern();
            hinten.Abwarten();
            ASSERT_TRUE(hinten.ErgebnisseDa());
            const auto ergebnisse = hinten.ErgebnisseAbholen();
            ASSERT_EQ(ergebnisse.size(), 1u);
            EXPECT_EQ(ergebnisse[0].fehler.substr(0, text.size()), text);  // then the reason
            EXPECT_TRUE(ergebnisse[0].geschrieben.empty());
            EXPECT_FALSE(hinten.ErgebnisseDa());
        } else {
            try {
                hinten.ZaehlerSpeichern();
                ADD_FAILURE() << "no SchreibFehler";
            } catch (const SchreibFehler& f) {
                EXPECT_EQ(std::string(f.what()).substr(0, text.size()), text);
            }
        }
        // The private file is another file: its save goes through.
        lauf.z.PrivatIndex = 1;
        lauf.z.PrivatEintraege[1] = 1;
        lauf.z.PrivatEintrag.Neu = true;
        lauf.z.PrivatEintrag.Startzeit = lauf.z.PrivatEintrag.Endzeit = 35000;
        hinten.PrivatEintragSchreiben();
        hinten.Abwarten();
        EXPECT_EQ(lauf.z.PrivatEintraege[1], 2);
        EXPECT_FALSE(lauf.z.PrivatEintrag.Neu);
        EXPECT_EQ(lauf.dateien.PrivatEintragLesen(1, 2).substr(0, 19),
                  DatumZeitText(35000, "dd/mm/yyyy hh:mm:ss", lauf.z.trenner));
        if (gangart == Hintergrundspeicher::Gangart::Nebenher) {
            const auto ergebnisse = hinten.ErgebnisseAbholen();
            ASSERT_EQ(ergebnisse.size(), 1u);
            EXPECT_EQ(ergebnisse[0].fehler, "");
            EXPECT_EQ(ergebnisse[0].geschrieben, std::vector<std::string>{lauf.z.LogPfad});
        }
    }
}

// Abwartend, a refused private write leaves the count and the new-entry mark as they were, as
// the direct save does, so that the next write appends the entry again.
TEST(Hintergrundspeicher, AbwartendBleibtDerZaehlerBeiFehler) {
    Lauf lauf;
    std::filesystem::remove(lauf.z.LogPfad);
    std::filesystem::create_directory(lauf.z.LogPfad);
    Hintergrundspeicher hinten(lauf.z, lauf.dateien, Hintergrundspeicher::Gangart::Abwartend);
    lauf.z.PrivatIndex = 1;
    lauf.z.PrivatEintraege[1] = 1;
    lauf.z.PrivatEintrag.Neu = true;
    EXPECT_THROW(hinten.PrivatEintragSchreiben(), SchreibFehler);
    EXPECT_EQ(lauf.z.PrivatEintraege[1], 1);
    EXPECT_TRUE(lauf.z.PrivatEintrag.Neu);
}

// Every other operation on the files waits for the saves asked for before it: a load sees them,
// and a save of other keys does not replace the file with one that lacks them.
TEST(Hintergrundspeicher, AndereOperationenKommenDanach) {
    Lauf lauf;
    Hintergrundspeicher hinten(lauf.z, lauf.dateien, Hintergrundspeicher::Gangart::Nebenher);
    lauf.dateien.GesamtLesen();
    lauf.dateien.EinstellungenLesen();
    for (int runde = 1; runde <= 50; ++runde) {
        lauf.z.Gesamt.Einheiten = 1000 + runde;
        lauf.z.LogbuchIndex = 3;
        lauf.z.Startzeit = 35000 + runde;
        hinten.ZaehlerSpeichern();
        lauf.z.PositionX = static_cast<int16_t>(runde);
        lauf.dateien.ProgrammSpeichern();
        Messzustand gelesen;
        gelesen.IniPfad = lauf.z.IniPfad;
        TestUhr uhr;
        Dateispeicher leser(gelesen, uhr);
        leser.GesamtLesen();
        leser.EinstellungenLesen();
        ASSERT_EQ(gelesen.Gesamt.Einheiten, 1000 + runde);
        ASSERT_EQ(gelesen.PositionX, runde);
        ASSERT_EQ(lauf.dateien.LogbuchEintragLesen(3).substr(0, 19),
                  DatumZeitText(35000 + runde, "dd/mm/yyyy hh:mm:ss", lauf.z.trenner));
    }
}

// The end waits for the last save.
TEST(Hintergrundspeicher, EndeWartetAufDenLetztenSave) {
    Lauf lauf;
    {
        Hintergrundspeicher hinten(lauf.z, lauf.dateien, Hintergrundspeicher::Gangart::Nebenher);
        lauf.z.Gesamt.Einheiten = 4711;
        hinten.ZaehlerSpeichern();
    }
    EXPECT_NE(lauf.Ini().find("Einheiten=4711"), std::string::npos);
}

}  // namespace
