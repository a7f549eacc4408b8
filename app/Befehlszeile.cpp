// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Befehlszeile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <filesystem>
#include <optional>
#include <string_view>

#include "Version.h"
#include "core/Dateiort.h"

namespace {

// Turns the argument list into an Aufruf that tells main whether to print and end, to export or to
// start the meter. Both BefehlszeileLesen overloads build two lists of equal order, the decoded
// arguments and their bytes, and hand them to Lesen. QCommandLineParser judges the decoded list;
// once it accepts, the two paths are taken from the bytes by a second scan that has to follow the
// parser's rules. The first fault ends the reading with an Aufruf from Fehler, and only a reading
// without fault, help or version sets `starten`.
constexpr const char* kAufruf =
    "Aufruf: aol-kostrix [--verzeichnis VERZEICHNIS]\n"
    "        aol-kostrix [--verzeichnis VERZEICHNIS] --csv DATEI [--privat N]\n";

// Printed as it stands. The range 1 to 5 is text only here; ExportNehmen enforces it, so the two
// change together.
constexpr const char* kHilfe =
    "Aufruf: aol-kostrix [--verzeichnis VERZEICHNIS]\n"
    "        aol-kostrix [--verzeichnis VERZEICHNIS] --csv DATEI [--privat N]\n"
    "\n"
    "AOL-Kostrix zählt mit, was eine Wählverbindung über das Modem kostet: Dauer,\n"
    "Telefoneinheiten, Onlinezeit und Kosten, in einem kleinen Fenster über allen anderen.\n"
    "\n"
    "Optionen:\n"
    "  --verzeichnis VERZEICHNIS  nimmt TARIMET.INI und TARIMET.LOG aus dem VERZEICHNIS;\n"
    "                             es muss bestehen.\n"
    "  --csv DATEI                schreibt das allgemeine Logbuch als CSV-Datei (UTF-8, \";\"\n"
    "                             als Trenner) und endet, ohne Fenster; das geht auch, während\n"
    "                             der Zähler läuft.\n"
    "  --privat N                 mit --csv: das private Logbuch N (1 bis 5) statt des\n"
    "                             allgemeinen.\n"
    "  -h, --help                 zeigt diese Hilfe.\n"
    "  -v, --version              zeigt die Version.\n"
    "\n"
    "Ohne --verzeichnis liegen die Dateien im Verzeichnis des Programms, wenn dort schon\n"
    "TARIMET.INI liegt, sonst in $XDG_DATA_HOME/aol-kostrix (meist ~/.local/share/aol-kostrix);\n"
    "das Verzeichnis wird beim ersten Start angelegt.\n"
    "Die üblichen Optionen von Qt (etwa -platform oder -style) werden an Qt weitergereicht.\n";

// QApplication's own options, which it takes out of the arguments itself.
constexpr const char* kQtMitWert[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry", "qwindowicon", "qwindowtitle", "display",
                                      "geometry", "style", "stylesheet", "session", "name", "title",
                                      "visual", "qmljsdebugger"};
// These take no value. NimmtWert leaves them out, so the argument after one of them is read on its
// own.
constexpr const char* kQtSchalter[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// `starten` keeps its default false, so main prints the text to standard error and ends with 2.
Aufruf Fehler(const QString& text) {
    Aufruf a;
    a.rueckgabe = 2;
    a.fehler = QStringLiteral("aol-kostrix: ") + text + QLatin1Char('\n') + QString::fromUtf8(kAufruf) +
               QStringLiteral("Mehr mit: aol-kostrix --help\n");
    return a;
}

// The program's own options.
struct Optionen {
    // The descriptions stay empty because --help prints kHilfe, not a text built by the parser.
    QCommandLineOption hilfe{{QStringLiteral("h"), QStringLiteral("help")}, QString()};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QString()};
    // The value name is what makes the parser expect a value; without one the option would be a
    // mere switch.
    QCommandLineOption verzeichnis{QStringLiteral("verzeichnis"), QString(), QStringLiteral("VERZEICHNIS")};
    QCommandLineOption csv{QStringLiteral("csv"), QString(), QStringLiteral("DATEI")};
    QCommandLineOption privat{QStringLiteral("privat"), QString(), QStringLiteral("N")};
};

void OptionenAnmelden(QCommandLineParser& parser, const Optionen& o) {
    // "-platform xcb" as Qt writes its options; "-h" and "-v" still work as short forms.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(o.csv);
    parser.addOption(o.privat);
    parser.addOption(o.hilfe);
    parser.addOption(o.version);
    parser.addOption(o.verzeichnis);
    // Qt's names are registered although their values are not used here. Otherwise the parser
    // would refuse "-platform" as unknown, or leave the "xcb" after it as a positional argument,
    // which Lesen refuses.
    for (const char* name : kQtMitWert)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("WERT")));
    for (const char* name : kQtSchalter) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
}

// What the parser refused: an unknown option, or an option without its value.
Aufruf Lesefehler(const QCommandLineParser& parser, const QStringList& argumente) {
    // Unknown names come first: with one present, the last argument says nothing about the fault.
    const QStringList unbekannt = parser.unknownOptionNames();
    if (!unbekannt.isEmpty()) {
        const QString& name = unbekannt.first();
        return Fehler(QStringLiteral("unbekannte Option %1%2").arg(name.size() == 1 ? "-" : "--", name));
    }
    // The only other fault QCommandLineParser knows: an option without its value.
    // Only the last argument can lack its value.
    const QString letztes = argumente.size() > 1 ? argumente.last() : QString();
    if (letztes == QLatin1String("--verzeichnis") || letztes == QLatin1String("-verzeichnis"))
        return Fehler(QStringLiteral("nach --verzeichnis fehlt das Verzeichnis"));
    if (letztes == QLatin1String("--csv") || letztes == QLatin1String("-csv"))
        return Fehler(QStringLiteral("nach --csv fehlt die Datei"));
    if (letztes == QLatin1String("--privat") || letztes == QLatin1String("-privat"))
        return Fehler(QStringLiteral("nach --privat fehlt die Nummer des Logbuchs"));
    // Reached when a Qt option stands last without its value, as in "aol-kostrix -platform".
    return Fehler(QStringLiteral("einer Option fehlt ihr Wert"));
}

// Has to name the same options that OptionenAnmelden registers with a value. Were "title" absent,
// "-title --csv --csv a.csv" would give the scan "--csv" as the file, while the parser reads
// "a.csv".
bool NimmtWert(std::string_view name) {
    if (name == "verzeichnis" || name == "csv" || name == "privat") return true;
    for (const char* qt : kQtMitWert)
        if (name == qt) return true;
    return false;
}

// The value of the option `gesucht` in the command line's own bytes, found by the parser's rules
// ("--name WERT", "--name=WERT", one dash as well; an option's value is never an option; "--"
// ends the options). The decoded arguments cannot give it back: a byte that is no UTF-8 is lost
// in them.
std::string RoherWert(const std::vector<std::string>& roh, std::string_view gesucht) {
    // Index 0 is the program's name.
    for (size_t i = 1; i < roh.size(); ++i) {
        const std::string& arg = roh[i];
        if (arg == "--") break;
        if (arg.size() < 2 || arg[0] != '-') continue;
        std::string_view name(arg);
        // `name` is a view into roh[i], which stays unchanged during the scan.
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const size_t gleich = name.find('=');
        const bool mitGleich = gleich != std::string_view::npos;
        if (mitGleich) name = name.substr(0, gleich);
        if (!NimmtWert(name)) continue;
        std::string wert;
        if (mitGleich)
            wert = arg.substr(arg.find('=') + 1);
        else if (i + 1 < roh.size())
            wert = roh[++i];
        // The first hit is enough, as the callers refuse a doubled option before they ask.
        if (name == gesucht) return wert;
    }
    return {};
}

// An absolute path of `v`, byte for byte, without "." and ".." steps and a trailing "/".
std::string AbsoluterPfad(const std::string& v) {
    std::filesystem::path p(v);
    std::error_code fehler;
    // If the current folder cannot be read, current_path gives an empty path and `p` stays
    // relative.
    if (p.is_relative()) p = std::filesystem::current_path(fehler) / p;
    // Works on the text alone, without resolving links. In /home/a, "../b/./" becomes
    // "/home/a/../b/./", then "/home/b/", and the loop leaves "/home/b". The size test keeps the
    // root "/" whole.
    std::string sauber = p.lexically_normal().string();
    while (sauber.size() > 1 && sauber.back() == '/') sauber.pop_back();
    return sauber;
}

// --verzeichnis into `a`; a fault of it as the answer.
std::optional<Aufruf> VerzeichnisNehmen(const QStringList& verzeichnisse, const std::vector<std::string>& roh,
                                        Aufruf& a) {
    if (verzeichnisse.size() > 1) return Fehler(QStringLiteral("--verzeichnis ist doppelt angegeben"));
    if (verzeichnisse.isEmpty()) return std::nullopt;
    const std::string v = RoherWert(roh, "verzeichnis");
    // "--verzeichnis=" passes the parser with an empty value and is caught here.
    if (v.empty()) return Fehler(QStringLiteral("das Verzeichnis nach --verzeichnis ist leer"));
    if (const auto grund = KeinVerzeichnis(v)) return Fehler(QString::fromStdString(*grund));
    a.verzeichnis = AbsoluterPfad(v);
    return std::nullopt;
}

// --csv and --privat into `a`; a fault of them as the answer.
std::optional<Aufruf> ExportNehmen(const QStringList& csvDateien, const QStringList& privatNummern,
                                   const std::vector<std::string>& roh, Aufruf& a) {
    if (csvDateien.size() > 1) return Fehler(QStringLiteral("--csv ist doppelt angegeben"));
    if (privatNummern.size() > 1) return Fehler(QStringLiteral("--privat ist doppelt angegeben"));
    // Has to come before the return for a missing --csv, or a lone --privat would be ignored and
    // the meter started.
    if (!privatNummern.isEmpty() && csvDateien.isEmpty())
        return Fehler(QStringLiteral("--privat gilt nur zusammen mit --csv"));
    if (csvDateien.isEmpty()) return std::nullopt;
    const std::string datei = RoherWert(roh, "csv");
    if (datei.empty()) return Fehler(QStringLiteral("die Datei nach --csv ist leer"));
    a.csvDatei = AbsoluterPfad(datei);
    if (!privatNummern.isEmpty()) {
        bool zahl = false;
        // toInt gives 0 for text that is no number, and 0 in `privat` means the general logbook,
        // hence both tests: "3" passes, "0", "6" and "x" are refused. The value already stored
        // does no harm, since the caller then returns the fault and drops `a`.
        a.privat = privatNummern.first().toInt(&zahl);
        if (!zahl || a.privat < 1 || a.privat > 5)
            return Fehler(QStringLiteral("--privat braucht die Nummer eines privaten Logbuchs, 1 bis 5"));
    }
    return std::nullopt;
}

Aufruf Lesen(const QStringList& argumente, const std::vector<std::string>& roh) {
    QCommandLineParser parser;
    const Optionen o;
    OptionenAnmelden(parser, o);
    // parse only reports a fault, where process would print its own text and end the program.
    if (!parser.parse(argumente)) return Lesefehler(parser, argumente);
    if (!parser.positionalArguments().isEmpty())
        return Fehler(QStringLiteral("unerwartetes Argument %1").arg(parser.positionalArguments().first()));

    Aufruf a;
    // Help wins over version, and both win over a bad folder or number, but not over an unknown
    // option or a stray argument.
    if (parser.isSet(o.hilfe)) {
        a.ausgabe = QString::fromUtf8(kHilfe);
        return a;
    }
    if (parser.isSet(o.version)) {
        a.ausgabe = QStringLiteral("aol-kostrix " KOSTRIX_VERSION "\n");
        return a;
    }
    if (auto fehler = VerzeichnisNehmen(parser.values(o.verzeichnis), roh, a)) return *fehler;
    if (auto fehler = ExportNehmen(parser.values(o.csv), parser.values(o.privat), roh, a)) return *fehler;
    // Set for the export as well; main tells the two apart by `csvDatei`.
    a.starten = true;
    return a;
}

}  // namespace

Aufruf BefehlszeileLesen(int argc, char* argv[]) {
    QStringList argumente;
    std::vector<std::string> roh;
    for (int i = 0; i < argc; ++i) {
        // Decoding may lose bytes, so each argument is also kept unchanged at the same index in
        // `roh`.
        argumente << QString::fromLocal8Bit(argv[i]);
        roh.emplace_back(argv[i]);
    }
    return Lesen(argumente, roh);
}

Aufruf BefehlszeileLesen(const QStringList& argumente) {
    std::vector<std::string> roh;
    for (const QString& a : argumente) roh.push_back(a.toStdString());
    return Lesen(argumente, roh);
}
