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

// The width of many short texts, from the advances of their characters; the few widest are
// measured whole, as kerning may make a text a little narrower or wider than the sum.
class Breitenmesser {
public:
    explicit Breitenmesser(const QFont& f) : fm_(f) { std::fill(std::begin(latin_), std::end(latin_), -1); }

    void Nehmen(const QString& text) {
        int summe = 0;
        for (QChar c : text) summe += Zeichen(c);
        if (summe > groesste_ + 2) kandidaten_.clear();
        groesste_ = std::max(groesste_, summe);
        if (summe >= groesste_ - 2 && kandidaten_.size() < 8 && !kandidaten_.contains(text)) kandidaten_ << text;
    }
    int Breite() const {
        int b = groesste_;
        for (const QString& k : kandidaten_) b = std::max(b, fm_.horizontalAdvance(k));
        return b;
    }

private:
    int Zeichen(QChar c) {
        const char16_t u = c.unicode();
        if (u < 256) {
            if (latin_[u] < 0) latin_[u] = fm_.horizontalAdvance(c);
            return latin_[u];
        }
        auto it = andere_.find(u);
        if (it == andere_.end()) it = andere_.insert(u, fm_.horizontalAdvance(c));
        return *it;
    }

    QFontMetrics fm_;
    int latin_[256];
    QHash<char16_t, int> andere_;
    int groesste_ = 0;
    QStringList kandidaten_;
};

}  // namespace

int Textgitter::TitelBreite(int spalte) const {
    if (spalte < 0 || spalte >= Spalten()) return 0;
    return QFontMetrics(horizontalHeader()->font()).horizontalAdvance(Zelle(spalte, 0)) + KopfRand();
}

int Textgitter::TextBreite(int spalte) const {
    if (spalte < 0 || spalte >= Spalten()) return 0;
    const bool kopf = modell_->Kopfspalte() && spalte == 0;
    Breitenmesser messer(kopf ? verticalHeader()->font() : font());
    for (int z = 1; z < Zeilen(); ++z) messer.Nehmen(Zelle(spalte, z));
    return messer.Breite() + (kopf ? KopfRand() : ZellenRand());
}

int Textgitter::NoetigeBreite(int spalte) const { return std::max(TitelBreite(spalte), TextBreite(spalte)); }

void Textgitter::SpaltenEinpassen(const std::vector<int>& entwurf, int restSpalte) {
    entwurf_ = entwurf;
    entwurf_.resize(static_cast<size_t>(Spalten()), entwurf.empty() ? 64 : entwurf.back());
    restSpalte_ = restSpalte;
    noetig_.assign(entwurf_.size(), 0);
    for (int s = 0; s < Spalten(); ++s) noetig_[static_cast<size_t>(s)] = NoetigeBreite(s);
    SpaltenVerteilen();
}

int Textgitter::VerfuegbareBreite() const {
    int breite = width() - 2 * frameWidth();
    if (modell_->Kopfspalte()) breite -= verticalHeader()->width();
    const int hoehe = height() - 2 * frameWidth() - horizontalHeader()->height();
    const int inhalt = (Zeilen() - 1) * verticalHeader()->defaultSectionSize();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
        (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && inhalt > hoehe))
        breite -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return breite;
}

void Textgitter::SpaltenVerteilen() {
    if (entwurf_.empty()) return;
    // The column that takes the rest (free text) needs what it needs, but does not widen the others.
    double faktor = 1.0;
    for (size_t s = 0; s < entwurf_.size(); ++s)
        if (entwurf_[s] > 0 && static_cast<int>(s) != restSpalte_)
            faktor = std::max(faktor, double(noetig_[s]) / entwurf_[s]);
    std::vector<int> breiten(entwurf_.size());
    for (size_t s = 0; s < entwurf_.size(); ++s)
        breiten[s] = std::max(noetig_[s], static_cast<int>(std::ceil(entwurf_[s] * faktor - 1e-9)));
    const bool mitRest = restSpalte_ >= (modell_->Kopfspalte() ? 1 : 0) && restSpalte_ < Spalten();
    if (mitRest) {
        const size_t r = static_cast<size_t>(restSpalte_);
        breiten[r] = std::max(noetig_[r], entwurf_[r]);
    }

    // The fixed column first, since it narrows the room of the others.
    SpaltenBreiteSetzen(0, breiten[0]);
    const size_t erste = modell_->Kopfspalte() ? 1 : 0;
    const int verfuegbar = VerfuegbareBreite();
    const auto Summe = [&](const std::vector<int>& b) {
        int summe = 0;
        for (size_t s = erste; s < b.size(); ++s) summe += b[s] + kGitterlinie;
        return summe;
    };
    // Where the scaled widths just miss the room but the needed ones fit, the columns give up
    // part of their spare width alike, so the grid needs no scrolling.
    std::vector<int> knapp(noetig_);
    if (mitRest) knapp[static_cast<size_t>(restSpalte_)] = breiten[static_cast<size_t>(restSpalte_)];
    if (Summe(breiten) > verfuegbar && Summe(knapp) <= verfuegbar) {
        const double anteil = double(verfuegbar - Summe(knapp)) / (Summe(breiten) - Summe(knapp));
        for (size_t s = erste; s < breiten.size(); ++s)
            breiten[s] = knapp[s] + static_cast<int>((breiten[s] - knapp[s]) * anteil);
    }
    int summe = Summe(breiten);
    const int rest = verfuegbar - summe;
    if (rest > 0 && summe > 0) {
        if (mitRest) {
            breiten[static_cast<size_t>(restSpalte_)] += rest;
        } else {
            // Shared in proportion to the widths; the pixels rounding leaves go one by one.
            int verteilt = 0;
            for (size_t s = erste; s < breiten.size(); ++s) {
                const int dazu = static_cast<int>(static_cast<long long>(rest) * (breiten[s] + kGitterlinie) / summe);
                breiten[s] += dazu;
                verteilt += dazu;
            }
            for (size_t s = erste; verteilt < rest && s < breiten.size(); ++s, ++verteilt) ++breiten[s];
        }
    }
    for (int s = static_cast<int>(erste); s < Spalten(); ++s) SpaltenBreiteSetzen(s, breiten[static_cast<size_t>(s)]);
}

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

void Textgitter::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    SpaltenVerteilen();
}
