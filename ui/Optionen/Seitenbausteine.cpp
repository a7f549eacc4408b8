// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/Seitenbausteine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "components/SchriftEinpassen.h"
#include "ui/Optionen/Bedienelemente.h"

namespace Optionen {

// Creates the labels, edits, check boxes and texts of the option pages. Each one is made as a
// child of `eltern`, which thereby owns it, and gets its object name and place. Where a text has
// to fit, SchriftEinpassen runs last, once text and size are set. Faerben changes the WindowText
// colour alone and leaves the rest of the palette as it was.
void Faerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

QLabel* Beschriftung(QWidget* eltern, const char* name, int x, int y, const QString& text,
                     const QColor& farbe, int raum) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Faerben(l, farbe);
    l->adjustSize();
    l->move(x, y);
    // With x = 18 and the next control at 274, a caller passes 274 - 18 - 2 = 254: a caption 270
    // wide is narrowed to 254 and its font fitted, one 240 wide stays as it is.
    if (raum > 0 && l->width() > raum) {
        l->resize(raum, l->height());
        SchriftEinpassen(l);
    }
    return l;
}

QLabel* Umbruchtext(QWidget* eltern, const char* name, QRect platz, const QString& text,
                    const QColor& farbe, Qt::Alignment ausrichtung) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    // Callers give only the horizontal alignment, as the text is put at the top here.
    l->setAlignment(ausrichtung | Qt::AlignTop);
    Faerben(l, farbe);
    l->setGeometry(platz);
    SchriftEinpassen(l);
    return l;
}

QLineEdit* Eingabe(QWidget* eltern, const char* name, QRect platz, const QString& text,
                   int hoechstens) {
    auto* e = new QLineEdit(text, eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(platz);
    // QLineEdit does not take ownership of a validator, so the edit is made its parent and deletes
    // it.
    if (hoechstens > 0) e->setValidator(new LaengenGrenze(hoechstens, e));
    return e;
}

QCheckBox* Ankreuzfeld(QWidget* eltern, const char* name, QRect platz, const QString& text) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(platz);
    SchriftEinpassen(c);
    return c;
}

QPlainTextEdit* Merktext(QWidget* eltern, const char* name, QRect platz, const QStringList& zeilen) {
    auto* m = new QPlainTextEdit(eltern);
    m->setObjectName(QString::fromLatin1(name));
    m->setGeometry(platz);
    m->setReadOnly(true);
    m->setPlainText(zeilen.join(QLatin1Char('\n')));
    SchriftEinpassen(m);
    return m;
}

}  // namespace Optionen
