// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/Zahlenfelder.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <limits>

#include "ui/Optionen/Bedienelemente.h"

namespace Optionen {

// Three outcomes: not lesbar, lesbar without wert (empty text or a lone sign), and lesbar with
// wert. " -12 " gives negativ and -12, while "1 2" is unreadable because only outer blanks are
// trimmed.
Eingabezahl EingabeLesen(QStringView ganz) {
    const QStringView text = ganz.trimmed();  // blanks around a number are read as well
    Eingabezahl e;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        e.negativ = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) {  // nothing or a lone sign: no number yet
        e.lesbar = true;
        return e;
    }
    int64_t wert = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return e;
        wert = wert * 10 + (c - u'0');
        // The limit is one above the 32-bit maximum so that -2147483648 can be read; +2147483648
        // passes too, and callers must check the range. Testing after each digit keeps the int64_t
        // from overflowing, however long the text is.
        if (wert > int64_t{std::numeric_limits<int32_t>::max()} + 1) return e;
    }
    e.lesbar = true;
    e.wert = e.negativ ? -wert : wert;
    return e;
}

int32_t ZahlOderBisher(QStringView text, int32_t bisher) {
    const Eingabezahl e = EingabeLesen(text);
    // The range test has to come before the narrowing cast, since 2147483648 counts as readable.
    if (!e.lesbar || !e.wert || !kGanzzahl.Enthaelt(*e.wert)) return bisher;
    return static_cast<int32_t>(*e.wert);
}

// Runs on every intermediate text: with 1 to 31, "3" and then "31" pass, while "32" is refused.
// The length counts blanks and sign too.
bool Tippbar(QStringView text, Zahlenbereich bereich, int hoechstens) {
    if (hoechstens > 0 && text.size() > hoechstens) return false;
    const Eingabezahl e = EingabeLesen(text);
    // A lone "-" has no number to test against the range, so the sign is refused here; this also
    // refuses "-0".
    if (!e.lesbar || (e.negativ && bereich.kleinste >= 0)) return false;
    return !e.wert || bereich.Enthaelt(*e.wert);
}

namespace {

// Puts a ZahlenGrenze on the editor that the grid's own delegate makes and leaves all the rest
// (how cells are drawn, edited and taken over) to that delegate.
class BegrenzterDelegat : public QStyledItemDelegate {
public:
    // innen is borrowed, not owned, and must outlive this delegate.
    BegrenzterDelegat(QAbstractItemDelegate* innen, Zahlenbereich bereich, QObject* eltern)
        : QStyledItemDelegate(eltern), innen_(innen), bereich_(bereich) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = innen_->createEditor(eltern, option, index);
        // The editor is the validator's parent, so both are destroyed together. 0 means no length
        // limit.
        if (auto* zeile = qobject_cast<QLineEdit*>(editor)) zeile->setValidator(new ZahlenGrenze(bereich_, 0, zeile));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        innen_->setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override {
        innen_->setModelData(editor, modell, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        innen_->updateEditorGeometry(editor, option, index);
    }
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        innen_->paint(maler, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return innen_->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate* innen_;
    Zahlenbereich bereich_;
};

}  // namespace

void FeldBegrenzen(QLineEdit* feld, Zahlenbereich bereich) {
    const QValidator* alt = feld->validator();
    const auto* laenge = qobject_cast<const LaengenGrenze*>(alt);
    feld->setValidator(new ZahlenGrenze(bereich, laenge ? laenge->Hoechstens() : 0, feld));
    // setValidator does not delete the previous validator, so one owned by the field is freed
    // here, after its length has been read.
    if (alt && alt->parent() == feld) delete alt;
}

void ZellenBegrenzen(QAbstractItemView* gitter, int spalte, Zahlenbereich bereich) {
    // The view does not take ownership of a column delegate, hence the grid as parent. The grid's
    // delegate is fetched once, so one set later is not used for this column.
    gitter->setItemDelegateForColumn(spalte, new BegrenzterDelegat(gitter->itemDelegate(), bereich, gitter));
}

}  // namespace Optionen
