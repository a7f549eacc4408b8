// SPDX-License-Identifier: GPL-3.0-or-later
// kostrix-sim: runs a scenario of line events through the real metering engine and the real
// storage, headless, on the files TARIMET.INI and TARIMET.LOG of a directory.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dateiort.h"
#include "core/Einzelinstanz.h"
#include "tools/kostrix-sim/Simulation.h"
#include "tools/kostrix-sim/Szenario.h"
#include "Version.h"
#include "core/Zeichensatz.h"

namespace {

// Exit status when a meter or another simulation counts with the files of the directory.
constexpr int kBelegt = 3;

// Printed after each message of Aufruffehler. The help text opens with the same line, so the two
// must change together.
constexpr const char* kAufruf = "Aufruf: kostrix-sim --dir VERZEICHNIS [--trenner DT] SZENARIO\n";

// Restates rules that are kept elsewhere: the tick length (kTaktMs), the event names
// (kEreignisse), the names and order of the closing values (Schlusswerte) and the exit codes. A
// change to one of them needs a change here.
constexpr const char* kHilfe =
    "Aufruf: kostrix-sim --dir VERZEICHNIS [--trenner DT] SZENARIO\n"
    "\n"
    "Spielt ein Szenario mit dem Messwerk und der Dateiablage von AOL-Kostrix durch, ohne\n"
    "Fenster, auf den Dateien TARIMET.INI und TARIMET.LOG im VERZEICHNIS. Fehlen sie, gelten\n"
    "die Voreinstellungen, und das erste Speichern legt sie an.\n"
    "\n"
    "  --dir VERZEICHNIS  Verzeichnis der Dateien; es muss bestehen.\n"
    "  --trenner DT       zwei Zeichen: der Datumstrenner, dann der Zeittrenner, z. B. \".:\".\n"
    "                     Ohne die Angabe gelten die Ländereinstellungen des Systems.\n"
    "  --help             zeigt diese Hilfe.\n"
    "  --version          zeigt die Version.\n"
    "\n"
    "Das SZENARIO ist eine Textdatei mit Zeilen der Form\n"
    "\n"
    "  JJJJ-MM-TT hh:mm:ss[.fff] EREIGNIS\n"
    "  JJJJ-MM-TT hh:mm:ss[.fff]+hh:mm EREIGNIS   (oder -hh:mm)\n"
    "\n"
    "in aufsteigender Ortszeit; die Zeitzone ist die des Prozesses (Umgebungsvariable TZ).\n"
    "Eine Uhrzeit, die die Zeitumstellung im Frühjahr überspringt, ist ein Fehler; in der\n"
    "doppelten Stunde im Herbst gilt die frühere, außer die Zeile nennt ihren Versatz zu UTC\n"
    "(in Deutschland +02:00 für die Sommerzeit, +01:00 für die Winterzeit): so ist auch die\n"
    "zweite Stunde erreichbar, z. B. \"2026-10-25 02:00:40+01:00\". Der Versatz muss der sein,\n"
    "den die Zeitzone zu dieser Ortszeit hat.\n"
    "Leere Zeilen und Zeilen, die mit \"#\" beginnen, werden übergangen. Das erste Ereignis\n"
    "ist \"start\": dort startet das Programm wie beim Öffnen des Hauptfensters (Gesamtzähler,\n"
    "Einstellungen und Katalog der privaten Logbücher laden, den Tag einstufen). Von da an\n"
    "läuft das Messwerk alle 195 ms simulierter Zeit (start, start + 195 ms, ...) bis zum\n"
    "ersten Takt zur Zeit der letzten Zeile oder danach. Ein Ereignis wirkt vor dem ersten\n"
    "Takt zu seiner Zeit oder danach.\n"
    "\n"
    "Ereignisse:\n"
    "  start              Programmstart (nur als erstes Ereignis)\n"
    "  online, offline    das Trägersignal der Leitung ist von da an da bzw. weg; mit\n"
    "                     \"ManuellOnline\" in den Einstellungen wie der Schalter \"Online\"\n"
    "  frei, nichtfrei    die Abfrage des freien Bereichs antwortet von da an \"im freien\n"
    "                     Bereich\" bzw. \"außerhalb\"; mit \"ManuellFrei\" wie der Schalter\n"
    "                     \"Frei\", der nur während einer Verbindung wirkt\n"
    "  sondertarif        schaltet \"heute Sondertarif nutzen\" um\n"
    "  signal             schaltet \"Signal 20 sek. vor Einheitenende\" um\n"
    "  logbuch            Klick auf \"Logbuch:\": das nächste private Logbuch wird aktiv\n"
    "  logbuch-loeschen   das allgemeine Logbuch wird gelöscht (bestätigt)\n"
    "  ende               das Hauptfenster wird geschlossen: Programmoptionen und Katalog\n"
    "                     werden gespeichert, dann endet die Simulation\n"
    "  absturz            das Programm stirbt: nichts wird mehr gespeichert, die Simulation\n"
    "                     endet sofort\n"
    "\n"
    "Endet das Szenario ohne \"ende\" oder \"absturz\", wird nach der letzten Zeile ebenfalls\n"
    "nichts mehr gespeichert. Das Begleitprogramm (Startdatei) wird nicht gestartet, die\n"
    "Erinnerung an die Abrechnung nicht gezeigt.\n"
    "\n"
    "Ausgabe: für jeden Warnton eine Zeile \"piep JJJJ-MM-TT hh:mm:ss\" mit der Ortszeit des\n"
    "Takts, am Ende je eine Zeile Name=Wert für Aktuell.Zeit, Aktuell.Einheiten,\n"
    "Aktuell.Telefonkosten, Aktuell.Onlinezeit, Aktuell.Onlinekosten, Aktuell.Gesamtkosten,\n"
    "dieselben sechs für Gesamt, dann ZusatzFreidauer, LogbuchIndex und PrivatIndex\n"
    "(Zeiten in Sekunden, Beträge in Pfennig). Verweigerte Schreibzugriffe (mit dem Grund in\n"
    "einer zweiten Zeile), Dateien, die keine gewöhnlichen Dateien sind, und volle Logbücher\n"
    "werden auf der Fehlerausgabe gemeldet, je Text einmal; die Simulation läuft weiter.\n"
    "\n"
    "Rückgabewert: 0 gelaufen; 1 mindestens ein Schreibzugriff wurde verweigert, ein Logbuch\n"
    "war voll oder ein anderer Fehler trat auf; 2 falscher Aufruf oder fehlerhaftes Szenario\n"
    "(dann wird nichts geschrieben, die Meldung nennt die Zeile); 3 mit den Dateien im\n"
    "VERZEICHNIS zählt gerade AOL-Kostrix oder eine andere Simulation (dann wird nichts\n"
    "geschrieben).\n";

// Returns the exit status, so that main can report and leave in one statement. The text goes to
// the error stream, which keeps standard output for results.
int Aufruffehler(const std::string& text) {
    std::cerr << "kostrix-sim: " << text << '\n' << kAufruf << "Mehr mit: kostrix-sim --help\n";
    return 2;
}

}  // namespace

// Works in stages, each of which can end the program: read the arguments, check the directory,
// parse the whole scenario, take the lock, run. The order matters, because a wrong call or a
// malformed scenario must end before the engine is started.
int main(int argc, char** argv) {
    SimOptionen optionen;
    std::string szenarioDatei;
    bool verzeichnisDa = false;
    // Leaves out the program name. The views point into argv, which stays valid for the whole of
    // main.
    std::vector<std::string_view> argumente(argv + 1, argv + argc);
    for (size_t i = 0; i < argumente.size(); ++i) {
        const std::string_view a = argumente[i];
        // Fetches the value of the current option in either spelling. "--dir X" takes the next
        // argument and moves i past it, so the loop does not meet X again; "--dir=X" takes the
        // text from position 5 + 1 = 6. The result is false only when the separate value is
        // missing. Callers must first have matched the argument against the name, or the position
        // could lie beyond its end.
        auto wert = [&](std::string_view name, std::string& ziel) -> bool {
            if (a == name) {
                if (i + 1 >= argumente.size()) return false;
                ziel = argumente[++i];
                return true;
            }
            ziel = a.substr(name.size() + 1);  // --name=value
            return true;
        };
        // Help and version act as soon as they are met: later arguments are not looked at, but an
        // error in an earlier one comes first.
        if (a == "--help" || a == "-h") {
            std::cout << kHilfe;
            return 0;
        } else if (a == "--version") {
            // KOSTRIX_VERSION has to be a string literal, because it is joined to its neighbours
            // at compile time.
            std::cout << "kostrix-sim " KOSTRIX_VERSION "\n";
            return 0;
        } else if (a == "--dir" || a.starts_with("--dir=")) {
            if (verzeichnisDa) return Aufruffehler("--dir ist doppelt angegeben");
            if (!wert("--dir", optionen.verzeichnis)) return Aufruffehler("nach --dir fehlt das Verzeichnis");
            // Reached by "--dir=" as well as by an empty argument after "--dir".
            if (optionen.verzeichnis.empty()) return Aufruffehler("das Verzeichnis nach --dir ist leer");
            verzeichnisDa = true;
        } else if (a == "--trenner" || a.starts_with("--trenner=")) {
            // The optional itself shows whether the option was given, so no separate flag is
            // needed as for the directory.
            if (optionen.trenner) return Aufruffehler("--trenner ist doppelt angegeben");
            std::string dt;
            if (!wert("--trenner", dt)) return Aufruffehler("nach --trenner fehlen die zwei Trennzeichen");
            std::vector<std::string> zeichen;
            if (!Utf8Zeichen(dt, zeichen) || zeichen.size() != 2)
                return Aufruffehler("--trenner braucht genau zwei Zeichen: Datumstrenner und Zeittrenner, z. B. \".:\"");
            // The order counts: ".:" gives "." for dates and ":" for times.
            optionen.trenner = Trenner{zeichen[0], zeichen[1]};
        } else if (a.size() > 1 && a[0] == '-') {
            // The test asks for more than the dash, so a lone "-" is taken as a file name below
            // and not as standard input. A scenario file whose name begins with a dash can be
            // given as "./-name".
            return Aufruffehler("unbekannte Option " + std::string(a));
        } else {
            if (!szenarioDatei.empty()) return Aufruffehler("nur eine Szenariodatei ist möglich");
            szenarioDatei = a;
        }
    }
    // Tested after the loop, so the options may stand before or after the scenario file.
    if (!verzeichnisDa) return Aufruffehler("--dir fehlt");
    if (szenarioDatei.empty()) return Aufruffehler("die Szenariodatei fehlt");

    // A result means that the directory cannot be used, and holds the text of the message.
    if (const auto grund = KeinVerzeichnis(optionen.verzeichnis)) return Aufruffehler(*grund);

    // Binary mode passes line ends on unchanged; SzenarioLesen removes a carriage return itself.
    std::ifstream datei(szenarioDatei, std::ios::binary);
    if (!datei) return Aufruffehler("die Szenariodatei " + szenarioDatei + " lässt sich nicht öffnen");
    Szenario szenario;
    try {
        // Reads the scenario to its end before the lock and the run, so an error in the last line
        // still keeps the run from starting.
        szenario = SzenarioLesen(datei);
    } catch (const SzenarioFehler& e) {
        std::cerr << "kostrix-sim: " << szenarioDatei;
        // The line is 0 for errors that concern the scenario as a whole; the message then names
        // just the file.
        if (e.Zeile() > 0) std::cerr << ", Zeile " << e.Zeile();
        std::cerr << ": " << e.what() << '\n';
        // The same status as for a wrong call, but without the usage lines, since the call itself
        // was in order.
        return 2;
    }

    // The same lock as the meter's: two meters counting into the same files would overwrite
    // each other's entries.
    Einzelinstanz sperre;
    // sperre belongs to main's own scope and so outlives the run below. In a narrower block it
    // would be destroyed before Simulieren starts to count.
    if (!sperre.Sperren(optionen.verzeichnis)) {
        std::cerr << "kostrix-sim: Mit den Dateien in " << DateinamenIn(optionen.verzeichnis).verzeichnis
                  << " zählt bereits ein Gebührenzähler (AOL-Kostrix oder eine andere Simulation).\n"
                     "Es kann immer nur einer zur gleichen Zeit mit ihnen zählen; die Simulation schreibt nichts.\n";
        return kBelegt;
    }

    try {
        // Write errors that the run has caught and reported arrive here as the return value 1, not
        // as exceptions.
        return Simulieren(szenario, optionen, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Beeps printed so far are pushed out ahead of the error text. The closing values are
        // usually missing then, because Simulieren prints them at its very end.
        std::cout.flush();
        std::cerr << "kostrix-sim: " << e.what() << '\n';
        return 1;
    }
}
