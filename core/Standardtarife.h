// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string_view>

// The four standard tariffs of the German telephone network, as the texts that go into the
// tariff grid: index r-1 is row r, the hour from r-1 to r o'clock.
struct Standardtarif {
    std::string_view name;
    std::array<std::string_view, 24> werktags;
    std::array<std::string_view, 24> feiertag;  // Saturday, Sunday and holidays
};

// City-Tarif, Region 50, Region 200, Fern-Tarif, in this order.
const std::array<Standardtarif, 4>& Standardtarife();
