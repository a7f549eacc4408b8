#include "Bedienelemente.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace Optionen {

RadioGruppe::RadioGruppe(const QString& titel, const QStringList& eintraege, int spalten,
                         QWidget* eltern)
    : QGroupBox(titel, eltern), gruppe_(new QButtonGroup(this)), spalten_(spalten < 1 ? 1 : spalten) {
    for (int i = 0; i < eintraege.size(); ++i) {
        auto* knopf = new QRadioButton(eintraege[i], this);
        gruppe_->addButton(knopf, i);
        knoepfe_.push_back(knopf);
    }
    Anordnen();
}

int RadioGruppe::ItemIndex() const { return gruppe_->checkedId(); }

void RadioGruppe::SetItemIndex(int index) {
    if (index < -1) index = -1;
    if (index > Anzahl() - 1) index = Anzahl() - 1;
    if (index >= 0) {
        knoepfe_[static_cast<size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last checked button.
    gruppe_->setExclusive(false);
    for (auto* knopf : knoepfe_) knopf->setChecked(false);
    gruppe_->setExclusive(true);
}

void RadioGruppe::resizeEvent(QResizeEvent* e) {
    QGroupBox::resizeEvent(e);
    Anordnen();
}

// The buttons share the room below the caption evenly, filling one column before the next.
void RadioGruppe::Anordnen() {
    if (knoepfe_.empty()) return;
    const int anzahl = Anzahl();
    const int proSpalte = (anzahl + spalten_ - 1) / spalten_;
    const int textHoehe = fontMetrics().height();
    const int breite = (width() - 10) / spalten_;
    const int frei = height() - textHoehe - 5;
    const int hoehe = frei / proSpalte;
    const int oben = textHoehe + 1 + (frei % proSpalte) / 2;
    for (int i = 0; i < anzahl; ++i)
        knoepfe_[static_cast<size_t>(i)]->setGeometry((i / proSpalte) * breite + 8,
                                                      (i % proSpalte) * hoehe + oben, breite, hoehe);
}

namespace {

constexpr int kGitterlinie = 1;

// The cell editor hands every keystroke to the cell at once, so the cell always holds what the
// editor shows, also while the editor is still open.
class SofortDelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(eltern, option, index);
        if (auto* zeile = qobject_cast<QLineEdit*>(editor)) {
            zeile->setFrame(false);
            connect(zeile, &QLineEdit::textEdited, this, [this, zeile] {
                emit const_cast<SofortDelegat*>(this)->commitData(zeile);
            });
        }
        return editor;
    }
};

}  // namespace

Gitter::Gitter(int spalten, int zeilen, int zeilenHoehe, QWidget* eltern)
    : QTableWidget(zeilen - 1, spalten, eltern) {
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(zeilenHoehe + kGitterlinie);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFixedHeight(zeilenHoehe + kGitterlinie);
    setHorizontalHeaderLabels(QStringList(spalten, QString()));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The editor opens on every cell the user moves to, so typing always edits the cell.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new SofortDelegat(this));

    QPalette farben = palette();
    farben.setColor(QPalette::Base, QColor(0, 0xFF, 0xFF));  // aqua
    farben.setColor(QPalette::Text, Qt::black);
    setPalette(farben);
    const QColor fest = farben.color(QPalette::Button);
    for (int z = 0; z < rowCount(); ++z)
        for (int s = 0; s < spalten; ++s) {
            auto* eintrag = new QTableWidgetItem;
            if (s == 0) {
                eintrag->setFlags(Qt::ItemIsEnabled);
                eintrag->setBackground(fest);
            } else {
                eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            }
            setItem(z, s, eintrag);
        }
}

QString Gitter::Zelle(int spalte, int zeile) const {
    if (zeile == 0) {
        const QTableWidgetItem* kopf = horizontalHeaderItem(spalte);
        return kopf ? kopf->text() : QString();
    }
    const QTableWidgetItem* eintrag = item(zeile - 1, spalte);
    return eintrag ? eintrag->text() : QString();
}

void Gitter::ZelleSetzen(int spalte, int zeile, const QString& text) {
    if (zeile == 0) {
        horizontalHeaderItem(spalte)->setText(text);
        return;
    }
    item(zeile - 1, spalte)->setText(text);
}

int Gitter::SpaltenBreite(int spalte) const { return columnWidth(spalte) - kGitterlinie; }

void Gitter::SpaltenBreiteSetzen(int spalte, int breite) { setColumnWidth(spalte, breite + kGitterlinie); }

int Gitter::ZeilenHoehe() const { return verticalHeader()->defaultSectionSize() - kGitterlinie; }

void Gitter::EditorSchliessen() {
    if (!EditorOffen()) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    // The editor is not an index widget: moving the current cell away closes it.
    setCurrentIndex(QModelIndex());
}

}  // namespace Optionen
