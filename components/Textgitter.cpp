#include "Textgitter.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QHash>
#include <cmath>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace {

constexpr int kGitterlinie = 1;

}  // namespace

// ------------------------------------------------------------------------------------ model

TextgitterModell::TextgitterModell(int spalten, bool kopfspalte, QObject* eltern)
    : QAbstractTableModel(eltern),
      spalten_(spalten < 1 ? 1 : spalten),
      kopfspalte_(kopfspalte),
      zellen_(static_cast<size_t>(spalten_)),
      bearbeitbar_(static_cast<size_t>(spalten_), false) {}

TextgitterModell::Stapel::Stapel(TextgitterModell& m) : m_(m) { ++m_.stapel_; }

TextgitterModell::Stapel::~Stapel() {
    if (--m_.stapel_ > 0 || m_.zeilen_ < 1) return;
    if (m_.rowCount() > 0 && m_.columnCount() > 0)
        emit m_.dataChanged(m_.index(0, 0), m_.index(m_.rowCount() - 1, m_.columnCount() - 1));
    emit m_.headerDataChanged(Qt::Horizontal, 0, m_.columnCount() - 1);
    if (m_.rowCount() > 0) emit m_.headerDataChanged(Qt::Vertical, 0, m_.rowCount() - 1);
}

void TextgitterModell::ZeilenSetzen(int zeilen) {
    if (zeilen < 1) zeilen = 1;
    beginResetModel();
    zeilen_ = zeilen;
    // The titles stay; every other cell becomes empty.
    std::vector<QString> titel(zellen_.begin(), zellen_.begin() + spalten_);
    zellen_.assign(static_cast<size_t>(zeilen) * static_cast<size_t>(spalten_), QString());
    std::move(titel.begin(), titel.end(), zellen_.begin());
    endResetModel();
}

QString TextgitterModell::Zelle(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= spalten_ || zeile < 0 || zeile >= zeilen_) return {};
    return Text(spalte, zeile);
}

void TextgitterModell::ZelleSetzen(int spalte, int zeile, const QString& text) {
    if (spalte < 0 || spalte >= spalten_ || zeile < 0 || zeile >= zeilen_) return;
    QString& zelle = zellen_[static_cast<size_t>(zeile * spalten_ + spalte)];
    if (zelle == text) return;
    zelle = text;
    if (stapel_ > 0) return;
    const int off = kopfspalte_ ? 1 : 0;
    if (zeile == 0) {
        emit headerDataChanged(Qt::Horizontal, spalte - off, spalte - off);
    } else if (kopfspalte_ && spalte == 0) {
        emit headerDataChanged(Qt::Vertical, zeile - 1, zeile - 1);
    } else {
        const QModelIndex i = index(zeile - 1, spalte - off);
        emit dataChanged(i, i);
    }
}

void TextgitterModell::BearbeitbarSetzen(int spalte, bool bearbeitbar) {
    if (spalte < 0 || spalte >= spalten_) return;
    bearbeitbar_[static_cast<size_t>(spalte)] = bearbeitbar;
}

bool TextgitterModell::Bearbeitbar(int spalte) const {
    return spalte >= 0 && spalte < spalten_ && bearbeitbar_[static_cast<size_t>(spalte)];
}

void TextgitterModell::LetzteZeileFarbeSetzen(const QColor& farbe) { letzteFarbe_ = farbe; }

QModelIndex TextgitterModell::IndexVon(int spalte, int zeile) const {
    const int off = kopfspalte_ ? 1 : 0;
    if (zeile < 1 || spalte < off) return {};
    return index(zeile - 1, spalte - off);
}

int TextgitterModell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : zeilen_ - 1; }

int TextgitterModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : spalten_ - (kopfspalte_ ? 1 : 0);
}

QVariant TextgitterModell::Farbe(int zeile) const {
    if (letzteFarbe_.isValid() && zeile == zeilen_ - 1 && zeile > 0) return letzteFarbe_;
    return {};
}

QVariant TextgitterModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid()) return {};
    const int spalte = SpalteVon(index), zeile = ZeileVon(index);
    switch (rolle) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Text(spalte, zeile);
        case Qt::ForegroundRole:
            if (ZellenFarbe) {
                const QColor eigene = ZellenFarbe(spalte, zeile, Text(spalte, zeile));
                if (eigene.isValid()) return eigene;
            }
            return Farbe(zeile);
        case Qt::ToolTipRole:
            if (ZellenHinweis) {
                const QString hinweis = ZellenHinweis(spalte, zeile, Text(spalte, zeile));
                if (!hinweis.isEmpty()) return hinweis;
            }
            return {};
        case Qt::BackgroundRole:
            if (!kopfspalte_ && spalte == 0 && festHintergrund_.isValid()) return festHintergrund_;
            return {};
        default:
            return {};
    }
}

bool TextgitterModell::setData(const QModelIndex& index, const QVariant& wert, int rolle) {
    if (!index.isValid() || rolle != Qt::EditRole) return false;
    ZelleSetzen(SpalteVon(index), ZeileVon(index), wert.toString());
    return true;
}

QVariant TextgitterModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    const int off = kopfspalte_ ? 1 : 0;
    if (richtung == Qt::Horizontal) {
        if (rolle == Qt::DisplayRole) return Zelle(abschnitt + off, 0);
        return {};
    }
    if (rolle == Qt::DisplayRole) return kopfspalte_ ? Zelle(0, abschnitt + 1) : QVariant();
    if (rolle == Qt::ForegroundRole) return Farbe(abschnitt + 1);
    return {};
}

Qt::ItemFlags TextgitterModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int spalte = SpalteVon(index);
    if (!kopfspalte_ && spalte == 0) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (Bearbeitbar(spalte)) f |= Qt::ItemIsEditable;
    return f;
}

// ------------------------------------------------------------------------------------- view

namespace {

class GitterDelegat : public QStyledItemDelegate {
public:
    explicit GitterDelegat(Textgitter* gitter) : QStyledItemDelegate(gitter), gitter_(gitter) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(eltern, option, index);
        if (auto* zeile = qobject_cast<QLineEdit*>(editor)) {
            zeile->setFrame(false);
            connect(zeile, &QLineEdit::textEdited, this,
                    [this, zeile] { emit const_cast<GitterDelegat*>(this)->commitData(zeile); });
        }
        return editor;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A row of its own colour keeps it when selected.
        const QVariant farbe = index.data(Qt::ForegroundRole);
        if (farbe.isValid()) option->palette.setColor(QPalette::HighlightedText, farbe.value<QColor>());
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (gitter_->EscapeGehtAnDasFenster() && e->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            if (auto* editor = qobject_cast<QWidget*>(objekt)) {
                // Without this the editor would swallow the key and drop what was typed.
                emit commitData(editor);
                QKeyEvent weiter(QEvent::KeyPress, Qt::Key_Escape, static_cast<QKeyEvent*>(e)->modifiers());
                QCoreApplication::sendEvent(editor->window(), &weiter);
                return true;
            }
        return QStyledItemDelegate::eventFilter(objekt, e);
    }

private:
    Textgitter* gitter_;
};

// Refuses the cells that may not become current, so neither the cell cursor nor the selection
// moves onto them.
class ZellenAuswahl : public QItemSelectionModel {
public:
    ZellenAuswahl(QAbstractItemModel* model, Textgitter* gitter) : QItemSelectionModel(model, gitter), gitter_(gitter) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags befehl) override {
        if (index.isValid() && !gitter_->IstWaehlbar(index)) return;
        QItemSelectionModel::setCurrentIndex(index, befehl);
    }

    void select(const QItemSelection& auswahl, QItemSelectionModel::SelectionFlags befehl) override {
        if (!gitter_->ZelleWaehlbar || auswahl.isEmpty()) {
            QItemSelectionModel::select(auswahl, befehl);
            return;
        }
        QItemSelection erlaubt;
        for (const QModelIndex& i : auswahl.indexes())
            if (gitter_->IstWaehlbar(i)) erlaubt.select(i, i);
        if (erlaubt.isEmpty()) return;
        QItemSelectionModel::select(erlaubt, befehl);
    }
    using QItemSelectionModel::select;

private:
    Textgitter* gitter_;
};

}  // namespace

// The fixed cell above the fixed column, drawn like the other titles.
class TextgitterEcke : public QWidget {
public:
    TextgitterEcke(TextgitterModell& modell, QWidget* eltern) : QWidget(eltern), modell_(modell) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = rect();
        opt.text = modell_.Zelle(0, 0);
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }

private:
    TextgitterModell& modell_;
};

Textgitter::Textgitter(int spalten, int zeilen, bool kopfspalte, int zeilenHoehe, QWidget* eltern)
    : QTableView(eltern), modell_(new TextgitterModell(spalten, kopfspalte, this)) {
    modell_->ZeilenSetzen(zeilen);
    setModel(modell_);
    setItemDelegate(new GitterDelegat(this));
    setSelectionModel(new ZellenAuswahl(modell_, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a text wider than its cell is cut, as in a grid
    setCornerButtonEnabled(false);

    QHeaderView* oben = horizontalHeader();
    oben->setMinimumSectionSize(1);
    oben->setSectionResizeMode(QHeaderView::Fixed);
    oben->setSectionsClickable(false);
    oben->setHighlightSections(false);
    oben->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    oben->setFixedHeight(zeilenHoehe + kGitterlinie);

    QHeaderView* links = verticalHeader();
    links->setMinimumSectionSize(1);
    links->setDefaultSectionSize(zeilenHoehe + kGitterlinie);
    links->setSectionResizeMode(QHeaderView::Fixed);
    links->setSectionsClickable(false);
    links->setHighlightSections(false);
    links->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (kopfspalte) {
        links->setFixedWidth(64 + kGitterlinie);
        ecke_ = new TextgitterEcke(*modell_, this);
    } else {
        links->hide();
    }
    // The corner shows the title of the fixed column.
    connect(modell_, &QAbstractItemModel::headerDataChanged, this, [this] {
        if (ecke_) ecke_->update();
    });
    connect(modell_, &QAbstractItemModel::modelReset, this, [this] {
        if (ecke_) ecke_->update();
    });
}

int Textgitter::SpaltenBreite(int spalte) const {
    if (spalte < 0 || spalte >= Spalten()) return 0;
    if (modell_->Kopfspalte()) {
        if (spalte == 0) return verticalHeader()->width() - kGitterlinie;
        return columnWidth(spalte - 1) - kGitterlinie;
    }
    return columnWidth(spalte) - kGitterlinie;
}

void Textgitter::SpaltenBreiteSetzen(int spalte, int breite) {
    if (spalte < 0 || spalte >= Spalten()) return;
    if (modell_->Kopfspalte()) {
        if (spalte == 0) {
            verticalHeader()->setFixedWidth(breite + kGitterlinie);
            updateGeometries();
        } else {
            setColumnWidth(spalte - 1, breite + kGitterlinie);
        }
        return;
    }
    setColumnWidth(spalte, breite + kGitterlinie);
}

int Textgitter::ZeilenHoehe() const { return verticalHeader()->defaultSectionSize() - kGitterlinie; }

void Textgitter::BearbeitbareSpalteSetzen(int spalte, bool bearbeitbar) {
    modell_->BearbeitbarSetzen(spalte, bearbeitbar);
    bool irgendeine = false;
    for (int c = 0; c < Spalten(); ++c) irgendeine = irgendeine || modell_->Bearbeitbar(c);
    setEditTriggers(irgendeine ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

bool Textgitter::IstWaehlbar(const QModelIndex& index) const {
    return !ZelleWaehlbar || ZelleWaehlbar(modell_->SpalteVon(index), modell_->ZeileVon(index));
}

void Textgitter::AktuelleZelleSetzen(int spalte, int zeile) {
    const QModelIndex i = modell_->IndexVon(spalte, zeile);
    if (!i.isValid()) return;
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

int Textgitter::AktuelleSpalte() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? modell_->SpalteVon(i) : -1;
}

int Textgitter::AktuelleZeile() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? modell_->ZeileVon(i) : -1;
}

void Textgitter::EditorUebernehmen() {
    if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
}

void Textgitter::EditorSchliessen() {
    if (!EditorOffen()) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    // The editor is not an index widget: moving the current cell away closes it.
    setCurrentIndex(QModelIndex());
}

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

void Textgitter::TabVerlaesstGitter(bool ja) {
    tabVerlaesst_ = ja;
    setTabKeyNavigation(!ja);
}

void Textgitter::updateGeometries() {
    QTableView::updateGeometries();
    if (!ecke_) return;
    ecke_->setGeometry(QRect(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height()));
    ecke_->raise();
}

void Textgitter::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab in a cell editor keeps what was typed and leaves the grid, as Tab from the grid does.
    if (tabVerlaesst_ &&
        (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}
