// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "core/Zaehler.h"

// The logbooks as CSV for spreadsheets: UTF-8 with byte order mark, ";" between fields, CRLF
// line ends, a header row with the table's column titles and one row per entry. Dates read
// "TT.MM.JJJJ hh:mm:ss" whatever the regional separators of the stored lines, durations
// "hh:mm:ss", counts plain integers, money "12,34" without "DM"; a field holding ";", a quote
// or a line break is quoted with its quotes doubled. An entry that never ended keeps the
// marker "***  Abbruch!!  ***" in place of its end.

// The general logbook from its stored lines (entry i = zeilen[i-1]). With `gesamt` a last row
// "ALLE" holds the period totals, as the table shows them.
std::string AllgemeinesLogbuchCsv(const std::vector<std::string>& zeilen, const TZaehler* gesamt = nullptr);

// A private logbook from its stored lines, with the notes in the last column.
std::string PrivatesLogbuchCsv(const std::vector<std::string>& zeilen);

// One field as RFC 4180 wants it for the separator ";".
std::string CsvFeld(const std::string& text);
