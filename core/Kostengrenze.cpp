// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kostengrenze.h"

#include <cstddef>

// The product is formed in 64 bits, so large amounts cannot overflow. With a limit of 5000 and 80
// %, costs of 4000 count as reached (400000 >= 400000), 3999 do not.
bool Kostenwaechter::Erreicht(int32_t kosten, int32_t grenze, int prozent) {
    return grenze > 0 && int64_t{kosten} * 100 >= int64_t{grenze} * prozent;
}

std::vector<int> Kostenwaechter::Pruefen(int32_t gesamtkosten, int32_t grenze, int zeitraum) {
    std::vector<int> neu;
    if (begonnen_ && zeitraum != zeitraum_) NeuerZeitraum();
    for (std::size_t i = 0; i < 2; ++i) {
        const bool jetzt = Erreicht(gesamtkosten, grenze, kSchwellen[i]);
        // Yesterday's side of the comparison uses the stored limit too, so lowering the limit
        // counts as a crossing.
        const bool vorher = begonnen_ && Erreicht(kosten_, grenze_, kSchwellen[i]);
        if (!begonnen_) {
            gesagt_[i] = jetzt;
        } else if (jetzt && !vorher && !gesagt_[i]) {
            gesagt_[i] = true;
            neu.push_back(kSchwellen[i]);
        }
    }
    begonnen_ = true;
    kosten_ = gesamtkosten;
    grenze_ = grenze;
    zeitraum_ = zeitraum;
    return neu;
}

void Kostenwaechter::NeuerZeitraum() {
    gesagt_[0] = gesagt_[1] = false;
}
