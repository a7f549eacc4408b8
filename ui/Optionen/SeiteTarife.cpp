// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/TfrmOptionen.h"

#include <QToolButton>
#include <iterator>

#include "components/SchriftEinpassen.h"
#include "ui/Optionen/Bedienelemente.h"
#include "ui/Optionen/Einstellhinweise.h"
#include "ui/Optionen/Seitenbausteine.h"
#include "core/Standardtarife.h"

using Optionen::GitterBauen;
using Optionen::kMarine;
using Optionen::Merktext;
using Optionen::Umbruchtext;

// Builds the tariff page: the grid of unit lengths and four buttons that load a standard tariff
// into it. The buttons change only the grid, so a loaded tariff reaches the settings when
// BitBtnOKClick reads the cells.
void TfrmOptionen::SeiteTarife(QWidget* s) {
    Merktext(s, "Memo2", {10, 10, 461, 45},
             {"Tragen Sie hier bitte die Dauer einer Einheit (in sek.) ein. Der Sondertarif dient für ",
              "spezielle Aktionen, welche die Telekom manchmal veranstaltet."});
    // Four columns and 25 rows: row 0 takes the titles and rows 1 to 24 the hours of the day, as
    // FormShow fills them.
    TabelleTarife = GitterBauen(4, 25, 17, s);
    TabelleTarife->setObjectName(QStringLiteral("TabelleTarife"));
    TabelleTarife->setGeometry(10, 67, 357, 165);
    // These widths last until FormShow sets 60, 100, 100 and 70.
    for (int sp = 0; sp < 4; ++sp) TabelleTarife->SpaltenBreiteSetzen(sp, 90);
    Optionen::TarifHinweisEinrichten(s, *TabelleTarife);
    Umbruchtext(s, "Label21", {380, 66, 90, 32}, "Standardtarife laden:", kMarine, Qt::AlignHCenter);

    const struct {
        const char* name;
        int oben;
        void (TfrmOptionen::*klick)();
    } knoepfe[] = {
        {"SpeedButtonCity", 101, &TfrmOptionen::SpeedButtonCityClick},
        {"SpeedButtonR50", 131, &TfrmOptionen::SpeedButtonR50Click},
        {"SpeedButtonR200", 161, &TfrmOptionen::SpeedButtonR200Click},
        {"SpeedButtonFern", 191, &TfrmOptionen::SpeedButtonFernClick},
    };
    // Button i takes its caption from Standardtarife()[i], while its handler loads a fixed index.
    // The order of `knoepfe`, of the tariffs and of the indices in the handlers must therefore
    // stay the same.
    for (size_t i = 0; i < std::size(knoepfe); ++i) {
        auto* b = new QToolButton(s);
        b->setObjectName(QString::fromLatin1(knoepfe[i].name));
        b->setText(QString::fromUtf8(Standardtarife()[i].name.data(),
                                     static_cast<qsizetype>(Standardtarife()[i].name.size())));
        b->setGeometry(380, knoepfe[i].oben, 90, 25);
        SchriftEinpassen(b);
        b->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
        connect(b, &QToolButton::clicked, this, knoepfe[i].klick);
    }
}
