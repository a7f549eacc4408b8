// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/Eingabegrenzen.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace Optionen {

// Limits typing in the options dialog to numbers their settings can hold. Tippbar judges the whole
// text after each keystroke; validators carry that rule to the line edits and, through a delegate
// wrapped around the grid's own, to the cell editors. There is no intermediate state, so each
// beginning of a valid number must itself be accepted. That works because the ranges in use start
// at 1 or below: on the way to 12, the 1 already fits.
bool Tippbar(QStringView ganz, Zahlenbereich bereich, int hoechstens) {
    // Counts the untrimmed text, so blanks use up room: " 31" is too long for a limit of 2.
    if (hoechstens > 0 && ganz.size() > hoechstens) return false;
    const QStringView text = ganz.trimmed();  // blanks around a number are read as well
    qsizetype i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        // Refuses the minus itself, so "-0" cannot be typed here either, while a plus is accepted
        // in every range.
        if (negativ && bereich.kleinste >= 0) return false;
        ++i;
    }
    if (i == text.size()) return true;  // nothing or a lone sign: no number yet
    int64_t wert = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        wert = wert * 10 + (c - u'0');
        // Stops before the 64-bit value can overflow on long input. The one extra lets
        // "-2147483648" through, whose digits exceed the largest int32_t by 1; without the minus
        // the same digits fail the range test below.
        if (wert > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
    }
    if (negativ) wert = -wert;
    return wert >= bereich.kleinste && wert <= bereich.groesste;
}

namespace {

// Puts a ZahlenGrenze on the editor that the grid's own delegate makes and leaves all the rest
// (how cells are drawn, edited and taken over) to that delegate.
class BegrenzterDelegat : public QStyledItemDelegate {
public:
    // The inner delegate is borrowed, not owned, and must live as long as this one is used.
    BegrenzterDelegat(QAbstractItemDelegate* innen, Zahlenbereich bereich, QObject* eltern)
        : QStyledItemDelegate(eltern), innen_(innen), bereich_(bereich) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = innen_->createEditor(eltern, option, index);
        // The validator belongs to the editor and goes with it. An editor of another kind is
        // passed on without a limit.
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

void FeldBegrenzen(QLineEdit* feld, Zahlenbereich bereich, int hoechstens) {
    const QValidator* alt = feld->validator();
    feld->setValidator(new ZahlenGrenze(bereich, hoechstens, feld));
    // The line edit does not own its validator, so a replaced one is deleted here, but only if it
    // is a child of the field; another owner may still use it. The new one is set first, so the
    // field never points to a deleted validator.
    if (alt && alt->parent() == feld) delete alt;
}

}  // namespace

void ZellenBegrenzen(QAbstractItemView* gitter, int spalte, Zahlenbereich bereich) {
    // This asks for the grid-wide delegate, not the column's, so a second call for the same column
    // replaces the limit and does not wrap the first wrapper.
    gitter->setItemDelegateForColumn(spalte, new BegrenzterDelegat(gitter->itemDelegate(), bereich, gitter));
}

void OptionenEingabenBegrenzen(QWidget* dialog) {
    // The two fields of the billing reminder keep their limit of two characters.
    const struct {
        const char* name;
        Zahlenbereich bereich;
        int hoechstens;
    } felder[] = {
        {"EditTelefoneinheit", kNichtNegativ, 0},       // EinheitenKosten, Pfennig
        {"EditOnlineGrundkosten", kNichtNegativ, 0},    // OnlineGrundkosten, Pfennig
        {"EditOnlineFreistunden", kGanzzahl, 0},        // OnlineFreidauer, seconds
        {"EditOnlineEinheitDauer", kNichtNegativ, 0},   // OnlineDauer, seconds
        {"EditOnlineEinheitKosten", kNichtNegativ, 0},  // OnlineKosten, Pfennig
        {"EditAbrechnungsTag", kAbrechnungstag, 2},     // OnlineAbrechnung
        {"EditAbrechnungsMonat", kAbrechnungsmonat, 2}, // LogbuchMonat + 1
        {"EditZusatzFreidauer", kGanzzahl, 0},          // ZusatzFreidauer, seconds
        {"EditKostengrenze", kNichtNegativ, 0},         // Kostengrenze, Pfennig, 0 = none
    };
    // The controls must exist by now: a name that is not found is skipped silently and its field
    // stays without a limit.
    for (const auto& f : felder)
        if (auto* feld = dialog->findChild<QLineEdit*>(QString::fromLatin1(f.name)))
            FeldBegrenzen(feld, f.bereich, f.hoechstens);

    if (auto* tarife = dialog->findChild<QAbstractItemView*>(QStringLiteral("TabelleTarife")))
        for (int spalte = 1; spalte <= 3; ++spalte) ZellenBegrenzen(tarife, spalte, kTarifzelle);
}

}  // namespace Optionen
