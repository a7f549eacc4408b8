#include "LogbuchTabelle.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace {

const QColor kSchwarz(0, 0, 0);
const QColor kLila(128, 0, 128);

// The totals row is written in purple, every other row in black.
class SummenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool summe = index.row() == index.model()->rowCount() - 1;
        const QColor farbe = summe ? kLila : kSchwarz;
        option->palette.setColor(QPalette::Text, farbe);
        if (summe) option->palette.setColor(QPalette::HighlightedText, farbe);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

    // Escape in a note keeps what was typed and goes on to the window, which leaves as
    // "&Zurück" does; without this the editor would swallow the key and drop the text.
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            if (auto* editor = qobject_cast<QWidget*>(objekt)) {
                emit commitData(editor);
                QKeyEvent weiter(QEvent::KeyPress, Qt::Key_Escape, static_cast<QKeyEvent*>(e)->modifiers());
                QCoreApplication::sendEvent(editor->window(), &weiter);
                return true;
            }
        return QStyledItemDelegate::eventFilter(objekt, e);
    }
};

// Refuses the cells that may not become current, so neither the cell cursor nor the
// selection moves onto them.
class ZellenAuswahl : public QItemSelectionModel {
public:
    ZellenAuswahl(QAbstractItemModel* model, LogbuchTabelle* tabelle)
        : QItemSelectionModel(model, tabelle), tabelle_(tabelle) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags befehl) override {
        if (index.isValid() && !tabelle_->IstWaehlbar(index)) return;
        QItemSelectionModel::setCurrentIndex(index, befehl);
    }

    void select(const QItemSelection& auswahl, QItemSelectionModel::SelectionFlags befehl) override {
        if (!tabelle_->ZelleWaehlbar || auswahl.isEmpty()) {
            QItemSelectionModel::select(auswahl, befehl);
            return;
        }
        QItemSelection erlaubt;
        for (const QModelIndex& i : auswahl.indexes())
            if (tabelle_->IstWaehlbar(i)) erlaubt.select(i, i);
        if (erlaubt.isEmpty()) return;
        QItemSelectionModel::select(erlaubt, befehl);
    }
    using QItemSelectionModel::select;

private:
    LogbuchTabelle* tabelle_;
};

}  // namespace

// The fixed cell above the entry numbers, drawn like the other titles.
class LogbuchEcke : public QWidget {
public:
    explicit LogbuchEcke(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QString text;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = rect();
        opt.text = text;
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.palette.setColor(QPalette::ButtonText, kSchwarz);
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
};

LogbuchTabelle::LogbuchTabelle(int spalten, QWidget* parent)
    : QTableWidget(parent), spalten_(spalten < 1 ? 1 : spalten) {
    setObjectName("TabelleLogbuch");
    setColumnCount(spalten_ - 1);

    QFont schrift("Arial");
    schrift.setPixelSize(15);
    setFont(schrift);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, kSchwarz);
    pal.setColor(QPalette::ButtonText, kSchwarz);
    setPalette(pal);

    setItemDelegate(new SummenDelegate(this));
    setSelectionModel(new ZellenAuswahl(model(), this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a text wider than its cell is cut, as in a grid
    setCornerButtonEnabled(false);
    // Tab moves on to the window's next control, not to the next cell.
    setTabKeyNavigation(false);

    QHeaderView* oben = horizontalHeader();
    oben->setFont(schrift);
    oben->setDefaultSectionSize(65);
    oben->setMinimumSectionSize(1);
    oben->setSectionResizeMode(QHeaderView::Interactive);
    oben->setSectionsClickable(false);
    oben->setHighlightSections(false);
    oben->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    oben->setFixedHeight(17);

    QHeaderView* links = verticalHeader();
    links->setFont(schrift);
    links->setMinimumSectionSize(1);
    links->setDefaultSectionSize(17);
    links->setSectionResizeMode(QHeaderView::Fixed);
    links->setSectionsClickable(false);
    links->setHighlightSections(false);
    links->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    links->setFixedWidth(breite0_);

    for (int c = 1; c < spalten_; ++c) setHorizontalHeaderItem(c - 1, new QTableWidgetItem());

    ecke_ = new LogbuchEcke(this);
    ecke_->setFont(schrift);
    ZeilenSetzen(1);
}

int LogbuchTabelle::Zeilen() const { return rowCount() + 1; }
int LogbuchTabelle::Spalten() const { return spalten_; }

void LogbuchTabelle::ZeilenSetzen(int zeilen) {
    if (zeilen < 1) zeilen = 1;
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::NoHint);
    setRowCount(0);
    setRowCount(zeilen - 1);
    for (int r = 0; r < zeilen - 1; ++r) {
        setVerticalHeaderItem(r, new QTableWidgetItem());
        for (int c = 0; c < spalten_ - 1; ++c) {
            auto* item = new QTableWidgetItem();
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (c + 1 == bearbeitbar_) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            setItem(r, c, item);
        }
    }
    ZeilenKopfFaerben();
}

void LogbuchTabelle::ZeilenKopfFaerben() {
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* kopf = verticalHeaderItem(r))
            kopf->setForeground(r == rowCount() - 1 ? kLila : kSchwarz);
}

QString LogbuchTabelle::Zelle(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= spalten_ || zeile < 0 || zeile >= Zeilen()) return {};
    if (zeile == 0 && spalte == 0) return ecke_->text;
    const QTableWidgetItem* item = zeile == 0    ? horizontalHeaderItem(spalte - 1)
                                   : spalte == 0 ? verticalHeaderItem(zeile - 1)
                                                 : this->item(zeile - 1, spalte - 1);
    return item ? item->text() : QString();
}

void LogbuchTabelle::ZelleSetzen(int spalte, int zeile, const QString& text) {
    if (spalte < 0 || spalte >= spalten_ || zeile < 0 || zeile >= Zeilen()) return;
    if (zeile == 0 && spalte == 0) {
        ecke_->text = text;
        ecke_->update();
        return;
    }
    QTableWidgetItem* item = zeile == 0    ? horizontalHeaderItem(spalte - 1)
                             : spalte == 0 ? verticalHeaderItem(zeile - 1)
                                           : this->item(zeile - 1, spalte - 1);
    if (item) item->setText(text);
}

int LogbuchTabelle::SpaltenBreite(int spalte) const {
    if (spalte == 0) return breite0_;
    if (spalte < 0 || spalte >= spalten_) return 0;
    return columnWidth(spalte - 1);
}

void LogbuchTabelle::SpaltenBreiteSetzen(int spalte, int breite) {
    if (spalte == 0) {
        breite0_ = breite;
        verticalHeader()->setFixedWidth(breite);
        updateGeometries();
    } else if (spalte > 0 && spalte < spalten_) {
        setColumnWidth(spalte - 1, breite);
    }
}

void LogbuchTabelle::BearbeitbareSpalteSetzen(int spalte) {
    bearbeitbar_ = spalte;
    setEditTriggers(spalte > 0 ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < spalten_ - 1; ++c)
            if (QTableWidgetItem* i = item(r, c)) {
                Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
                if (c + 1 == bearbeitbar_) flags |= Qt::ItemIsEditable;
                i->setFlags(flags);
            }
}

bool LogbuchTabelle::IstWaehlbar(const QModelIndex& index) const {
    return !ZelleWaehlbar || ZelleWaehlbar(index.column() + 1, index.row() + 1);
}

void LogbuchTabelle::AktuelleZelleSetzen(int spalte, int zeile) {
    if (spalte < 1 || zeile < 1 || spalte >= spalten_ || zeile >= Zeilen()) return;
    setCurrentCell(zeile - 1, spalte - 1, QItemSelectionModel::ClearAndSelect);
}

int LogbuchTabelle::AktuelleSpalte() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : -1;
}

int LogbuchTabelle::AktuelleZeile() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : -1;
}

void LogbuchTabelle::EditorUebernehmen() {
    if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
}

DruckTabelle LogbuchTabelle::Druckbild() const {
    DruckTabelle d(Zeilen(), spalten_);
    for (int c = 0; c < spalten_; ++c) d.breiten[static_cast<size_t>(c)] = SpaltenBreite(c);
    for (int r = 0; r < Zeilen(); ++r)
        for (int c = 0; c < spalten_; ++c) d.ZelleSetzen(c, r, Zelle(c, r).toStdString());
    return d;
}

void LogbuchTabelle::updateGeometries() {
    QTableWidget::updateGeometries();
    if (!ecke_) return;
    const QRect r(frameWidth(), frameWidth(), breite0_, horizontalHeader()->height());
    ecke_->setGeometry(r);
    ecke_->raise();
}

void LogbuchTabelle::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab in a cell editor keeps what was typed and leaves the table, as Tab from the table does.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}
