// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/kostrix-sim/Szenario.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <tuple>

#include "core/DatumZeit.h"

namespace {

// Parses scenario text into a list of events whose UTC instants never run backwards. SzenarioLesen
// takes one line at a time, moves a position through it with small scanning helpers, and throws at
// the first error, so the caller gets the complete list or none. A local time becomes an instant
// in one of two ways: Zeitpunkte collects the readings the time zone allows, while
// ZeitpunktMitVersatz checks the single one that an offset names. Both convert the result back and
// compare, because the C library adjusts impossible times instead of refusing them.
struct EreignisName {
    Ereignis ereignis;
    std::string_view text;
};

// Serves both lookups, from text to event and back. The count is written out: a new Ereignis needs
// a row and a higher number. A number raised without a row would leave an entry with Start and an
// empty text.
constexpr std::array<EreignisName, 11> kEreignisse{{
    {Ereignis::Start, "start"},
    {Ereignis::Online, "online"},
    {Ereignis::Offline, "offline"},
    {Ereignis::Frei, "frei"},
    {Ereignis::NichtFrei, "nichtfrei"},
    {Ereignis::Sondertarif, "sondertarif"},
    {Ereignis::Signal, "signal"},
    {Ereignis::Logbuch, "logbuch"},
    {Ereignis::LogbuchLoeschen, "logbuch-loeschen"},
    {Ereignis::Ende, "ende"},
    {Ereignis::Absturz, "absturz"},
}};

// Plain comparisons also work for bytes above 127, which are negative where char is signed;
// isspace and isdigit do not allow such values.
bool IstLeer(char c) { return c == ' ' || c == '\t'; }
bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Reads exactly n digits at pos; false when any of them is missing.
bool Ziffern(std::string_view s, size_t& pos, size_t n, int& wert) {
    if (pos + n > s.size()) return false;
    wert = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[pos + i];
        if (!IstZiffer(c)) return false;
        wert = wert * 10 + (c - '0');
    }
    // pos moves only after all n digits were read. On failure it stays where it was, but wert may
    // already hold part of the number.
    pos += n;
    return true;
}

// Steps over c if it stands at pos and otherwise leaves pos alone, so it suits required characters
// as well as optional ones such as the dot before the milliseconds.
bool Zeichen(std::string_view s, size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// One or more blanks or tabs.
bool Zwischenraum(std::string_view s, size_t& pos) {
    const size_t anfang = pos;
    while (pos < s.size() && IstLeer(s[pos])) ++pos;
    return pos > anfang;
}

// A clock reading as written, without a zone. Tupel lists the fields from year down to
// millisecond, so comparing two tuples with < compares the readings in time. It holds references
// and must not outlive the object.
struct Lokalzeit {
    int jahr, monat, tag, stunde, minute, sekunde, ms;
    auto Tupel() const { return std::tie(jahr, monat, tag, stunde, minute, sekunde, ms); }
};

// Every instant whose local time in the process's time zone reads exactly as given: none in the
// gap of a spring-forward night, two in the repeated hour of the autumn night, else one.
std::vector<int64_t> Zeitpunkte(const Lokalzeit& l) {
    std::vector<int64_t> ergebnis;
    // mktime is asked with daylight saving unknown, off and on. In the repeated hour the last two
    // differ: in Germany 2026-10-25 02:30 gives 01:30 UTC with 0 and 00:30 UTC with 1.
    for (int sommerzeit : {-1, 0, 1}) {
        std::tm t{};
        t.tm_year = l.jahr - 1900;
        t.tm_mon = l.monat - 1;
        t.tm_mday = l.tag;
        t.tm_hour = l.stunde;
        t.tm_min = l.minute;
        t.tm_sec = l.sekunde;
        t.tm_isdst = sommerzeit;
        const std::time_t r = std::mktime(&t);
        std::tm zurueck{};
        if (!localtime_r(&r, &zurueck)) continue;
        // mktime shifts a time it cannot represent, so 02:30 in a spring gap comes back as another
        // hour and is dropped here. The same test drops results moved by a wrong daylight-saving
        // hint.
        if (zurueck.tm_year != l.jahr - 1900 || zurueck.tm_mon != l.monat - 1 || zurueck.tm_mday != l.tag ||
            zurueck.tm_hour != l.stunde || zurueck.tm_min != l.minute || zurueck.tm_sec != l.sekunde)
            continue;
        const int64_t ms = static_cast<int64_t>(r) * 1000 + l.ms;
        // Outside the repeated hour the hints that pass agree on one instant, which must be listed
        // once.
        if (std::find(ergebnis.begin(), ergebnis.end(), ms) == ergebnis.end()) ergebnis.push_back(ms);
    }
    // The caller takes the first instant that fits and relies on this order to get the earliest.
    std::sort(ergebnis.begin(), ergebnis.end());
    return ergebnis;
}

// The instant whose local time reads as given at the UTC offset `versatzMin`, when the process's
// time zone shows that local time then; nullopt when the zone has another offset at that moment.
std::optional<int64_t> ZeitpunktMitVersatz(const Lokalzeit& l, int versatzMin) {
    std::tm t{};
    t.tm_year = l.jahr - 1900;
    t.tm_mon = l.monat - 1;
    t.tm_mday = l.tag;
    t.tm_hour = l.stunde;
    t.tm_min = l.minute;
    t.tm_sec = l.sekunde;
    // timegm reads the fields as UTC, and taking off the offset gives the instant: 02:00:40 at
    // +01:00 is 01:00:40 UTC.
    const std::time_t r = ::timegm(&t) - static_cast<std::time_t>(versatzMin) * 60;
    std::tm zurueck{};
    // The zone must really have this offset at that instant. In Germany +02:00 on a January day
    // meets a tm_gmtoff of 3600 instead of 7200 and yields nullopt.
    if (!localtime_r(&r, &zurueck) || zurueck.tm_gmtoff != static_cast<long>(versatzMin) * 60 ||
        zurueck.tm_hour != l.stunde || zurueck.tm_min != l.minute || zurueck.tm_mday != l.tag)
        return std::nullopt;
    return static_cast<int64_t>(r) * 1000 + l.ms;
}

std::string Zitiert(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// The match is exact, so "Online" with a capital letter is unknown.
std::optional<Ereignis> EreignisAusText(std::string_view text) {
    for (const auto& e : kEreignisse)
        if (e.text == text) return e.ereignis;
    return std::nullopt;
}

std::string_view EreignisText(Ereignis e) {
    for (const auto& n : kEreignisse)
        if (n.ereignis == e) return n.text;
    return "?";
}

Szenario SzenarioLesen(std::istream& ein) {
    Szenario szenario;
    std::optional<Lokalzeit> vorige;
    int vorigeZeile = 0;
    bool versatzVorige = false;  // the previous line named its offset from UTC
    std::string roh;
    int nummer = 0;
    // localtime_r, unlike localtime, is not bound to read TZ itself, so the zone is set up before
    // the first conversion.
    tzset();
    while (std::getline(ein, roh)) {
        ++nummer;
        // A view into roh, valid only until the next getline. The cut below also removes the
        // carriage return of CRLF line ends.
        std::string_view zeile = roh;
        while (!zeile.empty() && (zeile.back() == '\r' || IstLeer(zeile.back()))) zeile.remove_suffix(1);
        size_t pos = 0;
        while (pos < zeile.size() && IstLeer(zeile[pos])) ++pos;
        // Skipped lines have already been counted, so error messages name the true line of the
        // file.
        if (pos == zeile.size() || zeile[pos] == '#') continue;

        auto fehler = [nummer](const std::string& grund) { return SzenarioFehler(nummer, grund); };

        Lokalzeit l{};
        if (!Ziffern(zeile, pos, 4, l.jahr) || !Zeichen(zeile, pos, '-') || !Ziffern(zeile, pos, 2, l.monat) ||
            !Zeichen(zeile, pos, '-') || !Ziffern(zeile, pos, 2, l.tag))
            throw fehler("Datum fehlt oder hat nicht die Form JJJJ-MM-TT");
        // The month is tested before TageImMonat is asked about it. Ten characters of date have
        // been read by now, so pos - 10 is its beginning even after leading blanks.
        if (l.jahr < 1970 || l.monat < 1 || l.monat > 12 || l.tag < 1 || l.tag > TageImMonat(l.jahr, l.monat))
            throw fehler("ungültiges Datum " + Zitiert(zeile.substr(pos - 10, 10)) +
                         " (Jahr 1970 bis 9999, Monat 01 bis 12, Tag im Monat)");
        if (!Zwischenraum(zeile, pos)) throw fehler("nach dem Datum muss ein Leerzeichen und die Uhrzeit folgen");
        const size_t zeitAnfang = pos;
        if (!Ziffern(zeile, pos, 2, l.stunde) || !Zeichen(zeile, pos, ':') || !Ziffern(zeile, pos, 2, l.minute) ||
            !Zeichen(zeile, pos, ':') || !Ziffern(zeile, pos, 2, l.sekunde))
            throw fehler("Uhrzeit fehlt oder hat nicht die Form hh:mm:ss oder hh:mm:ss.fff");
        // Without a dot the milliseconds stay 0 from the initialisation; ".5" is refused, not read
        // as 500.
        if (Zeichen(zeile, pos, '.') && !Ziffern(zeile, pos, 3, l.ms))
            throw fehler("Millisekunden nach dem Punkt müssen genau drei Ziffern sein (hh:mm:ss.fff)");
        // An optional offset from UTC names one of the two readings of the repeated autumn hour.
        std::optional<int> versatzMin;
        const size_t versatzAnfang = pos;
        if (pos < zeile.size() && (zeile[pos] == '+' || zeile[pos] == '-')) {
            const int vorzeichen = zeile[pos++] == '-' ? -1 : 1;
            int h = 0, m = 0;
            if (!Ziffern(zeile, pos, 2, h) || !Zeichen(zeile, pos, ':') || !Ziffern(zeile, pos, 2, m) || h > 23 || m > 59)
                throw fehler("der Versatz zu UTC nach der Uhrzeit hat nicht die Form +hh:mm oder -hh:mm");
            // The sign covers hours and minutes together: -03:30 becomes -(3 * 60 + 30) = -210.
            versatzMin = vorzeichen * (h * 60 + m);
        }
        const size_t zeitEnde = pos;
        if (pos < zeile.size() && !IstLeer(zeile[pos]))
            throw fehler("Uhrzeit hat nicht die Form hh:mm:ss, hh:mm:ss.fff oder mit Versatz hh:mm:ss+hh:mm");
        // Seconds end at 59, so a leap second written as 60 is refused. The quoted text stops
        // before the offset.
        if (l.stunde > 23 || l.minute > 59 || l.sekunde > 59)
            throw fehler("ungültige Uhrzeit " + Zitiert(zeile.substr(zeitAnfang, versatzAnfang - zeitAnfang)));
        if (!Zwischenraum(zeile, pos)) throw fehler("Ereignis fehlt");
        const size_t wortAnfang = pos;
        while (pos < zeile.size() && !IstLeer(zeile[pos])) ++pos;
        const std::string_view wort = zeile.substr(wortAnfang, pos - wortAnfang);
        const auto ereignis = EreignisAusText(wort);
        if (!ereignis) throw fehler("unbekanntes Ereignis " + Zitiert(wort));
        Zwischenraum(zeile, pos);
        if (pos < zeile.size()) throw fehler("unerwarteter Text nach dem Ereignis: " + Zitiert(zeile.substr(pos)));

        if (szenario.empty() && *ereignis != Ereignis::Start)
            throw fehler("das erste Ereignis muss \"start\" sein, nicht " + Zitiert(wort));
        if (!szenario.empty() && *ereignis == Ereignis::Start)
            throw fehler("\"start\" darf nur das erste Ereignis sein");
        if (!szenario.empty() &&
            (szenario.back().ereignis == Ereignis::Ende || szenario.back().ereignis == Ereignis::Absturz))
            throw fehler("nach " + Zitiert(EreignisText(szenario.back().ereignis)) + " in Zeile " +
                         std::to_string(szenario.back().zeilennummer) + " darf kein Ereignis mehr folgen");
        // The line number is still 0 before the first event, but both uses of this text require an
        // earlier line.
        const std::string vorText = "die Zeit liegt vor der Zeit in Zeile " + std::to_string(vorigeZeile) +
                                    " (die Zeilen müssen in aufsteigender Zeit stehen)";
        if (versatzMin) {
            // The offset gives the instant itself; in the repeated hour the local clock runs back.
            const std::optional<int64_t> zeitpunkt = ZeitpunktMitVersatz(l, *versatzMin);
            if (!zeitpunkt)
                throw fehler("die Uhrzeit " + Zitiert(zeile.substr(zeitAnfang, zeitEnde - zeitAnfang)) +
                             " gibt es in der Zeitzone nicht: dort gilt an diesem Tag und zu dieser Stunde ein anderer "
                             "Versatz zu UTC als " + Zitiert(zeile.substr(versatzAnfang, zeitEnde - versatzAnfang)));
            // Equal instants pass, so several events may share one time.
            if (!szenario.empty() && *zeitpunkt < szenario.back().utcMs) throw fehler(vorText);
            szenario.push_back({nummer, *zeitpunkt, *ereignis});
            vorige = l;
            vorigeZeile = nummer;
            versatzVorige = true;
            continue;
        }
        // Compares the readings as written, and only if the previous line had no offset. After
        // 02:50+02:00 in the autumn night a plain 02:10 is valid: it means the second pass through
        // that hour, which the search below finds.
        if (vorige && !versatzVorige && l.Tupel() < vorige->Tupel()) throw fehler(vorText);

        const std::vector<int64_t> moeglich = Zeitpunkte(l);
        if (moeglich.empty())
            throw fehler("die Uhrzeit " + Zitiert(zeile.substr(zeitAnfang, 8)) +
                         " gibt es an diesem Tag in der Zeitzone nicht (Zeitumstellung)");
        // In the repeated hour of the autumn night the earlier reading wins, unless that would go
        // back behind the previous line.
        const int64_t untergrenze = szenario.empty() ? INT64_MIN : szenario.back().utcMs;
        const auto it = std::find_if(moeglich.begin(), moeglich.end(), [&](int64_t t) { return t >= untergrenze; });
        // Happens, for example, when 02:10 follows 02:30+01:00 in the autumn night: both of its
        // readings lie before the previous instant.
        if (it == moeglich.end())
            throw fehler("die Zeit liegt wegen der Zeitumstellung vor der Zeit in Zeile " +
                         std::to_string(vorigeZeile));

        // The instant is never before its predecessor's; Simulieren relies on this order for its
        // last tick and for finding the lines that are due.
        szenario.push_back({nummer, *it, *ereignis});
        vorige = l;
        vorigeZeile = nummer;
        versatzVorige = false;
    }
    // A read error ends the loop just as the end of the file does; without this test a half-read
    // scenario would be accepted.
    if (ein.bad()) throw SzenarioFehler(0, "das Szenario ließ sich nicht lesen");
    if (szenario.empty()) throw SzenarioFehler(0, "das Szenario enthält kein Ereignis (die erste Zeile muss \"start\" sein)");
    return szenario;
}
