// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

// Watches the period's total costs against the monthly cost limit (Kostengrenze, Pfennig,
// 0 = none) and tells when they reach 80 % and 100 % of it: each threshold once per period,
// at the moment the costs (or a lowered limit) bring it about. What stood reached already when
// the watch began is not told again; it was told when it happened.
class Kostenwaechter {
public:
    static constexpr int kSchwellen[] = {80, 100};

    // The thresholds newly reached (80, 100, in this order). `zeitraum` is any number that
    // changes when a new billing period begins (the main window gives the count of clearings
    // of the general logbook in this run, as each clearing begins a period): when it changes,
    // every threshold may be told again.
    std::vector<int> Pruefen(int32_t gesamtkosten, int32_t grenze, int zeitraum);
    // Every threshold may be told again; Pruefen does this when `zeitraum` changes.
    void NeuerZeitraum();

private:
    static bool Erreicht(int32_t kosten, int32_t grenze, int prozent);

    bool begonnen_ = false;
    int32_t kosten_ = 0, grenze_ = 0;
    int zeitraum_ = 0;
    bool gesagt_[2] = {false, false};
};
