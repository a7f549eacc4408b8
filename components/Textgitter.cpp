// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Textgitter.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "components/TextgitterLinie.h"

namespace {

// Shows a grid of text cells as a table view with an optional fixed first column, and sets its own
// rules for typed text, the cell cursor, Tab and Escape. The constructor of Textgitter joins the
// parts: the model supplies the cells, GitterDelegat creates the editors and passes on each edit
// at once, ZellenAuswahl turns away cells that IstWaehlbar rejects, and TextgitterEcke paints the
// title over the fixed column. Callers count the fixed column as column 0 while the view's own
// sections start after it, so positions are converted through the model or by subtracting one.
class GitterDelegat : public QStyledItemDelegate {
public:
    explicit GitterDelegat(Textgitter* gitter) : QStyledItemDelegate(gitter) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(eltern, option, index);
        if (auto* zeile = qobject_cast<QLineEdit*>(editor)) {
            zeile->setFrame(false);
            // Every keystroke is committed, so the typed text does not wait for the editor to
            // close. The cast is needed because createEditor is const and the signal is not.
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
        // Selected text is painted in HighlightedText, so the row's colour has to be put there
        // too.
        if (farbe.isValid()) option->palette.setColor(QPalette::HighlightedText, farbe.value<QColor>());
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

    bool eventFilter(QObject* objekt, QEvent* e) override {
        // The editor's last events (focus and window leaving it) come while the grid is being
        // destroyed, when it is a Textgitter no more: they are left to the editor alone, and no
        // commit goes to the view that is going.
        const Textgitter* gitter = Gitter();
        if (!gitter) return false;
        if (gitter->EscapeGehtAnDasFenster() && e->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            if (auto* editor = qobject_cast<QWidget*>(objekt)) {
                // Without this the editor would swallow the key and drop what was typed.
                emit commitData(editor);
                QKeyEvent weiter(QEvent::KeyPress, Qt::Key_Escape, static_cast<QKeyEvent*>(e)->modifiers());
                // sendEvent delivers before it returns, so the event may live on the stack. The
                // text was committed first, so the window already finds it if it closes on Escape.
                QCoreApplication::sendEvent(editor->window(), &weiter);
                return true;
            }
        return QStyledItemDelegate::eventFilter(objekt, e);
    }

private:
    // The grid that owns the delegate, or none once its destruction has begun.
    const Textgitter* Gitter() const { return qobject_cast<const Textgitter*>(parent()); }
};

// Refuses the cells that may not become current, so neither the cell cursor nor the selection
// moves onto them.
class ZellenAuswahl : public QItemSelectionModel {
public:
    ZellenAuswahl(QAbstractItemModel* model, Textgitter* gitter) : QItemSelectionModel(model, gitter), gitter_(gitter) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags befehl) override {
        // An invalid index passes, because that is how the current cell is cleared;
        // EditorSchliessen relies on it.
        if (index.isValid() && !gitter_->IstWaehlbar(index)) return;
        QItemSelectionModel::setCurrentIndex(index, befehl);
    }

    void select(const QItemSelection& auswahl, QItemSelectionModel::SelectionFlags befehl) override {
        // An empty selection must pass as well, or a plain clear would be lost.
        if (!gitter_->ZelleWaehlbar || auswahl.isEmpty()) {
            QItemSelectionModel::select(auswahl, befehl);
            return;
        }
        QItemSelection erlaubt;
        for (const QModelIndex& i : auswahl.indexes())
            if (gitter_->IstWaehlbar(i)) erlaubt.select(i, i);
        // When every cell is refused, the call ends before a clearing flag in the command can take
        // effect, so the previous selection stays.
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
        // Mouse events go to the grid beneath, as if the corner were not there.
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
    // setModel installs a selection model of its own, so this one has to be set afterwards.
    setSelectionModel(new ZellenAuswahl(modell_, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a text wider than its cell is cut, as in a grid
    setCornerButtonEnabled(false);

    QHeaderView* oben = horizontalHeader();
    // The style's minimum would otherwise widen very narrow columns.
    oben->setMinimumSectionSize(1);
    oben->setSectionResizeMode(QHeaderView::Fixed);
    oben->setSectionsClickable(false);
    oben->setHighlightSections(false);
    oben->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    oben->setFixedHeight(zeilenHoehe + kGitterlinie);

    QHeaderView* links = verticalHeader();
    links->setMinimumSectionSize(1);
    // A section includes its grid line, so the line is added on top and the cell itself keeps
    // zeilenHoehe; ZeilenHoehe() takes it off again.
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

// Returns the width without the grid line, and 0 for a column outside the grid. With a fixed
// column, column 0 is the vertical header and column 3 is the view's section 2.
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
            // The cells' area and the corner are placed from the header's width, so both must be
            // laid out again.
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
    // All columns are asked again, because switching one off must not stop editing while another
    // is still editable.
    for (int c = 0; c < Spalten(); ++c) irgendeine = irgendeine || modell_->Bearbeitbar(c);
    setEditTriggers(irgendeine ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// Without a predicate every cell may be chosen. The predicate receives grid coordinates, with the
// fixed column counted.
bool Textgitter::IstWaehlbar(const QModelIndex& index) const {
    return !ZelleWaehlbar || ZelleWaehlbar(modell_->SpalteVon(index), modell_->ZeileVon(index));
}

void Textgitter::AktuelleZelleSetzen(int spalte, int zeile) {
    const QModelIndex i = modell_->IndexVon(spalte, zeile);
    // Passing an invalid index on would clear the current cell instead of leaving it.
    if (!i.isValid()) return;
    // This runs through ZellenAuswahl, so a refused cell leaves the cursor where it was.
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
    // Writes the text back but leaves the editor open; without an editor on the current cell
    // nothing happens.
    if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
}

void Textgitter::EditorSchliessen() {
    if (!EditorOffen()) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Closing alone does not write the text back, so the commit comes first.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    // The editor is not an index widget: moving the current cell away closes it.
    setCurrentIndex(QModelIndex());
}

// Two places handle Tab: the view's own navigation when no editor is open, and the flag read by
// closeEditor when one is.
void Textgitter::TabVerlaesstGitter(bool ja) {
    tabVerlaesst_ = ja;
    setTabKeyNavigation(!ja);
}

// The view does not know the corner widget, so each new layout puts it over the meeting point of
// both headers, inside the frame, and raises it above them.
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
        // The original hint would open an editor in the neighbouring cell; NoHint only closes this
        // one, and the focus then moves forward for Tab or back for Shift+Tab.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}
