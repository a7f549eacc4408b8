// SPDX-License-Identifier: GPL-3.0-or-later
// The storage operations on TARIMET.INI and TARIMET.LOG.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <sstream>

#include "core/Dateiort.h"
#include "core/DatumZeit.h"
#include "core/Logbuchzeilen.h"
#include "core/Profil.h"
#include "core/Zeichensatz.h"
#include "core/Speicher.h"
#include "tests/speicher/Testverzeichnis.h"

namespace {

// Arguments run from year down to second, the reverse of the day-first texts in the files:
// Zeit(1996, 12, 24, 13, 45, 10) is saved as 24.12.1996 13:45:10.
TDateTime Zeit(int j, int m, int t, int h, int min, int s) { return KodiereDatumZeit({j, m, t}, {h, min, s}); }

// The part of the state that TARIMET.LOG keeps in its catalog. It stands apart from Abbild so that
// a state loaded from the log alone can be compared. Places run from 1 to 5, and index 0 of the
// arrays is left out.
std::string KatalogAbbild(const Messzustand& z) {
    std::ostringstream o;
    o << z.PrivatAnzahl << ',' << z.PrivatIndex << ';';
    for (int n = 1; n <= 5; ++n) o << z.PrivatBeschreibung[n] << '#' << z.PrivatEintraege[n] << ',';
    return o.str();
}

// Every value that the storage reads or writes, as one text, to compare states.
std::string Abbild(const Messzustand& z) {
    // Abbild does not cover the paths, Startzeit, Endzeit or the times of PrivatEintrag, so two
    // states with equal texts can still differ there. A new stored field has to be added here, or
    // the comparisons below cannot notice it.
    std::ostringstream o;
    const auto zaehler = [&](const TZaehler& t) {
        o << t.Zeit << ',' << t.Einheiten << ',' << t.Telefonkosten << ',' << t.Onlinezeit << ',' << t.Onlinekosten
          << ',' << t.Gesamtkosten << ';';
    };
    // A flag prints as a single digit, so two flags side by side stay distinct without a comma: 10
    // and 01 are different states.
    o << z.PositionX << ',' << z.PositionY << ',' << z.LogbuchIndex << ',' << z.ManuellOnline << z.ManuellFrei << ','
      << z.Startdatei << ',' << z.AnzeigeRefresh << ',' << z.Digitalanzeige << z.LogbuchMeldung << ',' << z.LogbuchMonat
      << ',' << z.ModemPort << ',' << z.AnzeigeAktFenster << z.AnzeigeAOLFenster << ',' << z.ModemGeraet << ','
      << z.Netzwerkschnittstelle << ';';
    o << z.EinheitenKosten << ',' << z.OnlineDauer << ',' << z.OnlineKosten << ',' << z.OnlineFreidauer << ','
      << z.OnlineGrundkosten << ',' << z.OnlineAbrechnung << ';';
    // Holidays count from 1 to 20 but hours from 0 to 23, matching the two-digit keys 01 to 20 and
    // 00 to 23 in the file.
    for (int i = 1; i <= 20; ++i) o << z.Feiertage[i] << ',';
    for (int h = 0; h < 24; ++h) o << z.TarifWerktags[h] << '/' << z.TarifFeiertag[h] << '/' << z.TarifSonder[h] << ',';
    zaehler(z.Aktuell);
    zaehler(z.Gesamt);
    // Neu is part of the text because a successful PrivatEintragSchreiben clears it and a refused
    // one must leave it set.
    o << z.ZusatzFreidauer << ';' << KatalogAbbild(z) << z.PrivatEintrag.Neu;
    zaehler(z.PrivatEintrag.Zaehler);
    return o.str();
}

// Gives a test its own directory, state and clock. The tests play the engine: they change z
// directly and then call speicher, which works on that same z. What reached the disk is checked
// through the file readers, not through z.
class SpeicherTest : public ::testing::Test {
protected:
    // The paths are filled in after speicher has been built, so the storage has to take them from
    // z when an operation runs. VerweigerterSpeicherTest relies on this too and swaps them later
    // still.
    SpeicherTest() : speicher(z, uhr) {
        z.IniPfad = v.Datei("TARIMET.INI");
        z.LogPfad = v.Datei("TARIMET.LOG");
        z.trenner = {".", ":"};
        // A fixed time keeps the results repeatable. LogbuchLoeschen takes the month of the new
        // period and the date in the archive's name from this clock.
        uhr.jetzt.lokal = Zeit(1996, 3, 20, 12, 0, 0);
    }

    // Ini and Log give the raw bytes, for checks of order, line ends and encoding. IniProfil and
    // LogProfil parse the file anew at each call, for checks of single values.
    std::string Ini() const { return DateiLesen(z.IniPfad); }
    std::string Log() const { return DateiLesen(z.LogPfad); }
    Profil IniProfil() const { return Profil::Laden(z.IniPfad); }
    Profil LogProfil() const { return Profil::Laden(z.LogPfad); }

    // A connection as the engine leaves it after its connect step.
    void Verbindungsbeginn(TDateTime start) {
        // The raised number is what makes the next ZaehlerSpeichern write a new entry. Saves under
        // an unchanged number rewrite the same line.
        ++z.LogbuchIndex;
        z.Startzeit = start;
        // As long as Endzeit is 0, the saved entry carries the mark kAbbruchMarke in place of an
        // end time.
        z.Endzeit = 0;
        z.Aktuell = {};
        // One unit is already charged at the start: cost 12 is saved as 0000,12 and online time 6
        // as 00:00:06, while the connection time is still 0.
        z.Aktuell.Einheiten = 1;
        z.Aktuell.Telefonkosten = 12;
        z.Aktuell.Onlinezeit = 6;
        z.Aktuell.Gesamtkosten = 12;
    }

    // Members are built in the order of declaration. speicher is handed z and uhr, so it must stay
    // below both, and v comes first so that the directory object outlives everything that uses its
    // files.
    Testverzeichnis v;
    Messzustand z;
    TestUhr uhr;
    Dateispeicher speicher;
};

// ---------------------------------------------------------------------------------------------
// Settings and counters

TEST_F(SpeicherTest, OhneDateiGeltenDieVorgaben) {
    // Loading has to put the defaults over old values, not just leave a fresh state alone. The
    // state therefore starts out full of wrong values, and one that survives the three reads shows
    // up in the comparison.
    Messzustand verdorben;
    verdorben.PositionX = verdorben.PositionY = verdorben.LogbuchIndex = 5;
    verdorben.ManuellOnline = verdorben.ManuellFrei = verdorben.LogbuchMeldung = true;
    verdorben.Digitalanzeige = false;
    verdorben.Startdatei = verdorben.ModemGeraet = "x";
    verdorben.AnzeigeRefresh = verdorben.LogbuchMonat = verdorben.ModemPort = 3;
    verdorben.EinheitenKosten = verdorben.OnlineDauer = verdorben.OnlineKosten = -1;
    verdorben.OnlineFreidauer = verdorben.OnlineGrundkosten = verdorben.OnlineAbrechnung = -1;
    verdorben.Feiertage[7] = "01.05.";
    verdorben.TarifSonder[23] = 90;
    verdorben.Gesamt.Zeit = verdorben.ZusatzFreidauer = 77;
    verdorben.PrivatAnzahl = verdorben.PrivatIndex = 2;
    verdorben.PrivatBeschreibung[2] = "Arbeit";
    verdorben.PrivatEintraege[2] = 4;
    verdorben.IniPfad = z.IniPfad;
    verdorben.LogPfad = z.LogPfad;

    Dateispeicher s(verdorben, uhr);
    s.GesamtLesen();
    s.EinstellungenLesen();
    s.PrivatKatalogLesen();
    // A newly built state holds the defaults, so it serves as the expected result once it has the
    // same paths.
    Messzustand erwartet;
    erwartet.IniPfad = z.IniPfad;
    erwartet.LogPfad = z.LogPfad;
    EXPECT_EQ(Abbild(verdorben), Abbild(erwartet));
    EXPECT_EQ(erwartet.EinheitenKosten, 12);
    EXPECT_EQ(v.Anzahl(), 0);  // loading creates no file

    s.ProgrammSpeichern();  // the first save creates the file
    // These are the 13 program keys in their fixed order. ModemGeraet and Netzwerkschnittstelle
    // are missing because they are empty and not yet in the file.
    EXPECT_EQ(Ini(),
              "[PROGRAMM]\r\nPositionX=2000\r\nPositionY=2000\r\nLogbuchIndex=0\r\nManuellOnline=0\r\nManuellFrei=0\r\n"
              "Startdatei=\r\nAnzeigeRefresh=0\r\nDigitalanzeige=1\r\nLogbuchMeldung=0\r\nLogbuchMonat=0\r\n"
              "ModemPort=0\r\nAnzeigeAktFenster=0\r\nAnzeigeAOLFenster=0\r\n");
}

TEST_F(SpeicherTest, EinstellungenLesenNachDenRegelnDesFormats) {
    // The input ends its lines with a bare LF, unlike the CRLF that the storage writes, and mixes
    // decimal, $ and 0x numbers with words and an empty value.
    DateiSchreiben(z.IniPfad,
                   "[PROGRAMM]\nPositionX=70000\nPositionY=-5\nLogbuchIndex=$12\nManuellOnline=Wort\nManuellFrei=2\n"
                   "Startdatei=\" /usr/bin/aol \"\nDigitalanzeige=Wort\nModemPort=7\nModemGeraet=/dev/ttyUSB0\n"
                   "[ALLGEMEIN]\nEinheitenKosten=0x1E\nOnlineDauer=$1E\nOnlineKosten=-3\nOnlineFreidauer=eins\n"
                   "OnlineGrundkosten=\nOnlineAbrechnung=0\n"
                   "[FEIERTAGE]\n01=01.01.\n20=26.12.\n"
                   "[TARIF_WERKTAGS]\n00=240\n23=70000\n[TARIF_FEIERTAG]\n12=90\n[TARIF_SONDER]\n05=0x3C\n");
    speicher.EinstellungenLesen();
    // 70000 - 65536 = 4464: a number too large for the field wraps around and is neither refused
    // nor clamped.
    EXPECT_EQ(z.PositionX, 4464);  // the low 16 bits of 70000
    EXPECT_EQ(z.PositionY, -5);
    // The dollar sign marks hexadecimal: $12 is 1 * 16 + 2 = 18.
    EXPECT_EQ(z.LogbuchIndex, 18);
    EXPECT_FALSE(z.ManuellOnline);  // a word gives the default
    // A flag does not have to be 1 to be set; the 2 in the file counts as true.
    EXPECT_TRUE(z.ManuellFrei);
    // The same word that gave false for ManuellOnline gives true here, because this flag's default
    // is true.
    EXPECT_TRUE(z.Digitalanzeige);
    // The quotes are taken off, but the spaces inside them belong to the value and stay.
    EXPECT_EQ(z.Startdatei, " /usr/bin/aol ");
    EXPECT_EQ(z.ModemPort, 7);  // loaded without range checks
    EXPECT_EQ(z.ModemGeraet, "/dev/ttyUSB0");
    // 0x is accepted beside $ for hexadecimal: 0x1E is 16 + 14 = 30.
    EXPECT_EQ(z.EinheitenKosten, 30);
    EXPECT_EQ(z.OnlineDauer, 30);
    EXPECT_EQ(z.OnlineKosten, -3);
    // A word in place of a number falls back to the default of 7200, and the empty
    // OnlineGrundkosten below falls back to 990 in the same way.
    EXPECT_EQ(z.OnlineFreidauer, 7200);
    EXPECT_EQ(z.OnlineGrundkosten, 990);
    EXPECT_EQ(z.OnlineAbrechnung, 0);
    EXPECT_EQ(z.Feiertage[1], "01.01.");
    // Keys that are absent between 01 and 20 give empty holidays, and an absent hour in a tariff
    // table gives 0.
    EXPECT_EQ(z.Feiertage[2], "");
    EXPECT_EQ(z.Feiertage[20], "26.12.");
    EXPECT_EQ(z.TarifWerktags[0], 240);
    EXPECT_EQ(z.TarifWerktags[1], 0);
    EXPECT_EQ(z.TarifWerktags[23], 4464);
    EXPECT_EQ(z.TarifFeiertag[12], 90);
    EXPECT_EQ(z.TarifSonder[5], 60);
}

TEST_F(SpeicherTest, TarifeUndProgrammKommenSoZurueckWieGeschrieben) {
    z.EinheitenKosten = 23;
    z.OnlineAbrechnung = 1;
    z.Feiertage[3] = "03.10.";
    // The three tables get ranges that do not overlap except in sign-free zero: 100 to 123, 200 to
    // 223 and 0 down to -23. A swapped table or a shifted hour therefore changes the result, and
    // the last range proves that signs survive.
    for (int h = 0; h < 24; ++h) {
        z.TarifWerktags[h] = static_cast<int16_t>(100 + h);
        z.TarifFeiertag[h] = static_cast<int16_t>(200 + h);
        z.TarifSonder[h] = static_cast<int16_t>(-h);
    }
    z.PositionX = -20;
    z.PositionY = 300;
    z.ManuellFrei = z.AnzeigeAOLFenster = true;
    z.Startdatei = "/opt/aol/aol";
    speicher.TarifeSpeichern();
    speicher.ProgrammSpeichern();
    const std::string datei = Ini();
    // Empty holidays are written as well, so the section has its full set of keys and a holiday
    // that was removed does not linger in the file.
    EXPECT_NE(datei.find("[FEIERTAGE]\r\n01=\r\n02=\r\n03=03.10.\r\n04=\r\n"), std::string::npos);
    EXPECT_NE(datei.find("[TARIF_SONDER]\r\n00=0\r\n01=-1\r\n"), std::string::npos);
    // The order of the sections in a newly written file is fixed too, not just their contents.
    EXPECT_LT(datei.find("[ALLGEMEIN]"), datei.find("[FEIERTAGE]"));
    EXPECT_LT(datei.find("[FEIERTAGE]"), datei.find("[TARIF_WERKTAGS]"));
    EXPECT_LT(datei.find("[TARIF_FEIERTAG]"), datei.find("[TARIF_SONDER]"));

    Messzustand neu;
    neu.IniPfad = z.IniPfad;
    neu.LogPfad = z.LogPfad;
    Dateispeicher s(neu, uhr);
    s.EinstellungenLesen();
    // The counters were not saved, but they are still zero in both states, so the whole text can
    // be compared.
    EXPECT_EQ(Abbild(neu), Abbild(z));
}

// The modem device is our own key: a Windows profile keeps its 13 program keys until a device is
// chosen, and a chosen device that is cleared again is saved as empty.
TEST_F(SpeicherTest, ModemGeraetNurWennGewaehltOderSchonDa) {
    const std::string programm = "[PROGRAMM]\r\nPositionX=5\r\nAnzeigeAOLFenster=0\r\n";
    DateiSchreiben(z.IniPfad, programm);
    speicher.EinstellungenLesen();
    speicher.ProgrammSpeichern();
    // Loading an absent device and saving again must not add the key.
    EXPECT_EQ(Ini().find("ModemGeraet"), std::string::npos) << Ini();

    z.ModemGeraet = "/dev/ttyUSB0";
    speicher.ProgrammSpeichern();
    // The default "fehlt" separates a key that is absent from one that is present but empty, which
    // would read as an empty text.
    EXPECT_EQ(IniProfil().TextLesen("PROGRAMM", "ModemGeraet", "fehlt"), "/dev/ttyUSB0");

    z.ModemGeraet.clear();
    // The key is now in the file, so the cleared value has to be written. Left out, the old device
    // would stay in the file and come back at the next load.
    speicher.ProgrammSpeichern();
    EXPECT_EQ(IniProfil().TextLesen("PROGRAMM", "ModemGeraet", "fehlt"), "");
    speicher.EinstellungenLesen();
    EXPECT_EQ(z.ModemGeraet, "");
}

// The network interface as the line is our own key as well, written exactly like the device.
TEST_F(SpeicherTest, NetzwerkschnittstelleNurWennGewaehltOderSchonDa) {
    const std::string programm = "[PROGRAMM]\r\nPositionX=5\r\nAnzeigeAOLFenster=0\r\n";
    DateiSchreiben(z.IniPfad, programm);
    speicher.EinstellungenLesen();
    EXPECT_EQ(z.Netzwerkschnittstelle, "");
    speicher.ProgrammSpeichern();
    EXPECT_EQ(Ini().find("Netzwerkschnittstelle"), std::string::npos) << Ini();

    z.Netzwerkschnittstelle = "ppp0";
    speicher.ProgrammSpeichern();
    EXPECT_EQ(IniProfil().TextLesen("PROGRAMM", "Netzwerkschnittstelle", "fehlt"), "ppp0");
    // Cleared in memory only, so that the name found after the next read can have come from
    // nowhere but the file.
    z.Netzwerkschnittstelle.clear();
    speicher.EinstellungenLesen();
    EXPECT_EQ(z.Netzwerkschnittstelle, "ppp0");

    z.Netzwerkschnittstelle.clear();
    speicher.ProgrammSpeichern();
    EXPECT_EQ(IniProfil().TextLesen("PROGRAMM", "Netzwerkschnittstelle", "fehlt"), "");
    speicher.EinstellungenLesen();
    EXPECT_EQ(z.Netzwerkschnittstelle, "");
}

TEST_F(SpeicherTest, AktuellWirdNieGelesenGesamtImmerAusDerDatei) {
    z.Gesamt.Zeit = 100;
    z.ZusatzFreidauer = 60;
    speicher.ZaehlerSpeichern();

    // Edited by hand between two connections.
    std::string datei = Ini();
    // The length is that of the searched text, with CR and LF counting one character each: 9 + 2 +
    // 6 = 17. The section name belongs to the search because Zeit= occurs under [AKTUELL] and
    // under [GESAMT].
    datei.replace(datei.find("[AKTUELL]\r\nZeit=0"), 17, "[AKTUELL]\r\nZeit=999");
    datei.replace(datei.find("[GESAMT]\r\nZeit=100"), 18, "[GESAMT]\r\nZeit=5000");
    datei.replace(datei.find("ZusatzFreidauer=60"), 18, "ZusatzFreidauer=1800");
    DateiSchreiben(z.IniPfad, datei);

    Messzustand neu;
    neu.IniPfad = z.IniPfad;
    neu.LogPfad = z.LogPfad;
    Dateispeicher s(neu, uhr);
    s.GesamtLesen();
    s.EinstellungenLesen();
    s.PrivatKatalogLesen();
    // The 999 in the file is ignored: a new run has no current connection, so its counters stay
    // zero, while the totals are taken from the edited file.
    EXPECT_EQ(neu.Aktuell, TZaehler{});
    EXPECT_EQ(neu.Gesamt.Zeit, 5000);
    EXPECT_EQ(neu.ZusatzFreidauer, 1800);
}

TEST_F(SpeicherTest, OkImOptionsfensterSpeichertZusatzFreidauerSofort) {
    speicher.ZaehlerSpeichern();
    z.ZusatzFreidauer = 3600;
    speicher.TarifeSpeichern();
    // ZusatzFreidauer lies in [GESAMT] beside the totals, and this save writes that section even
    // though no counter has moved.
    speicher.ZaehlerSpeichern();
    speicher.ProgrammSpeichern();
    EXPECT_EQ(IniProfil().ZahlLesen("GESAMT", "ZusatzFreidauer", 0), 3600);
    // Set to 0 so that a read that does nothing cannot pass the check below.
    z.ZusatzFreidauer = 0;
    speicher.GesamtLesen();  // the next connection starts from it
    EXPECT_EQ(z.ZusatzFreidauer, 3600);
}

TEST_F(SpeicherTest, ZaehlerSpeichernSchreibtAllesInEinerDatei) {
    // The number goes from 0 to 1, which makes the entry's key 0001 in the expected text.
    Verbindungsbeginn(Zeit(1996, 12, 24, 13, 45, 10));
    z.Gesamt = z.Aktuell;
    z.Gesamt.Zeit = 4;
    z.ZusatzFreidauer = 30;
    speicher.ZaehlerSpeichern();
    // One save brings the current counters, the totals, the logbook entry and its number. Of
    // [PROGRAMM] it writes just LogbuchIndex, so other settings changed in memory wait for
    // ProgrammSpeichern. Zeit=4 under [GESAMT] and 0 under [AKTUELL] show that the two sets are
    // not mixed up.
    EXPECT_EQ(Ini(),
              "[AKTUELL]\r\nZeit=0\r\nEinheiten=1\r\nOnlinezeit=6\r\nTelefonkosten=12\r\nOnlinekosten=0\r\nGesamtkosten=12\r\n"
              "[GESAMT]\r\nZeit=4\r\nEinheiten=1\r\nOnlinezeit=6\r\nTelefonkosten=12\r\nOnlinekosten=0\r\n"
              "Gesamtkosten=12\r\nZusatzFreidauer=30\r\n"
              "[LOGBUCH]\r\n0001=24.12.1996 13:45:10|***  Abbruch!!  ***|00:00:00|000001|0000,12|00:00:06|0000,00|0000,12\r\n"
              "[PROGRAMM]\r\nLogbuchIndex=1\r\n");
}

TEST_F(SpeicherTest, LebenEinesLogbucheintrags) {
    DateiSchreiben(z.IniPfad, "[PROGRAMM]\r\nLogbuchIndex=7\r\n[LOGBUCH]\r\n0007=Verbindung eines frueheren Laufs\r\n");
    speicher.EinstellungenLesen();

    // OK in the options dialog before any connection: the stored entry keeps its line.
    speicher.ZaehlerSpeichern();
    EXPECT_EQ(speicher.LogbuchEintragLesen(7), "Verbindung eines frueheren Laufs");
    EXPECT_EQ(speicher.LogbuchEintragLesen(8), "");

    // A connection across midnight: begins, counts a unit, ends.
    Verbindungsbeginn(Zeit(1996, 12, 31, 23, 59, 50));
    speicher.ZaehlerSpeichern();
    // The entry exists from the first save on and reads as broken off until an end is written, so
    // a program that dies during the connection still leaves a truthful line.
    EXPECT_EQ(AllgemeineZeileLesen(speicher.LogbuchEintragLesen(8)).Ende, kAbbruchMarke);
    EXPECT_EQ(IniProfil().ZahlLesen("PROGRAMM", "LogbuchIndex", 0), 8);  // numbered together with the entry
    // 90 seconds fit the two times: 10 until midnight and 80 after it.
    z.Aktuell.Zeit = 90;
    z.Endzeit = Zeit(1997, 1, 1, 0, 1, 20);
    // The number is still 8, so this save replaces the line of the running connection and adds
    // none.
    speicher.ZaehlerSpeichern();
    const AllgemeineZeile fertig = AllgemeineZeileLesen(speicher.LogbuchEintragLesen(8));
    EXPECT_EQ(fertig.Start, "31.12.1996 23:59:50");
    EXPECT_EQ(fertig.Ende, "01.01.1997 00:01:20");
    EXPECT_EQ(fertig.Dauer, "00:01:30");
    EXPECT_EQ(speicher.LogbuchEintragLesen(7), "Verbindung eines frueheren Laufs");

    // A connection of one second is annulled: written once more with zeros, then the number
    // goes back, and the next connection overwrites the stale entry.
    Verbindungsbeginn(Zeit(1997, 1, 1, 10, 0, 0));
    speicher.ZaehlerSpeichern();
    z.Aktuell = {};
    z.Endzeit = Zeit(1997, 1, 1, 10, 0, 1);
    speicher.ZaehlerSpeichern();
    --z.LogbuchIndex;
    // This puts the lowered number into the file and leaves entry 9 where it is. LogbuchIndex
    // decides what counts as the logbook, so an entry above it is merely left over.
    speicher.AnnullierungSpeichern();
    EXPECT_EQ(IniProfil().ZahlLesen("PROGRAMM", "LogbuchIndex", 0), 8);
    // The entry runs from 10:00:00 to 10:00:01 and yet shows no duration: the column comes from
    // Aktuell.Zeit, which is 0 here, not from end minus start.
    EXPECT_EQ(AllgemeineZeileLesen(speicher.LogbuchEintragLesen(9)).Dauer, "00:00:00");
    // OK in the options dialog now: entry 8, the connection before, keeps its line.
    const std::string acht = speicher.LogbuchEintragLesen(8);
    // LogbuchIndex is 8 again, but Startzeit and Endzeit still belong to the annulled connection.
    // A plain write under the current number would put 10:00:00 into the line of the connection
    // before.
    speicher.ZaehlerSpeichern();
    EXPECT_EQ(speicher.LogbuchEintragLesen(8), acht);
    EXPECT_EQ(AllgemeineZeileLesen(speicher.LogbuchEintragLesen(9)).Start, "01.01.1997 10:00:00");
    Verbindungsbeginn(Zeit(1997, 1, 1, 11, 0, 0));
    speicher.ZaehlerSpeichern();
    EXPECT_EQ(z.LogbuchIndex, 9);
    EXPECT_EQ(AllgemeineZeileLesen(speicher.LogbuchEintragLesen(9)).Start, "01.01.1997 11:00:00");
    // Entries 1 to 6 are not in the file, yet the list has as many places as were asked for.
    // Counting from 0, place 6 is therefore entry 7.
    EXPECT_EQ(speicher.LogbuchEintraegeLesen(9).size(), 9u);
    EXPECT_EQ(speicher.LogbuchEintraegeLesen(9)[6], "Verbindung eines frueheren Laufs");
}

TEST_F(SpeicherTest, LogbuchLoeschenBeginntDenNeuenZeitraum) {
    DateiSchreiben(z.IniPfad,
                   "; von Hand\r\n[PROGRAMM]\r\nLogbuchIndex=3\r\nLogbuchMeldung=1\r\nLogbuchMonat=2\r\n"
                   "[LOGBUCH]\r\n0001=a\r\n0002=b\r\n0003=c\r\n\r\n[FREMD]\r\nbleibt=1\r\n");
    speicher.EinstellungenLesen();
    // The eight values follow the order of the counter's fields; the last is the sum of telephone
    // and online costs, 108 + 50 = 158. None is zero, so a total that is not reset shows.
    z.Gesamt = {100, 5, 9, 108, 200, 3, 50, 158};
    z.Aktuell.Zeit = 42;
    z.ZusatzFreidauer = 120;
    // March, while the file says LogbuchMonat=2, so the month has to come from the clock.
    uhr.jetzt.lokal = Zeit(1996, 3, 16, 9, 0, 0);
    speicher.LogbuchLoeschen();

    EXPECT_EQ(z.LogbuchIndex, 0);
    EXPECT_EQ(z.Gesamt.Zeit, 0);
    EXPECT_EQ(z.Gesamt.Einheiten, 0);
    EXPECT_EQ(z.Gesamt.Telefonkosten, 0);
    EXPECT_EQ(z.Gesamt.Onlinezeit, 0);
    // The new period does not start at zero: the base fee of 990 is charged at once, and with no
    // telephone costs it is the total as well. The file has no [ALLGEMEIN], so 990 is the default.
    EXPECT_EQ(z.Gesamt.Onlinekosten, 990);
    EXPECT_EQ(z.Gesamt.Gesamtkosten, 990);
    // ZusatzFreidauer is a setting although it is saved among the totals, so clearing keeps it.
    // The counters of the current connection stay as well.
    EXPECT_EQ(z.ZusatzFreidauer, 120);
    EXPECT_EQ(z.Aktuell.Zeit, 42);
    EXPECT_EQ(z.LogbuchMonat, 3);
    EXPECT_FALSE(z.LogbuchMeldung);

    const Profil p = IniProfil();
    // The keys themselves are gone, not emptied. 0000 is checked too, because clearing during a
    // connection does write that entry.
    for (const char* k : {"0000", "0001", "0002", "0003"}) EXPECT_EQ(p.TextLesen("LOGBUCH", k, "-"), "-") << k;
    EXPECT_EQ(p.ZahlLesen("PROGRAMM", "LogbuchIndex", -1), 0);
    EXPECT_EQ(p.ZahlLesen("PROGRAMM", "LogbuchMonat", 0), 3);
    // The default is the opposite of the expected value here, so a missing key would fail the
    // check as well.
    EXPECT_FALSE(p.FlagLesen("PROGRAMM", "LogbuchMeldung", true));
    EXPECT_EQ(p.ZahlLesen("GESAMT", "Onlinekosten", 0), 990);
    EXPECT_EQ(p.ZahlLesen("GESAMT", "ZusatzFreidauer", 0), 120);
    EXPECT_EQ(p.TextLesen("FREMD", "bleibt", ""), "1");
    // rfind from position 0 can match only at the very start, which makes it a test for a prefix:
    // the comment written by hand is still the first line.
    EXPECT_EQ(Ini().rfind("; von Hand\r\n", 0), 0u);

    // The next connection becomes entry 0001.
    Verbindungsbeginn(Zeit(1996, 3, 16, 10, 0, 0));
    speicher.ZaehlerSpeichern();
    EXPECT_EQ(AllgemeineZeileLesen(speicher.LogbuchEintragLesen(1)).Start, "16.03.1996 10:00:00");
}

TEST_F(SpeicherTest, LogbuchLoeschenWaehrendEinerVerbindung) {
    Verbindungsbeginn(Zeit(1996, 3, 16, 10, 0, 0));
    // Begun twice with no save between, so the number is 2 and entry 0001 was never written.
    Verbindungsbeginn(Zeit(1996, 3, 16, 10, 0, 0));
    speicher.ZaehlerSpeichern();
    speicher.LogbuchLoeschen();
    // The running connection goes on writing under number 0, outside the logbook.
    EXPECT_EQ(speicher.LogbuchEintragLesen(2), "");
    // No save followed the clearing, so LogbuchLoeschen itself wrote the running connection under
    // the new number 0. Without a running connection it leaves no entry 0000.
    EXPECT_EQ(AllgemeineZeileLesen(speicher.LogbuchEintragLesen(0)).Ende, kAbbruchMarke);
    Verbindungsbeginn(Zeit(1996, 3, 16, 11, 0, 0));
    speicher.ZaehlerSpeichern();
    EXPECT_EQ(AllgemeineZeileLesen(speicher.LogbuchEintragLesen(1)).Start, "16.03.1996 11:00:00");
}

// ---------------------------------------------------------------------------------------------
// Private logbooks

TEST_F(SpeicherTest, AnlegenNimmtDenErstenFreienPlatz) {
    speicher.PrivatKatalogLesen();
    // A new logbook takes the first free place and becomes the active one, so after the three
    // calls PrivatIndex is 3.
    speicher.PrivatLogbuchAnlegen("Arbeit");
    speicher.PrivatLogbuchAnlegen("Zweites");
    speicher.PrivatLogbuchAnlegen("Privat");
    speicher.PrivatLogbuchLoeschen();  // place 3, the active one; 1 becomes active
    EXPECT_EQ(z.PrivatIndex, 1);
    z.PrivatIndex = 2;
    speicher.PrivatLogbuchLoeschen();
    ASSERT_EQ(z.PrivatIndex, 1);
    // Places 2 and 3 are free now. Drei takes 2 and Vier takes 3, which ends with index 3 and a
    // count of 3.
    speicher.PrivatLogbuchAnlegen("Drei");
    speicher.PrivatLogbuchAnlegen("Vier");
    EXPECT_EQ(z.PrivatBeschreibung[2], "Drei");
    EXPECT_EQ(z.PrivatBeschreibung[3], "Vier");
    EXPECT_EQ(z.PrivatIndex, 3);
    EXPECT_EQ(z.PrivatAnzahl, 3);

    EXPECT_EQ(Log(),
              "[ALLGEMEIN]\r\nAnzahl=3\r\nIndex=3\r\nBeschreibung_1=Arbeit\r\nEintraege_1=0\r\nBeschreibung_2=Drei\r\n"
              "Eintraege_2=0\r\nBeschreibung_3=Vier\r\nEintraege_3=0\r\nBeschreibung_4=???\r\nEintraege_4=0\r\n"
              "Beschreibung_5=???\r\nEintraege_5=0\r\n");
    Messzustand neu;
    neu.LogPfad = z.LogPfad;
    // The catalog needs nothing from TARIMET.INI: this state has no IniPfad at all.
    Dateispeicher(neu, uhr).PrivatKatalogLesen();
    EXPECT_EQ(KatalogAbbild(neu), KatalogAbbild(z));
}

TEST_F(SpeicherTest, AnlegenUebernimmtNieEinenBelegtenPlatz) {
    // Edited by hand: every place named, but a count of 3.
    DateiSchreiben(z.LogPfad,
                   "[ALLGEMEIN]\nAnzahl=3\nIndex=1\nBeschreibung_1=a\nBeschreibung_2=b\nBeschreibung_3=c\n"
                   "Beschreibung_4=d\nBeschreibung_5=e\n");
    speicher.PrivatKatalogLesen();
    const std::string vorher = Abbild(z), datei = Log();
    // Whether a place is free is decided by its name, not by Anzahl. Going by the count of 3,
    // place 4 would be taken and the logbook "d" lost. With no free place the call throws before
    // it changes memory or file.
    EXPECT_THROW(speicher.PrivatLogbuchAnlegen("neu"), std::runtime_error);
    EXPECT_EQ(Abbild(z), vorher);
    EXPECT_EQ(Log(), datei);
}

TEST_F(SpeicherTest, DerNameDesFreienPlatzesWirdAbgewiesen) {
    speicher.PrivatLogbuchAnlegen("Arbeit");
    const std::string vorher = Abbild(z), datei = Log();
    // The spaced and the quoted form are refused as well. Reading a profile takes the quotes off a
    // value, so a logbook saved under such a name would come back as a free place.
    for (const char* name : {"???", " ??? ", "\"???\""}) {
        EXPECT_THROW(speicher.PrivatLogbuchAnlegen(name), std::invalid_argument) << name;
        EXPECT_THROW(speicher.PrivatLogbuchUmbenennen(name), std::invalid_argument) << name;
    }
    EXPECT_EQ(Abbild(z), vorher);
    EXPECT_EQ(Log(), datei);
    speicher.PrivatLogbuchAnlegen("????");  // not the mark
    EXPECT_EQ(z.PrivatBeschreibung[2], "????");
}

TEST_F(SpeicherTest, LoeschenMachtDenErstenBelegtenAktiv) {
    speicher.PrivatLogbuchAnlegen("eins");
    speicher.PrivatLogbuchAnlegen("zwei");
    speicher.PrivatLogbuchAnlegen("drei");
    speicher.PrivatLogbuchAnlegen("vier");
    // Switching logbooks is nothing more than setting PrivatIndex. The deletions act on that
    // place, first 2, then 3, so that 1 and 4 remain with a gap between them.
    z.PrivatIndex = 2;
    speicher.PrivatLogbuchLoeschen();
    z.PrivatIndex = 3;
    speicher.PrivatLogbuchLoeschen();
    z.PrivatIndex = 1;
    z.PrivatEintrag.Neu = true;
    // Gives logbook 1 an entry, so that there is a section [LOGBUCH_1] for the deletion to remove.
    speicher.PrivatEintragSchreiben();
    speicher.PrivatLogbuchLoeschen();  // logbook 1 while 4 is in use
    // The count is 1 but the logbook in use sits at place 4. Code that looks for logbooks must go
    // through the five places and not stop at PrivatAnzahl.
    EXPECT_EQ(z.PrivatIndex, 4);
    EXPECT_EQ(z.PrivatAnzahl, 1);
    EXPECT_EQ(z.PrivatBeschreibung[1], "???");
    EXPECT_EQ(z.PrivatEintraege[1], 0);
    const Profil p = LogProfil();
    EXPECT_EQ(p.TextLesen("LOGBUCH_1", "0001", "-"), "-");
    EXPECT_EQ(Log().find("[LOGBUCH_1]"), std::string::npos);
    // The file names the newly active logbook at once, never the freed place.
    EXPECT_EQ(p.ZahlLesen("ALLGEMEIN", "Index", 0), 4);

    speicher.PrivatLogbuchLoeschen();  // the only one left
    // 0 stands for no active logbook, and the next operations on it do nothing.
    EXPECT_EQ(z.PrivatIndex, 0);
    EXPECT_EQ(z.PrivatAnzahl, 0);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(z.PrivatBeschreibung[n], "???");
}

TEST_F(SpeicherTest, OhneAktivesLogbuchGeschiehtNichts) {
    speicher.PrivatLogbuchAnlegen("eins");
    z.PrivatIndex = 0;
    const std::string vorher = Abbild(z), datei = Log();
    // Having no active logbook is a normal state, so these calls return quietly and neither throw
    // nor touch the file.
    speicher.PrivatLogbuchUmbenennen("anders");
    speicher.PrivatLogbuchLoeschen();
    speicher.PrivatLogbuchLeeren();
    speicher.PrivatBemerkungenSpeichern({"x"});
    speicher.PrivatEintragSchreiben();
    // Used as an array index, 6 would reach past the last place, so an index out of range has to
    // be treated like none at all.
    z.PrivatIndex = 6;  // outside the five places
    speicher.PrivatLogbuchLoeschen();
    speicher.PrivatEintragSchreiben();
    // Put back because PrivatIndex is part of the compared text.
    z.PrivatIndex = 0;
    EXPECT_EQ(Abbild(z), vorher);
    EXPECT_EQ(Log(), datei);
}

TEST_F(SpeicherTest, PrivatEintragZaehltMitDemEintragZusammen) {
    speicher.PrivatLogbuchAnlegen("Arbeit");
    TPrivatEintrag& e = z.PrivatEintrag;
    // Neu asks for a new entry. The write raises the count of the active logbook, saves entry and
    // count, and clears Neu, so that later writes update the same entry.
    e.Neu = true;
    e.Startzeit = e.Endzeit = Zeit(1996, 2, 3, 20, 15, 0);
    e.Zaehler.Einheiten = 1;
    speicher.PrivatEintragSchreiben();
    EXPECT_FALSE(e.Neu);
    EXPECT_EQ(z.PrivatEintraege[1], 1);
    EXPECT_EQ(LogProfil().ZahlLesen("ALLGEMEIN", "Eintraege_1", 0), 1);

    speicher.PrivatBemerkungenSpeichern({"Notiz"});
    e.Endzeit = Zeit(1996, 2, 3, 20, 31, 42);
    // The line below shows the first, third, fourth, fifth, seventh and eighth value: 1002, 5, 60,
    // 1008, 0 and 60. The second and the sixth are not saved. 1002 seconds are the 16 minutes and
    // 42 seconds between the two times.
    e.Zaehler = {1002, 0, 5, 60, 1008, 0, 0, 60};
    speicher.PrivatEintragSchreiben();  // overwrites, note included
    EXPECT_EQ(speicher.PrivatEintragLesen(1, 1),
              "03.02.1996 20:15:00|03.02.1996 20:31:42|001002|000005|000060|001008|000000|000060");
    e.Neu = true;
    speicher.PrivatEintragSchreiben();
    EXPECT_EQ(z.PrivatEintraege[1], 2);
    EXPECT_EQ(LogProfil().ZahlLesen("ALLGEMEIN", "Eintraege_1", 0), 2);
    // Three entries are asked for and two exist, so the list ends with an empty text instead of
    // being shorter.
    EXPECT_EQ(speicher.PrivatEintraegeLesen(1, 3),
              std::vector<std::string>({speicher.PrivatEintragLesen(1, 1), speicher.PrivatEintragLesen(1, 2), ""}));

    // Annulled: the engine lowers the count, the storage puts it into the file.
    --z.PrivatEintraege[1];
    speicher.AnnullierungSpeichern();
    EXPECT_EQ(LogProfil().ZahlLesen("ALLGEMEIN", "Eintraege_1", 0), 1);
}

TEST_F(SpeicherTest, AnnullierungNachWechselDesLogbuchs) {
    speicher.PrivatLogbuchAnlegen("eins");
    speicher.PrivatLogbuchAnlegen("zwei");
    z.PrivatIndex = 1;
    z.PrivatEintrag.Neu = true;
    speicher.PrivatEintragSchreiben();
    z.PrivatIndex = 0;  // switched to none during the connection
    --z.PrivatEintraege[1];
    // The connection was booked in logbook 1, which is no longer active. The lowered count must
    // reach the file all the same, so the save cannot limit itself to the place in PrivatIndex.
    speicher.AnnullierungSpeichern();
    EXPECT_EQ(LogProfil().ZahlLesen("ALLGEMEIN", "Eintraege_1", -1), 0);
}

TEST_F(SpeicherTest, LeerenSetztDenZaehlerSofortInDerDatei) {
    speicher.PrivatLogbuchAnlegen("Arbeit");
    for (int i = 0; i < 3; ++i) {
        z.PrivatEintrag.Neu = true;
        speicher.PrivatEintragSchreiben();
    }
    speicher.PrivatKatalogSpeichern();
    speicher.PrivatLogbuchLeeren();
    EXPECT_EQ(z.PrivatEintraege[1], 0);
    EXPECT_EQ(z.PrivatBeschreibung[1], "Arbeit");
    EXPECT_EQ(z.PrivatIndex, 1);
    const Profil p = LogProfil();
    EXPECT_EQ(p.ZahlLesen("ALLGEMEIN", "Eintraege_1", -1), 0);
    EXPECT_EQ(p.TextLesen("LOGBUCH_1", "0001", "-"), "-");
    // After emptying, numbering starts again at 1; the logbook keeps its name and stays active.
    z.PrivatEintrag.Neu = true;
    speicher.PrivatEintragSchreiben();
    EXPECT_NE(speicher.PrivatEintragLesen(1, 1), "");
    EXPECT_EQ(z.PrivatEintraege[1], 1);
}

TEST_F(SpeicherTest, Bemerkungen) {
    speicher.PrivatLogbuchAnlegen("Arbeit");
    TPrivatEintrag& e = z.PrivatEintrag;
    e.Startzeit = e.Endzeit = Zeit(1996, 2, 3, 20, 15, 0);
    for (int i = 0; i < 4; ++i) {
        e.Neu = true;
        speicher.PrivatEintragSchreiben();
    }
    // Entry 2 is missing from the file; entry 3 got new counters from the engine while the
    // window was open.
    Profil p = LogProfil();
    p.TextSchreiben("LOGBUCH_1", "0002", "");
    std::string ohne2 = p.Text();
    // The seven characters are 0002= and the line end. Writing an empty text leaves the key in
    // place, so the line has to be cut out by hand to make the entry truly missing.
    ohne2.erase(ohne2.find("0002=\r\n"), 7);
    DateiSchreiben(z.LogPfad, ohne2);
    const std::string neu3 = "03.02.1996 20:15:00|03.02.1996 20:45:00|001800|000009|000108|001800|000000|000108";
    p = LogProfil();
    p.TextSchreiben("LOGBUCH_1", "0003", neu3 + "|alte Notiz");
    p.Speichern();

    const std::string lang(200, 'n');
    // Notes go by position, the first to entry 1. They cover the four cases: an empty note, a
    // missing entry, counters changed meanwhile and a note that is too long.
    speicher.PrivatBemerkungenSpeichern({"", "fehlte", "Umsatzsteuer für März", lang});
    // The entries were written from e, which has not changed since, so this rebuilds the fixed
    // part that they share.
    const std::string fest = PrivateZeileBauen(e, z.trenner);
    // An empty note still leaves its separator at the end of the line.
    EXPECT_EQ(speicher.PrivatEintragLesen(1, 1), fest + "|");
    // The note is kept even without an entry to belong to: the fixed part is empty and the
    // separator comes first.
    EXPECT_EQ(speicher.PrivatEintragLesen(1, 2), "|fehlte");
    // The fixed part is taken from the file at the moment of saving. Built from older values, it
    // would undo the counters that the engine wrote meanwhile.
    EXPECT_EQ(speicher.PrivatEintragLesen(1, 3), neu3 + "|Umsatzsteuer für März");
    const std::string vier = speicher.PrivatEintragLesen(1, 4);
    EXPECT_EQ(vier.size(), 255u);
    // A line holds at most 255 characters. The fixed part takes 19 + 1 + 19 + 6 * 7 = 81 and the
    // separator one more, which leaves 255 - 82 = 173 for the note.
    EXPECT_EQ(PrivateZeileLesen(vier).Bemerkung, std::string(173, 'n'));

    // Fewer notes than entries: the rest get empty notes.
    speicher.PrivatBemerkungenSpeichern({"nur eine"});
    EXPECT_EQ(speicher.PrivatEintragLesen(1, 4), fest + "|");
    EXPECT_EQ(PrivateZeileLesen(speicher.PrivatEintragLesen(1, 1)).Bemerkung, "nur eine");
}

TEST_F(SpeicherTest, BemerkungMitUmlautenZaehltZeichen) {
    speicher.PrivatLogbuchAnlegen("Büro");
    z.PrivatEintrag.Neu = true;
    speicher.PrivatEintragSchreiben();
    std::string umlaute;
    // Each ü is two bytes in UTF-8. A limit counted in bytes would cut the note after about half
    // the letters, or in the middle of one.
    for (int i = 0; i < 200; ++i) umlaute += "ü";
    speicher.PrivatBemerkungenSpeichern({umlaute});
    const std::string zeile = speicher.PrivatEintragLesen(1, 1);
    // 82 characters of fixed part and separator plus 173 letters make 255 characters, although the
    // text is longer than that in bytes.
    EXPECT_EQ(Utf8Laenge(zeile), 255u);
    EXPECT_EQ(Utf8Laenge(PrivateZeileLesen(zeile).Bemerkung), 173u);
}

// ---------------------------------------------------------------------------------------------
// Files of the Windows program: CRLF, Windows-1252, comments and keys of their own

// The holidays and tariff tables as the Windows program leaves them after OK in its options.
std::string Feiertage() {
    std::string s = "\r\n[FEIERTAGE]\r\n";
    // Only the first holiday has a date. The other keys stand there empty, as TarifeSpeichern
    // writes them, or saving unchanged values would alter the file.
    for (int i = 1; i <= 20; ++i) s += (i < 10 ? "0" : "") + std::to_string(i) + "=" + (i == 1 ? "01.01." : "") + "\r\n";
    return s;
}
std::string Tarife() {
    std::string s;
    for (const char* a : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"}) {
        s += std::string("\r\n[") + a + "]\r\n";
        // Hours 0 to 7 get 360 and the rest 150, the same in the three tables.
        for (int h = 0; h < 24; ++h) s += (h < 10 ? "0" : "") + std::to_string(h) + "=" + (h < 8 ? "360" : "150") + "\r\n";
    }
    return s;
}

TEST_F(SpeicherTest, DateienDesWindowsProgrammsBleibenWieSieWaren) {
    const std::string ini =
        "[PROGRAMM]\r\nPositionX=412\r\nPositionY=27\r\nLogbuchIndex=2\r\nManuellOnline=0\r\nManuellFrei=0\r\n"
        "Startdatei=C:\\AOL25\\WAOL.EXE\r\nAnzeigeRefresh=0\r\nDigitalanzeige=1\r\nLogbuchMeldung=0\r\n"
        "LogbuchMonat=2\r\nModemPort=1\r\nAnzeigeAktFenster=0\r\nAnzeigeAOLFenster=1\r\n"
        "\r\n; Preise der Telekom, Stand 1996\r\n[ALLGEMEIN]\r\nEinheitenKosten=12\r\nOnlineDauer=6\r\n"
        "OnlineKosten=1\r\nOnlineFreidauer=7200\r\nOnlineGrundkosten=990\r\nOnlineAbrechnung=15\r\n"
        + Feiertage() + Tarife() +
        "\r\n[AKTUELL]\r\nZeit=100\r\nEinheiten=1\r\nOnlinezeit=102\r\n"
        "Telefonkosten=12\r\nOnlinekosten=0\r\nGesamtkosten=12\r\n\r\n[GESAMT]\r\nZeit=700\r\nEinheiten=6\r\n"
        "Onlinezeit=702\r\nTelefonkosten=72\r\nOnlinekosten=990\r\nGesamtkosten=1062\r\nZusatzFreidauer=0\r\n"
        "\r\n[LOGBUCH]\r\n0001=03.02.1996 20:15:00|03.02.1996 20:23:00|00:08:00|000005|0000,60|00:08:00|0000,00|0000,60\r\n"
        "0002=04.02.1996 10:00:00|04.02.1996 10:01:40|00:01:40|000001|0000,12|00:01:42|0000,00|0000,12\r\n"
        "\r\n[EIGENES]\r\nvon=Hand\r\n";
    // The \x escapes are Windows-1252 bytes, such as \xFC for ü. Where a letter from a to f
    // follows, the literal is split in two, because an escape takes in every hex digit after it:
    // \xDC directly before "be" would be read as one number.
    const std::string log =
        "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=B\xFCro M\xFCnchen\r\nEintraege_1=1\r\n"
        "Beschreibung_2=???\r\nEintraege_2=0\r\nBeschreibung_3=???\r\nEintraege_3=0\r\nBeschreibung_4=???\r\n"
        "Eintraege_4=0\r\nBeschreibung_5=???\r\nEintraege_5=0\r\n"
        "\r\n[LOGBUCH_1]\r\n0001=03.02.1996 20:15:00|03.02.1996 20:23:00|000480|000005|000060|000480|000000|000060|"
        "\xDC" "berweisung pr\xFC" "fen\r\n";
    DateiSchreiben(z.IniPfad, ini);
    DateiSchreiben(z.LogPfad, log);

    speicher.GesamtLesen();
    speicher.EinstellungenLesen();
    speicher.PrivatKatalogLesen();
    // In memory the texts are UTF-8. The conversion has to work both ways, since the saves below
    // must produce the single bytes again.
    EXPECT_EQ(z.PrivatBeschreibung[1], "Büro München");
    EXPECT_EQ(z.Startdatei, "C:\\AOL25\\WAOL.EXE");
    EXPECT_EQ(PrivateZeileLesen(speicher.PrivatEintragLesen(1, 1)).Bemerkung, "Überweisung prüfen");

    // Nothing changed: every save leaves the files byte for byte as they were.
    speicher.TarifeSpeichern();
    speicher.PrivatKatalogSpeichern();
    // Saving the same note rebuilds the line from its fixed part and the note, and the result has
    // to equal the old bytes.
    speicher.PrivatBemerkungenSpeichern({"Überweisung prüfen"});
    EXPECT_EQ(Ini(), ini);
    EXPECT_EQ(Log(), log);

    // A connection, a note and a renamed logbook: only those keys change.
    Verbindungsbeginn(Zeit(1996, 2, 5, 9, 0, 0));
    // The totals were loaded from the file, so this one changed field must be the only difference
    // under [GESAMT].
    z.Gesamt.Zeit = 701;
    speicher.ZaehlerSpeichern();
    z.PrivatEintrag.Neu = true;
    z.PrivatEintrag.Startzeit = z.PrivatEintrag.Endzeit = Zeit(1996, 2, 5, 9, 0, 0);
    z.PrivatEintrag.Zaehler = z.Aktuell;
    speicher.PrivatEintragSchreiben();
    // The first note is the one already stored, so entry 1 must not change while entry 2 gets its
    // note.
    speicher.PrivatBemerkungenSpeichern({"Überweisung prüfen", "Gebühr für Ärger"});
    speicher.PrivatLogbuchUmbenennen("Büro Köln");
    speicher.ProgrammSpeichern();

    std::string iniNeu = ini;
    // ASSERT_NE returns from the function it stands in and needs that function to return void, so
    // a failure ends this lambda and not the test. Just the first match is replaced, which is why
    // some searches start with the section name.
    const auto ersetzen = [](std::string& s, const std::string& alt, const std::string& neu) {
        const size_t p = s.find(alt);
        ASSERT_NE(p, std::string::npos) << alt;
        s.replace(p, alt.size(), neu);
    };
    ersetzen(iniNeu, "LogbuchIndex=2", "LogbuchIndex=3");
    ersetzen(iniNeu, "[AKTUELL]\r\nZeit=100\r\nEinheiten=1\r\nOnlinezeit=102",
             "[AKTUELL]\r\nZeit=0\r\nEinheiten=1\r\nOnlinezeit=6");
    ersetzen(iniNeu, "[GESAMT]\r\nZeit=700", "[GESAMT]\r\nZeit=701");
    // A new key goes after the last key of its section and before the blank line, so the gap to
    // the next section stays where it was.
    ersetzen(iniNeu, "0000,12\r\n\r\n[EIGENES]",
             "0000,12\r\n0003=05.02.1996 09:00:00|***  Abbruch!!  ***|00:00:00|000001|0000,12|00:00:06|0000,00|0000,12"
             "\r\n\r\n[EIGENES]");
    EXPECT_EQ(Ini(), iniNeu);

    std::string logNeu = log;
    ersetzen(logNeu, "Beschreibung_1=B\xFCro M\xFCnchen", "Beschreibung_1=B\xFCro K\xF6ln");
    ersetzen(logNeu, "Eintraege_1=1", "Eintraege_1=2");
    // [LOGBUCH_1] is the last section, so its new entry is simply the end of the file.
    logNeu += "0002=05.02.1996 09:00:00|05.02.1996 09:00:00|000000|000001|000012|000006|000000|000012|"
              "Geb\xFChr f\xFCr \xC4rger\r\n";
    EXPECT_EQ(Log(), logNeu);
}

// ---------------------------------------------------------------------------------------------
// Refused writes

class VerweigerterSpeicherTest : public SpeicherTest {
protected:
    VerweigerterSpeicherTest() {
        // An ordinary file stands where the paths need a directory, so opening anything below it
        // fails with ENOTDIR. Unlike missing permissions, this stops root as well.
        DateiSchreiben(v.Datei("keinVerzeichnis"), "");
        z.IniPfad = v.Datei("keinVerzeichnis") + "/TARIMET.INI";
        z.LogPfad = v.Datei("keinVerzeichnis") + "/TARIMET.LOG";
        // The state is chosen so that no operation can finish early: logbook 1 is active, place 2
        // is free for a new one, and Neu, LogbuchMeldung and the totals hold values that a
        // successful call would change.
        z.PrivatAnzahl = 2;
        z.PrivatIndex = 1;
        z.PrivatBeschreibung[1] = "eins";
        z.PrivatBeschreibung[3] = "drei";
        z.PrivatEintraege[1] = 4;
        z.PrivatEintrag.Neu = true;
        z.LogbuchIndex = 5;
        z.LogbuchMeldung = true;
        z.Gesamt = {100, 0, 2, 24, 60, 0, 990, 1014};
        Verbindungsbeginn(Zeit(1996, 3, 1, 10, 0, 0));
    }
};

TEST_F(VerweigerterSpeicherTest, WerteImSpeicherBleibenUnveraendert) {
    const std::pair<const char*, std::function<void()>> operationen[] = {
        {"ZaehlerSpeichern", [&] { speicher.ZaehlerSpeichern(); }},
        {"ProgrammSpeichern", [&] { speicher.ProgrammSpeichern(); }},
        {"TarifeSpeichern", [&] { speicher.TarifeSpeichern(); }},
        {"AnnullierungSpeichern", [&] { speicher.AnnullierungSpeichern(); }},
        {"LogbuchLoeschen", [&] { speicher.LogbuchLoeschen(); }},
        {"PrivatKatalogSpeichern", [&] { speicher.PrivatKatalogSpeichern(); }},
        {"PrivatEintragSchreiben", [&] { speicher.PrivatEintragSchreiben(); }},
        {"PrivatBemerkungenSpeichern", [&] { speicher.PrivatBemerkungenSpeichern({"a"}); }},
        {"PrivatLogbuchAnlegen", [&] { speicher.PrivatLogbuchAnlegen("neu"); }},
        {"PrivatLogbuchUmbenennen", [&] { speicher.PrivatLogbuchUmbenennen("neu"); }},
        {"PrivatLogbuchLoeschen", [&] { speicher.PrivatLogbuchLoeschen(); }},
        {"PrivatLogbuchLeeren", [&] { speicher.PrivatLogbuchLeeren(); }},
    };
    // Taken once before the loop. Because no operation may change anything, it is the reference
    // for every round.
    const std::string vorher = Abbild(z);
    for (const auto& [name, operation] : operationen) {
        try {
            operation();
            ADD_FAILURE() << name << ": kein Fehler";
        } catch (const SchreibFehler& f) {
            // The operations write to different files, so either path is accepted, but the
            // exception must name one of the two.
            const bool ini = f.Pfad() == z.IniPfad;
            EXPECT_TRUE(ini || f.Pfad() == z.LogPfad) << name;
            EXPECT_EQ(std::string(f.what()), "Kann nicht nach " + f.Pfad() + " schreiben\n" + SystemGrund(ENOTDIR)) << name;
        }
        // A failed save must leave memory as it was, so new values may take hold only when the
        // write has succeeded, or have to be taken back. Otherwise the program would go on with a
        // state that the file does not have.
        EXPECT_EQ(Abbild(z), vorher) << name;
    }
    EXPECT_EQ(DateiLesen(v.Datei("keinVerzeichnis")), "");
}

// A TARIMET.INI that is there but cannot be read still holds the period totals: the next
// connection counts on from the values in memory, not from 0.
TEST_F(SpeicherTest, UnlesbareDateiLaesstDieGesamtwerteStehen) {
    ::mkdir(z.IniPfad.c_str(), 0755);  // exists, but reading it fails
    z.Gesamt = {100, 0, 2, 24, 60, 0, 990, 1014};
    z.ZusatzFreidauer = 300;
    const std::string vorher = Abbild(z);
    speicher.GesamtLesen();
    EXPECT_EQ(Abbild(z), vorher);
    // A failed read quietly keeps the values in memory, but a failed save is reported.
    EXPECT_THROW(speicher.ZaehlerSpeichern(), SchreibFehler);
    ::rmdir(z.IniPfad.c_str());
    speicher.GesamtLesen();  // a missing file is the normal first run: zeros
    EXPECT_EQ(z.Gesamt, TZaehler{});
    EXPECT_EQ(z.ZusatzFreidauer, 0);
}

// A full disk while the files exist: the operation fails, the files and the values stay.
TEST_F(SpeicherTest, VolleFestplatteBeimZaehlerSpeichern) {
    // Creates TARIMET.LOG, the second of the two files counted at the end.
    speicher.PrivatLogbuchAnlegen("eins");
    for (int i = 0; i < 60; ++i) {
        // A TDateTime counts in days, so i / 24.0 moves the start on by i hours.
        Verbindungsbeginn(Zeit(1996, 3, 1, 10, 0, 0) + i / 24.0);
        speicher.ZaehlerSpeichern();
    }
    // Keys of its own that keep the file above the limit also without its logbook.
    Profil p = IniProfil();
    // 5000 characters exceed the limit of 4096 by themselves, so even the file that remains after
    // clearing the logbook would be too large.
    p.TextSchreiben("EIGENES", "gross", std::string(5000, 'x'));
    p.Speichern();
    const std::string ini = Ini();
    z.Gesamt.Zeit = 1;  // a change that must not reach the file
    const std::string mitAenderung = Abbild(z);

    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the storage can report, much as on a full disk.
    const auto alteBehandlung = std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    rlimit klein = alt;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    klein.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    // The outcomes are merely noted while the limit holds and are checked after limit and signal
    // are restored, so that a failing check cannot leave either in force for later tests.
    bool zaehlerFehler = false, loeschFehler = false;
    try {
        speicher.ZaehlerSpeichern();
    } catch (const SchreibFehler& f) {
        zaehlerFehler = f.Pfad() == z.IniPfad;
    }
    try {
        // Clearing writes an archive first and may already fail there, so the path in the
        // exception is not checked.
        speicher.LogbuchLoeschen();
    } catch (const SchreibFehler&) {
        loeschFehler = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, alteBehandlung);

    EXPECT_TRUE(zaehlerFehler);
    EXPECT_TRUE(loeschFehler);
    EXPECT_EQ(Ini(), ini);
    // The changed total is still in memory although the file was refused, so a later save can
    // bring it to the disk.
    EXPECT_EQ(Abbild(z), mitAenderung);
    EXPECT_EQ(v.Anzahl(), 2);  // TARIMET.INI and TARIMET.LOG, no temporary file
}

// ---------------------------------------------------------------------------------------------
// Where the files live

class Umgebung {
public:
    // Remembers a variable of the environment and puts it back at the end of the scope, also when
    // the test is left early by a skip. The name is kept as a bare pointer, so it has to outlive
    // the object, as string literals do.
    explicit Umgebung(const char* name) : name_(name) {
        const char* w = std::getenv(name);
        // Copied, because the text behind getenv's pointer may change as soon as setenv is called.
        if (w) alt_ = w;
        // Separates a variable that was not set from one that was set to an empty text, which alt_
        // alone cannot do.
        hatte_ = w != nullptr;
    }
    ~Umgebung() {
        if (hatte_) ::setenv(name_, alt_.c_str(), 1);
        else ::unsetenv(name_);
    }
    void Setzen(const std::string& w) { ::setenv(name_, w.c_str(), 1); }
    void Loeschen() { ::unsetenv(name_); }

private:
    const char* name_;
    std::string alt_;
    bool hatte_ = false;
};

TEST(DateiVerzeichnis, ProgrammverzeichnisMitIniOderDatenverzeichnis) {
    Testverzeichnis v;
    Umgebung xdg("XDG_DATA_HOME"), home("HOME");
    xdg.Setzen(v.Datei("xdg"));
    home.Setzen(v.Datei("home"));

    // A program directory that could be written but holds no TARIMET.INI keeps no files: an
    // installed program never writes beside itself.
    EXPECT_EQ(DateiVerzeichnis(v.Pfad()), v.Datei("xdg") + "/aol-kostrix/");
    // The file is empty: its presence decides, not its content.
    DateiSchreiben(v.Datei("TARIMET.INI"), "");
    EXPECT_EQ(DateiVerzeichnis(v.Pfad()), v.Pfad() + "/");
    // A slash already at the end is not doubled.
    EXPECT_EQ(DateiVerzeichnis(v.Pfad() + "/"), v.Pfad() + "/");
    ::rmdir(v.Datei("xdg/aol-kostrix").c_str());
    ::rmdir(v.Datei("xdg").c_str());

    // A directory that cannot be written: only read-only mounts stop root.
    std::string gesperrt;
    ::mkdir(v.Datei("gesperrt").c_str(), 0555);
    // A directory without write permission does for an ordinary user, but root may write there in
    // spite of it, so paths that are usually mounted by the kernel are tried next. access tells
    // which candidate really refuses this process.
    for (const std::string& k : {v.Datei("gesperrt"), std::string("/sys"), std::string("/proc/sys")})
        if (::access(k.c_str(), W_OK) != 0 && ::access((k + "/TARIMET.INI").c_str(), F_OK) != 0) {
            gesperrt = k;
            break;
        }
    if (gesperrt.empty()) GTEST_SKIP() << "kein schreibgeschütztes Verzeichnis zu finden";

    EXPECT_EQ(DateiVerzeichnis(gesperrt), v.Datei("xdg") + "/aol-kostrix/");
    struct stat st {};
    // The directory was removed above, so its presence now shows that DateiVerzeichnis creates the
    // path, including the parent directory xdg.
    EXPECT_EQ(::stat(v.Datei("xdg/aol-kostrix").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    // Without XDG_DATA_HOME the place is .local/share below HOME.
    xdg.Loeschen();
    EXPECT_EQ(DateiVerzeichnis(gesperrt), v.Datei("home") + "/.local/share/aol-kostrix/");
    // The XDG rules accept absolute paths only, so a relative one counts as not set. Otherwise the
    // place of the files would depend on the directory the program was started from.
    xdg.Setzen("relativ/pfad");
    EXPECT_EQ(DateiVerzeichnis(gesperrt), v.Datei("home") + "/.local/share/aol-kostrix/");

    // A read-only directory that already holds TARIMET.INI stays the place of the files.
    if (gesperrt == v.Datei("gesperrt")) {
        ::chmod(gesperrt.c_str(), 0755);
        // The file can be made only while the directory is open for writing, which is why this
        // part is limited to the test's own directory.
        DateiSchreiben(gesperrt + "/TARIMET.INI", "");
        ::chmod(gesperrt.c_str(), 0555);
        EXPECT_EQ(DateiVerzeichnis(gesperrt), gesperrt + "/");
    }
    ::chmod(v.Datei("gesperrt").c_str(), 0755);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The archive written before the general logbook is cleared

namespace {

// Starts from two logged connections and a clock set to 16.01.1997, and checks what
// LogbuchLoeschen puts into the folder Archiv beside the files before it removes the entries.
class ArchivTest : public SpeicherTest {
protected:
    ArchivTest() {
        DateiSchreiben(z.IniPfad,
                       "[PROGRAMM]\r\nLogbuchIndex=2\r\n[LOGBUCH]\r\n"
                       "0001=24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96\r\n"
                       "0002=25.12.1996 10:00:00|***  Abbruch!!  ***|00:01:00|000001|0000,12|00:01:00|0000,00|0000,12\r\n");
        speicher.EinstellungenLesen();
        // These are the sums of the two entries, 1046 + 60 = 1106 seconds and 96 + 12 = 108 in
        // telephone costs. The online costs of 990 are in neither entry, so the totals line can
        // get them only from here.
        z.Gesamt = {1106, 0, 9, 108, 1110, 0, 990, 1098};
        uhr.jetzt.lokal = Zeit(1997, 1, 16, 9, 0, 0);
    }
    std::string Archiv(const std::string& name) const { return v.Datei("Archiv/" + name); }
};

TEST_F(ArchivTest, ArchivVorDemLoeschen) {
    speicher.LogbuchLoeschen();
    EXPECT_EQ(z.LogbuchIndex, 0);
    // The archive begins with the UTF-8 byte order mark and drops the leading zeros: 000008
    // becomes 8 and 0000,96 becomes 0,96. The line ALLE has the start of the first entry, the end
    // of the last and the values of z.Gesamt: 1106 seconds are 00:18:26, 990 is 9,90 and 1098 is
    // 10,98.
    EXPECT_EQ(DateiLesen(Archiv("Logbuch-1997-01-16.csv")),
              "\xEF\xBB\xBF"
              "Eintrag;Startdatum- /Zeit;Stopdatum- /Zeit;Verb.Dauer;Einheiten;Telefonkosten;Onlinezeit;"
              "Onlinekosten;Gesamtkosten\r\n"
              "1;24.12.1996 13:45:10;24.12.1996 14:02:36;00:17:26;8;0,96;00:17:30;0,00;0,96\r\n"
              "2;25.12.1996 10:00:00;***  Abbruch!!  ***;00:01:00;1;0,12;00:01:00;0,00;0,12\r\n"
              "ALLE;24.12.1996 13:45:10;***  Abbruch!!  ***;00:18:26;9;1,08;00:18:30;9,90;10,98\r\n");

    // A second clearing on the same day keeps the first archive.
    speicher.LogbuchLoeschen();
    EXPECT_NE(DateiLesen(Archiv("Logbuch-1997-01-16.csv")).find("\r\n2;25.12.1996"), std::string::npos);
    // The second archive gets the suffix -2. It has no entries, so both times are empty, and it
    // already shows the base fee of the period begun by the first clearing.
    EXPECT_NE(DateiLesen(Archiv("Logbuch-1997-01-16-2.csv")).find("\r\nALLE;;;00:00:00;0;0,00;00:00:00;9,90;9,90\r\n"),
              std::string::npos);
}

TEST_F(ArchivTest, OhneArchivKeinLoeschen) {
    // A file with the folder's name makes it impossible to create the archive, while TARIMET.INI
    // itself could still be written.
    DateiSchreiben(v.Datei("Archiv"), "eine Datei, kein Ordner");
    const std::string vorher = Ini();
    const TZaehler gesamt = z.Gesamt;
    try {
        speicher.LogbuchLoeschen();
        ADD_FAILURE() << "kein Fehler";
    } catch (const SchreibFehler& f) {
        EXPECT_EQ(f.Pfad().rfind(v.Datei("Archiv/"), 0), 0u) << f.Pfad();
    }
    // The archive must be complete before anything is removed. When it fails, entries, number and
    // totals stay, in the file and in memory, and the clearing can be tried again.
    EXPECT_EQ(Ini(), vorher);
    EXPECT_EQ(z.LogbuchIndex, 2);
    EXPECT_EQ(z.Gesamt.Gesamtkosten, gesamt.Gesamtkosten);
}

}  // namespace
