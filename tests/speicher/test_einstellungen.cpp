// SPDX-License-Identifier: GPL-3.0-or-later
// The settings table through the real storage operations: every row comes back as written,
// gives its default where the file holds nothing usable, and the keys of our own stay out of a
// Windows profile until they are used.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

#include "core/Einstellungen.h"
#include "core/Profil.h"
#include "core/Speicher.h"
#include "tests/speicher/Testverzeichnis.h"

namespace {

// The value of a row as text, to compare and to name it in a failure.
std::string Wert(const Messzustand& z, const Einstellung& e) {
    return std::visit(
        [&](auto feld) -> std::string {
            using T = std::remove_cvref_t<decltype(z.*feld)>;
            if constexpr (std::is_same_v<T, std::string>)
                return "\"" + z.*feld + "\"";
            else
                return std::to_string(static_cast<int32_t>(z.*feld));
        },
        e.feld);
}

// Gives the row a value other than its default, different for each row.
void AndersSetzen(Messzustand& z, const Einstellung& e, int nummer) {
    std::visit(
        [&](auto feld) {
            using T = std::remove_cvref_t<decltype(z.*feld)>;
            if constexpr (std::is_same_v<T, std::string>)
                z.*feld = "Wert " + std::to_string(nummer) + " für " + std::string(e.schluessel);
            else if constexpr (std::is_same_v<T, bool>)
                z.*feld = e.vorgabe.zahl == 0;
            else
                z.*feld = static_cast<T>(e.vorgabe.zahl + 100 + nummer);
        },
        e.feld);
}

class EinstellungenTest : public ::testing::Test {
protected:
    EinstellungenTest() {
        z.IniPfad = v.Datei("TARIMET.INI");
        z.LogPfad = v.Datei("TARIMET.LOG");
        z.trenner = {".", ":"};
    }

    // The operation of the program that saves a section.
    void Speichern(Messzustand& zustand, std::string_view abschnitt) {
        Dateispeicher s(zustand, uhr);
        if (abschnitt == kAbschnittProgramm)
            s.ProgrammSpeichern();
        else if (abschnitt == kAbschnittAllgemein)
            s.TarifeSpeichern();
        else if (abschnitt == kAbschnittGesamt)
            s.ZaehlerSpeichern();
        else
            FAIL() << "no save operation known for section " << abschnitt;
    }

    // Everything the program loads at start.
    Messzustand Laden() {
        Messzustand neu;
        neu.IniPfad = z.IniPfad;
        neu.LogPfad = z.LogPfad;
        Dateispeicher s(neu, uhr);
        s.GesamtLesen();
        s.EinstellungenLesen();
        return neu;
    }

    Testverzeichnis v;
    Messzustand z;
    TestUhr uhr;
};

TEST_F(EinstellungenTest, JedeZeileKommtZurueckWieGeschrieben) {
    int nummer = 0;
    for (const Einstellung& e : Einstellungstabelle()) AndersSetzen(z, e, ++nummer);
    for (std::string_view abschnitt : {kAbschnittProgramm, kAbschnittAllgemein, kAbschnittGesamt})
        Speichern(z, abschnitt);
    const Messzustand neu = Laden();
    const Messzustand frisch;
    for (const Einstellung& e : Einstellungstabelle()) {
        EXPECT_EQ(Wert(neu, e), Wert(z, e)) << e.abschnitt << "/" << e.schluessel;
        EXPECT_NE(Wert(neu, e), Wert(frisch, e)) << e.abschnitt << "/" << e.schluessel;
    }
}

// Missing, empty or not a number: the value of a fresh state, which is what a first run starts
// with. A dirty state shows that every row is really read.
TEST_F(EinstellungenTest, UnbrauchbarerWertGibtDieVorgabeDesFrischenZustands) {
    const Messzustand frisch;
    for (const char* inhalt : {"", "Wort", "0x", "$"}) {
        SCOPED_TRACE(std::string("value \"") + inhalt + "\"");
        Profil p = Profil::AusText({}, z.IniPfad);
        for (const Einstellung& e : Einstellungstabelle())  // texts stay missing: any text is a value
            if (e.art != Art::Text) p.TextSchreiben(e.abschnitt, e.schluessel, inhalt);
        DateiSchreiben(z.IniPfad, p.Text());

        Messzustand dreckig;
        dreckig.IniPfad = z.IniPfad;
        int nummer = 0;
        for (const Einstellung& e : Einstellungstabelle()) AndersSetzen(dreckig, e, ++nummer);
        Dateispeicher s(dreckig, uhr);
        s.GesamtLesen();
        s.EinstellungenLesen();
        for (const Einstellung& e : Einstellungstabelle()) {
            EXPECT_EQ(Wert(dreckig, e), Wert(frisch, e)) << e.abschnitt << "/" << e.schluessel;
        }
    }
}

// What a first run writes, key by key, in this order.
TEST_F(EinstellungenTest, ErsterLaufSchreibtDieVorgaben) {
    Dateispeicher s(z, uhr);
    s.TarifeSpeichern();
    s.ProgrammSpeichern();
    const std::string datei = DateiLesen(z.IniPfad);
    EXPECT_TRUE(datei.starts_with(
        "[ALLGEMEIN]\r\nEinheitenKosten=12\r\nOnlineDauer=6\r\nOnlineKosten=1\r\nOnlineFreidauer=7200\r\n"
        "OnlineGrundkosten=990\r\nOnlineAbrechnung=15\r\n"))
        << datei;
    EXPECT_NE(datei.find("[PROGRAMM]\r\nPositionX=2000\r\nPositionY=2000\r\nLogbuchIndex=0\r\n"), std::string::npos)
        << datei;
}

// Rows of our own: a Windows profile stays as it is until the setting is used; once in the file
// the key is kept, also when the value goes back to its default.
TEST_F(EinstellungenTest, EigeneSchluesselNurWennGesetztOderVorhanden) {
    int eigene = 0;
    int nummer = 0;
    for (const Einstellung& e : Einstellungstabelle()) {
        ++nummer;
        if (e.schreiben != Schreiben::WennGesetztOderVorhanden) continue;
        ++eigene;
        SCOPED_TRACE(std::string(e.abschnitt) + "/" + std::string(e.schluessel));
        const std::string windows = "[" + std::string(e.abschnitt) + "]\r\nFremd=1\r\n";
        DateiSchreiben(z.IniPfad, windows);

        Messzustand m = Laden();
        Speichern(m, e.abschnitt);
        const std::string unveraendert = DateiLesen(z.IniPfad);
        EXPECT_EQ(unveraendert.find(std::string(e.schluessel) + "="), std::string::npos) << unveraendert;

        AndersSetzen(m, e, nummer);
        Speichern(m, e.abschnitt);
        EXPECT_EQ(Wert(Laden(), e), Wert(m, e));

        const Messzustand frisch;
        Messzustand zurueck = Laden();
        VorgabenSetzen(zurueck);
        Speichern(zurueck, e.abschnitt);
        const std::string danach = DateiLesen(z.IniPfad);
        EXPECT_NE(danach.find(std::string(e.schluessel) + "="), std::string::npos) << danach;
        EXPECT_EQ(Wert(Laden(), e), Wert(frisch, e));
    }
    EXPECT_GE(eigene, 1);
}

// A value written alone goes into its own section under its own key.
TEST_F(EinstellungenTest, EinzelneEinstellungSchreiben) {
    z.LogbuchIndex = 42;
    Profil p = Profil::AusText({}, z.IniPfad);
    EinstellungSchreiben(p, z, &Messzustand::LogbuchIndex);
    EXPECT_EQ(p.Text(), "[PROGRAMM]\r\nLogbuchIndex=42\r\n");
}

// A number outside its range is told once per read, with what the program then uses: the
// value as read, or its low 16 bits in a 16-bit setting. The value itself is loaded unchanged.
TEST_F(EinstellungenTest, WertAusserhalbDesBereichsWirdGemeldet) {
    const std::string pfad = z.IniPfad;
    Profil p = Profil::AusText(
        "[PROGRAMM]\r\nPositionX=70000\r\nAnzeigeRefresh=2\r\nLogbuchMonat=13\r\nModemPort=7\r\n"
        "[ALLGEMEIN]\r\nOnlineDauer=-6\r\nOnlineAbrechnung=0\r\nOnlineFreidauer=-60\r\nKostengrenze=Wort\r\n",
        pfad);
    std::ostringstream meldungen;
    AbschnittLesen(p, z, kAbschnittProgramm, meldungen);
    AbschnittLesen(p, z, kAbschnittAllgemein, meldungen);
    EXPECT_EQ(meldungen.str(),
              pfad + ": ungültiger Wert 70000 für PositionX (erlaubt -32768 bis 32767), verwendet wird 4464\n" +
              pfad + ": ungültiger Wert 13 für LogbuchMonat (erlaubt 0 bis 12), verwendet wird 13\n" +
              pfad + ": ungültiger Wert 7 für ModemPort (erlaubt 0 bis 3), verwendet wird 7\n" +
              pfad + ": ungültiger Wert -6 für OnlineDauer (erlaubt 0 bis 2147483647), verwendet wird -6\n" +
              pfad + ": der Wert \"Wort\" für Kostengrenze ist keine Zahl, verwendet wird 0; er bleibt in der Datei, "
                     "bis ein Wert eingegeben wird\n");
    EXPECT_EQ(z.PositionX, 4464);
    EXPECT_EQ(z.LogbuchMonat, 13);
    EXPECT_EQ(z.ModemPort, 7);
    EXPECT_EQ(z.OnlineDauer, -6);
    EXPECT_EQ(z.OnlineFreidauer, -60);
    EXPECT_EQ(z.Kostengrenze, 0);
}

// A number of our own that the file holds as no number is told once at start and kept in the
// file by every save, until a value is entered; a number of the Windows program's keys is not
// kept (its default is written, as that program would). An empty value is no text to keep.
TEST_F(EinstellungenTest, UnlesbareEigeneZahlBleibtBisZurEingabe) {
    const struct {
        const char* wert;
        bool bleibt;
    } faelle[] = {{"abc", true}, {"12 DM", true}, {"", false}, {"0x20", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        DateiSchreiben(z.IniPfad, std::string("[ALLGEMEIN]\r\nEinheitenKosten=zwölf\r\nKostengrenze=") + f.wert + "\r\n");
        Messzustand m;
        m.IniPfad = z.IniPfad;
        m.LogPfad = z.LogPfad;
        Dateispeicher s(m, uhr);
        testing::internal::CaptureStderr();
        s.EinstellungenLesen();
        const std::string meldungen = testing::internal::GetCapturedStderr();
        const std::string zeile = z.IniPfad + ": der Wert \"" + f.wert +
                                  "\" für Kostengrenze ist keine Zahl, verwendet wird 0; er bleibt in der Datei, bis ein "
                                  "Wert eingegeben wird\n";
        EXPECT_EQ(meldungen, f.bleibt ? zeile : "");
        EXPECT_EQ(m.Kostengrenze, std::string(f.wert) == "0x20" ? 32 : 0);

        s.TarifeSpeichern();
        s.ProgrammSpeichern();
        s.ZaehlerSpeichern();
        const std::string gespeichert = DateiLesen(z.IniPfad);
        EXPECT_NE(gespeichert.find("EinheitenKosten=12\r\n"), std::string::npos) << gespeichert;
        const bool behalten = gespeichert.find(std::string("Kostengrenze=") + f.wert + "\r\n") != std::string::npos;
        EXPECT_EQ(behalten, f.bleibt) << gespeichert;  // a number is written as the program holds it

        WertEingegeben(m, &Messzustand::Kostengrenze);
        m.Kostengrenze = 0;
        s.TarifeSpeichern();
        const std::string eingegeben = DateiLesen(z.IniPfad);
        EXPECT_NE(eingegeben.find("Kostengrenze=0\r\n"), std::string::npos) << eingegeben;
        EXPECT_EQ(eingegeben.find(std::string("Kostengrenze=") + f.wert + "\r\n"), std::string::npos) << eingegeben;
    }
}

}  // namespace
