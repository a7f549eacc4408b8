// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The one form of a holiday entry that the day classification recognises: the day and the
// month with two digits each, each followed by the system's date separator, as the date
// pattern "dd/mm/" writes them ("25.12." on a German system). The entry is compared with the
// day as a whole text, so an entry with a year, without the last separator or with another
// separator never matches.

// The form as a user reads it: "TT.MM." with the given separator.
std::string FeiertagsForm(const std::string& datumTrenner);

// Whether the entry can ever match a day: that form, with a month 01..12 and a day the month
// has (29 February included). An empty entry is no holiday, and not a wrong one.
bool FeiertagErkennbar(const std::string& eintrag, const std::string& datumTrenner);
