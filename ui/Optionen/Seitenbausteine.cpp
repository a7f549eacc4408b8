// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/Seitenbausteine.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>

#include "ui/Optionen/Bedienelemente.h"

namespace Optionen {

void Faerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

QLabel* Beschriftung(QWidget* eltern, const char* name, int x, int y, const QString& text,
                     const QColor& farbe) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Faerben(l, farbe);
    l->adjustSize();
    l->move(x, y);
    return l;
}

QLabel* Umbruchtext(QWidget* eltern, const char* name, QRect platz, const QString& text,
                    const QColor& farbe, Qt::Alignment ausrichtung) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setAlignment(ausrichtung | Qt::AlignTop);
    Faerben(l, farbe);
    l->setGeometry(platz);
    return l;
}

QLineEdit* Eingabe(QWidget* eltern, const char* name, QRect platz, const QString& text,
                   int hoechstens) {
    auto* e = new QLineEdit(text, eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(platz);
    if (hoechstens > 0) e->setValidator(new LaengenGrenze(hoechstens, e));
    return e;
}

QCheckBox* Ankreuzfeld(QWidget* eltern, const char* name, QRect platz, const QString& text) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QString::fromLatin1(name));
    // Wide enough for its caption: the boxes have free room to their right.
    platz.setWidth(std::max(platz.width(), c->sizeHint().width()));
    c->setGeometry(platz);
    return c;
}

// The explanatory texts are broken into lines for their box: they get the largest size up to
// the dialog's at which every line fits without wrapping.
QPlainTextEdit* Merktext(QWidget* eltern, const char* name, QRect platz, const QStringList& zeilen) {
    auto* m = new QPlainTextEdit(eltern);
    m->setObjectName(QString::fromLatin1(name));
    m->setGeometry(platz);
    m->setReadOnly(true);
    m->setPlainText(zeilen.join(QLatin1Char('\n')));
    const int rand = 2 * (m->frameWidth() + qCeil(m->document()->documentMargin())) + 2;
    QFont schrift = m->font();
    for (int groesse = schrift.pixelSize(); groesse > 6; --groesse) {
        schrift.setPixelSize(groesse);
        const QFontMetrics fm(schrift);
        int breiteste = 0;
        for (const QString& z : zeilen) breiteste = std::max(breiteste, fm.horizontalAdvance(z));
        if (breiteste <= platz.width() - rand &&
            fm.lineSpacing() * zeilen.size() <= platz.height() - rand)
            break;
    }
    m->setFont(schrift);
    return m;
}

}  // namespace Optionen
