// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DatumZeit.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <langinfo.h>

namespace {

// Days from 1 January of year 1 (proleptic Gregorian) to the given date, as in the civil calendar.
int64_t TageSeitNull(int jahr, int monat, int tag) {
    // Howard Hinnant's days_from_civil, shifted so that 30.12.1899 is day 0 below.
    jahr -= monat <= 2;
    // Integer division truncates toward zero, so years below 0 are moved down by 399 first to
    // round toward the earlier era. Year -1 then gives era -1 and year 399 within it, and yoe
    // stays in 0..399.
    const int64_t era = (jahr >= 0 ? jahr : jahr - 399) / 400;
    const int64_t yoe = jahr - era * 400;
    // The year is counted from March, which puts the leap day at its very end: March is month 0,
    // February month 11. (153 * m + 2) / 5 is the number of days before month m, for April (m = 1)
    // 155 / 5 = 31.
    const int64_t doy = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

// TagNummer subtracts this and AusTagen adds it back, so 30.12.1899 is day 0 and 1.1.1900 is day
// 2.
const int64_t kNullpunkt = TageSeitNull(1899, 12, 30);

// The inverse of TagNummer, for days before the zero point too.
Datum AusTagen(int64_t tage) {
    int64_t z = tage + kNullpunkt;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era shows why each term
    // is needed: 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Turns the day of the March year back into its month: day 30 gives 152 / 153 = 0 (March), day
    // 31 gives 157 / 153 = 1 (April).
    const int64_t mp = (5 * doy + 2) / 153;
    Datum d;
    d.tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March year but belong to the next calendar year, so the month
    // has to be known before this line.
    d.jahr = static_cast<int>(yoe + era * 400 + (d.monat <= 2));
    return d;
}

std::string Zwei(int n) {
    char p[16];
    std::snprintf(p, sizeof p, "%02d", n);
    return p;
}

// The first character of a strftime format that is not part of a conversion, e.g. "." in
// "%d.%m.%Y" or in "%-d.%-m.%Y" (glibc flags, widths and the E/O modifiers belong to the
// conversion). Conversions that stand for a whole date or time give their own separator.
std::string ErsterTrenner(const char* format, const char* ersatz) {
    if (!format) return ersatz;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            if (*p != ' ') return std::string(1, *p);
            continue;
        }
        ++p;
        while (*p == '-' || *p == '_' || *p == '0' || *p == '^' || *p == '#') ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == 'E' || *p == 'O') ++p;
        switch (*p) {
            // The format ends inside a conversion. Returning here keeps the loop's ++p from
            // stepping past the terminator.
            case '\0': return ersatz;
            case 'D': return "/";                      // %m/%d/%y
            case 'F': return "-";                      // %Y-%m-%d
            case 'T': case 'R': case 'r': return ":";  // %H:%M:%S, %H:%M, %I:%M:%S %p
            default: break;
        }
    }
    return ersatz;
}

}  // namespace

Trenner TrennerAusFormaten(const char* datumsformat, const char* zeitformat) {
    Trenner t;
    t.datum = ErsterTrenner(datumsformat, ".");
    t.zeit = ErsterTrenner(zeitformat, ":");
    return t;
}

Trenner RegionaleTrenner() {
    // nl_langinfo answers for the locale in force, so LC_TIME has to be set first. This changes it
    // for the whole process.
    std::setlocale(LC_TIME, "");
    return TrennerAusFormaten(nl_langinfo(D_FMT), nl_langinfo(T_FMT));
}

// monat must be 1 to 12, as it indexes the table directly.
int TageImMonat(int jahr, int monat) {
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return monat == 2 && schalt ? 29 : tage[monat - 1];
}

int64_t Millisekunden(TDateTime t) { return std::llround(t * 86400000.0); }

int64_t TagNummer(const Datum& d) { return TageSeitNull(d.jahr, d.monat, d.tag) - kNullpunkt; }

TDateTime KodiereDatumZeit(const Datum& d, const Uhrzeit& u) {
    // 60LL makes the whole sum 64 bits wide. Fields are not limited here: hour 24 simply gives the
    // start of the next day.
    const int64_t ms = ((u.stunde * 60LL + u.minute) * 60 + u.sekunde) * 1000 + u.millisekunde;
    return TageUndMs(TagNummer(d), ms);
}

Datum DekodiereDatum(TDateTime t) {
    const int64_t ms = Millisekunden(t);
    int64_t tage = ms / 86400000;
    // Rounds down for times before day 0: -0.25 is -21600000 ms, which divides to 0 but belongs to
    // day -1, 29.12.1899. DekodiereUhrzeit adds a day to the same remainder and gets 18:00.
    if (ms % 86400000 < 0) --tage;
    return AusTagen(tage);
}

Uhrzeit DekodiereUhrzeit(TDateTime t) {
    int64_t ms = Millisekunden(t) % 86400000;
    if (ms < 0) ms += 86400000;
    Uhrzeit u;
    u.millisekunde = static_cast<int>(ms % 1000);
    ms /= 1000;
    u.sekunde = static_cast<int>(ms % 60);
    ms /= 60;
    u.minute = static_cast<int>(ms % 60);
    u.stunde = static_cast<int>(ms / 60);
    return u;
}

int WochenTag(TDateTime t) {
    const Datum d = DekodiereDatum(t);
    const int64_t tage = TageSeitNull(d.jahr, d.monat, d.tag) - kNullpunkt;
    // Day 0 (30.12.1899) was a Saturday.
    int64_t w = (tage + 6) % 7;
    // The remainder of a negative day number is negative: day -8 gives -2, then 5, and so 6, a
    // Friday.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

std::string DatumZeitText(TDateTime t, const std::string& muster, const Trenner& trenner) {
    const Datum d = DekodiereDatum(t);
    const Uhrzeit u = DekodiereUhrzeit(t);
    std::string text;
    bool nachStunde = false;  // "mm" right after "hh" (and its separator) means minutes
    for (size_t i = 0; i < muster.size();) {
        auto steht = [&](const char* s) { return muster.compare(i, std::char_traits<char>::length(s), s) == 0; };
        // Must be tested before "yy", or a four-digit year would come out as two digits twice.
        if (steht("yyyy")) {
            char p[16];
            std::snprintf(p, sizeof p, "%04d", d.jahr);
            text += p;
            i += 4;
        } else if (steht("yy")) {
            text += Zwei(d.jahr % 100);
            i += 2;
        } else if (steht("dd")) {
            text += Zwei(d.tag);
            i += 2;
            nachStunde = false;
        } else if (steht("hh")) {
            text += Zwei(u.stunde);
            i += 2;
            nachStunde = true;
        } else if (steht("mm")) {
            text += Zwei(nachStunde ? u.minute : d.monat);
            i += 2;
        } else if (steht("ss")) {
            text += Zwei(u.sekunde);
            i += 2;
        } else if (muster[i] == '/') {
            text += trenner.datum;
            nachStunde = false;
            ++i;
        } else if (muster[i] == ':') {
            // nachStunde stays set here, so the "mm" of "hh:mm" is still the minute, while "/" and
            // "dd" switch back to the month.
            text += trenner.zeit;
            ++i;
        } else {
            text += muster[i];
            ++i;
        }
    }
    return text;
}
