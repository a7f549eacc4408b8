// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// A point in local time as a day count: whole days since 30 December 1899, the fraction is the
// time of day. This is the form in which every time is stored and shown.
using TDateTime = double;

// The regional date and time separators that stand for "/" and ":" in a pattern.
struct Trenner {
    std::string datum = ".";
    std::string zeit = ":";
};

// The separators of the system's regional settings (LC_TIME), "." and ":" where none can be found.
Trenner RegionaleTrenner();
// The separators that the strftime formats of a locale's date and time (D_FMT, T_FMT) use.
Trenner TrennerAusFormaten(const char* datumsformat, const char* zeitformat);

struct Datum {
    int jahr = 1899, monat = 12, tag = 30;
};
struct Uhrzeit {
    int stunde = 0, minute = 0, sekunde = 0, millisekunde = 0;
};

// The days of a month (1..12) of the proleptic Gregorian calendar: 28 to 31.
int TageImMonat(int jahr, int monat);

TDateTime KodiereDatumZeit(const Datum& d, const Uhrzeit& u = {});
// KodiereDatumZeit in two halves, for callers that keep the day number of a date and only move
// the milliseconds within the day: TageUndMs(TagNummer(d), ms of u) == KodiereDatumZeit(d, u).
int64_t TagNummer(const Datum& d);  // whole days since 30 December 1899
inline TDateTime TageUndMs(int64_t tage, int64_t msDesTages) {
    return static_cast<double>(tage) + static_cast<double>(msDesTages) / 86400000.0;
}
// Whole milliseconds since day 0, rounded to the nearest: date and time of day are both decoded
// from this one value, so they always agree.
int64_t Millisekunden(TDateTime t);
Datum DekodiereDatum(TDateTime t);
Uhrzeit DekodiereUhrzeit(TDateTime t);   // rounded to the nearest millisecond
int WochenTag(TDateTime t);              // 1 = Sunday ... 7 = Saturday

// Formats t with a pattern of "dd", "mm", "yy", "yyyy", "hh", "mm" (minutes after "hh"), "ss",
// "/" (date separator) and ":" (time separator); any other character is copied as it is.
// The patterns in use: "dd/mm/yyyy hh:mm:ss", "dd/mm/yy", "hh:mm:ss", "dd/mm/".
std::string DatumZeitText(TDateTime t, const std::string& muster, const Trenner& trenner);
