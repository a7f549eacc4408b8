// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Textgitter.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "components/TextgitterLinie.h"

int Textgitter::ZellenRand() const {
    // As the item delegate lays out its text, and the grid line.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + kGitterlinie;
}

int Textgitter::KopfRand() const { return 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2; }

namespace {

// The width of many short texts: the sum of the advances of their characters finds the few
// widest, which are then measured whole, as kerning may make a text a little narrower or wider
// than the sum. The advances are not rounded one by one, which would overstate a long text by
// up to a pixel a character.
class Breitenmesser {
public:
    explicit Breitenmesser(const QFont& f) : fm_(f) { std::fill(std::begin(latin_), std::end(latin_), -1.0); }

    void Nehmen(const QString& text) {
        qreal summe = 0;
        for (QChar c : text) summe += Zeichen(c);
        if (summe > groesste_ + kSpielraum) kandidaten_.clear();
        groesste_ = std::max(groesste_, summe);
        if (summe >= groesste_ - kSpielraum && kandidaten_.size() < 8 && !kandidaten_.contains(text)) kandidaten_ << text;
    }
    int Breite() const {
        qreal b = 0;
        for (const QString& k : kandidaten_) b = std::max(b, fm_.horizontalAdvance(k));
        return static_cast<int>(std::ceil(b - 1e-6));
    }

private:
    static constexpr qreal kSpielraum = 2.0;

    qreal Zeichen(QChar c) {
        const char16_t u = c.unicode();
        if (u < 256) {
            if (latin_[u] < 0) latin_[u] = fm_.horizontalAdvance(c);
            return latin_[u];
        }
        auto it = andere_.find(u);
        if (it == andere_.end()) it = andere_.insert(u, fm_.horizontalAdvance(c));
        return *it;
    }

    QFontMetricsF fm_;
    qreal latin_[256];
    QHash<char16_t, qreal> andere_;
    qreal groesste_ = 0;
    QStringList kandidaten_;
};

}  // namespace

int Textgitter::TitelBreite(int spalte) const {
    if (spalte < 0 || spalte >= Spalten()) return 0;
    const qreal breite = QFontMetricsF(horizontalHeader()->font()).horizontalAdvance(Zelle(spalte, 0));
    return static_cast<int>(std::ceil(breite - 1e-6)) + KopfRand();
}

int Textgitter::TextBreite(int spalte) const {
    if (spalte < 0 || spalte >= Spalten()) return 0;
    const bool kopf = modell_->Kopfspalte() && spalte == 0;
    Breitenmesser messer(kopf ? verticalHeader()->font() : font());
    for (int z = 1; z < Zeilen(); ++z) messer.Nehmen(Zelle(spalte, z));
    return messer.Breite() + (kopf ? KopfRand() : ZellenRand());
}

int Textgitter::NoetigeBreite(int spalte) const { return std::max(TitelBreite(spalte), TextBreite(spalte)); }

void Textgitter::SchriftEinpassen(int groesste) {
    // The titles and the cells each get the largest size that fits, so a long title does not
    // make the values small.
    const auto passt = [this](int (Textgitter::*breite)(int) const) {
        for (int s = 0; s < Spalten(); ++s)
            if ((this->*breite)(s) > SpaltenBreite(s)) return false;
        return true;
    };
    QFont f = horizontalHeader()->font();
    for (int px = groesste; px >= 6; --px) {
        f.setPixelSize(px);
        horizontalHeader()->setFont(f);
        if (passt(&Textgitter::TitelBreite)) break;
    }
    f = font();
    for (int px = groesste; px >= 6; --px) {
        f.setPixelSize(px);
        // The header keeps its own font.
        const QFont titel = horizontalHeader()->font();
        setFont(f);
        horizontalHeader()->setFont(titel);
        verticalHeader()->setFont(f);
        if (passt(&Textgitter::TextBreite)) break;
    }
}
