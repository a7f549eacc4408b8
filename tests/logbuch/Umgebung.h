// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A meter on files in a temporary directory, with a clock the test sets, for the logbook
// windows' tests.
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "tests/hilfen/AnsichtZustand.h"
#include "core/DatumZeit.h"
#include "core/Logbuchzeilen.h"
#include "core/Messwerk.h"
#include "core/Messzustand.h"
#include "core/Schnittstellen.h"
#include "core/Speicher.h"

struct TestUhr : Uhr {
    Zeitpunkt jetzt{KodiereDatumZeit({1996, 3, 3}, {20, 0, 0}), 1'000'000};
    Zeitpunkt Jetzt() override { return jetzt; }
    void Vor(int sekunden) {
        jetzt.lokal += sekunden / 86400.0;
        jetzt.monotonMs += sekunden * 1000LL;
    }
};
struct KeinTraeger : Traegersonde {
    uint8_t ModemStatusLesen() override { return 0; }
};
struct NieFrei : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
};
struct Stumm : Signalgeber {
    void Piep() override {}
};

struct Umgebung {
    QTemporaryDir ordner;
    Messzustand z;
    TestUhr uhr;
    AnsichtZustand ansicht;
    KeinTraeger traeger;
    NieFrei frei;
    Stumm signal;
    std::unique_ptr<Dateispeicher> speicher;
    std::unique_ptr<Messwerk> messwerk;

    Umgebung() {
        z.IniPfad = ordner.filePath("TARIMET.INI").toStdString();
        z.LogPfad = ordner.filePath("TARIMET.LOG").toStdString();
        z.trenner = Trenner{".", ":"};
        speicher = std::make_unique<Dateispeicher>(z, uhr);
        messwerk = std::make_unique<Messwerk>(z, uhr, ansicht, traeger, frei, signal, *speicher);
    }

    // A finished connection as the engine records it: the next entry of the general logbook.
    void Verbindung(int dauer, const TZaehler& zaehler, bool beendet = true) {
        ++z.LogbuchIndex;
        z.Startzeit = uhr.jetzt.lokal;
        uhr.Vor(dauer);
        z.Endzeit = beendet ? uhr.jetzt.lokal : 0;
        z.Aktuell = zaehler;
        speicher->ZaehlerSpeichern();
        uhr.Vor(60);
    }

    // An entry of private logbook `platz` as the engine appends it.
    void PrivatEintrag(int platz, const TZaehler& zaehler, int dauer = 100) {
        const int16_t vorher = z.PrivatIndex;
        z.PrivatIndex = static_cast<int16_t>(platz);
        z.PrivatEintrag.Neu = true;
        z.PrivatEintrag.Startzeit = uhr.jetzt.lokal;
        uhr.Vor(dauer);
        z.PrivatEintrag.Endzeit = uhr.jetzt.lokal;
        z.PrivatEintrag.Zaehler = zaehler;
        speicher->PrivatEintragSchreiben();
        z.PrivatIndex = vorher;
    }

    // The catalogue with the given names at places 1..5 ("" = free), the given one active.
    void Katalog(const std::array<const char*, 5>& namen, int aktiv) {
        z.PrivatAnzahl = 0;
        for (size_t n = 1; n <= 5; ++n) {
            const std::string name = namen[n - 1];
            z.PrivatBeschreibung[n] = name.empty() ? kFreierPlatz : name;
            z.PrivatEintraege[n] = 0;
            if (!name.empty()) ++z.PrivatAnzahl;
        }
        z.PrivatIndex = static_cast<int16_t>(aktiv);
        speicher->PrivatKatalogSpeichern();
    }
};

inline TZaehler Zaehler(int32_t zeit, int32_t einheiten, int32_t telefon, int32_t online, int32_t onlinekosten) {
    TZaehler t;
    t.Zeit = zeit;
    t.Einheiten = einheiten;
    t.Telefonkosten = telefon;
    t.Onlinezeit = online;
    t.Onlinekosten = onlinekosten;
    t.Gesamtkosten = telefon + onlinekosten;
    return t;
}

// Unless another platform is chosen, the offscreen platform with one screen of the given size,
// described in a file in `ordner`, which must outlast the application.
inline void OffscreenBildschirm(const QTemporaryDir& ordner, int breite, int hoehe) {
    const QString name = ordner.filePath("bildschirm.json");
    QFile datei(name);
    if (datei.open(QIODevice::WriteOnly))
        datei.write(QString(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                        .arg(breite)
                        .arg(hoehe)
                        .toUtf8());
    datei.close();
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.isEmpty() || plattform == "offscreen")
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + name).toLocal8Bit());
}
