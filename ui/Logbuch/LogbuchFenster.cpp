// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/LogbuchFenster.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QScreen>
#include <QTimer>

namespace {

// Draws and arranges what the logbook windows are made of: glyph buttons, a frame held at one
// size, a memo font that fits its box, and a centred position. The size below serves both the
// setup of the frame and the later check that undoes a drag, so the two cannot disagree. The check
// works through a delayed timer owned by the window, while the other helpers act at once and keep
// no state of their own.
const QSize kEntworfeneGroesse(632, 445);

// A white sheet with a black outline.
void Blatt(QPainter& p, const QRect& r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// Paints on a transparent 18 x 18 pixmap, the same size KnopfBauen sets as icon size; change both
// together. Every drawing has to stay within these bounds or it is clipped.
QPixmap GlypheMalen(Glyphe g) {
    QPixmap bild(18, 18);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    switch (g) {
        case Glyphe::Ok:
            p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygon({QPoint(3, 9), QPoint(7, 14), QPoint(15, 4)}));
            break;
        case Glyphe::Hilfe: {
            p.setPen(QPen(QColor(0, 0, 128), 1));
            p.setBrush(QColor(255, 255, 0));
            p.drawEllipse(QRect(1, 1, 15, 15));
            p.setFont(Schrift("Arial", 13, true));
            p.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, "?");
            break;
        }
        case Glyphe::Loeschen:
            p.setPen(QPen(QColor(192, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(4, 4, 14, 14);
            p.drawLine(14, 4, 4, 14);
            break;
        case Glyphe::Drucken:
            Blatt(p, QRect(5, 1, 8, 7));
            // The order matters: the grey body covers the lower edge of the sheet, and the white
            // tray then covers part of the body. The black pen is still the one Blatt left set.
            p.setBrush(QColor(160, 160, 160));
            p.drawRect(1, 7, 16, 7);
            p.setBrush(Qt::white);
            p.drawRect(4, 12, 10, 5);
            break;
        case Glyphe::Leeren:
            Blatt(p, QRect(3, 1, 11, 15));
            p.setPen(QPen(QColor(192, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(2, 15, 15, 2);
            break;
        case Glyphe::Neu:
            Blatt(p, QRect(2, 1, 11, 15));
            p.setPen(QPen(QColor(0, 128, 0), 2));
            p.drawLine(13, 9, 13, 17);
            p.drawLine(9, 13, 17, 13);
            break;
        case Glyphe::Aendern:
            p.setPen(QPen(QColor(128, 64, 0), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(4, 14, 14, 4);
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(2, 16, 4, 14);
            break;
    }
    return bild;
}

// Enter on a button that has the focus presses that button, not the window's default button.
class EingabeDrueckt : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on a button, this sees the key before the button does. Returning true ends the
    // handling there, so the dialog does not press its default button as well.
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<QKeyEvent*>(e);
            // The Enter key of the number pad carries KeypadModifier, so that one is masked out.
            // Repeats of a held key and combinations with Shift, Ctrl or Alt are passed on
            // unhandled.
            if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) && !taste->isAutoRepeat() &&
                (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (auto* knopf = qobject_cast<QPushButton*>(ziel); knopf && knopf->isEnabled()) {
                    knopf->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(ziel, e);
    }
};

}  // namespace

QFont Schrift(const char* familie, int pixel, bool fett) {
    QFont f(familie);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

QPushButton* KnopfBauen(QWidget* eltern, const QString& name, const QString& text, Glyphe glyphe,
                        int pixel, int links, int oben, int breite, int hoehe) {
    auto* knopf = new QPushButton(text, eltern);
    knopf->setObjectName(name);
    knopf->setFont(Schrift("System", pixel, true));
    QPalette pal = knopf->palette();
    pal.setColor(QPalette::ButtonText, Qt::black);
    knopf->setPalette(pal);
    knopf->setIcon(QIcon(GlypheMalen(glyphe)));
    knopf->setIconSize(QSize(18, 18));
    // In a dialog an auto-default button becomes the default one when it gets the focus. With this
    // off, the default stays with the button chosen by setDefault, and the filter below handles
    // Enter on a focused button.
    knopf->setAutoDefault(false);
    // The filter is a child of the button and is deleted with it.
    knopf->installEventFilter(new EingabeDrueckt(knopf));
    knopf->setGeometry(links, oben, breite, hoehe);
    return knopf;
}

void LogbuchRahmenEinrichten(QDialog* fenster) {
    // CustomizeWindowHint switches off the usual decorations, so only the listed ones appear and
    // there is no minimise box. Changing the flags hides a visible window, so this belongs before
    // the first showing.
    fenster->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                            Qt::WindowCloseButtonHint);
    fenster->setSizeGripEnabled(false);
    // Smaller than designed is refused by the window manager itself; larger is undone below.
    fenster->setMinimumSize(kEntworfeneGroesse);
    fenster->resize(kEntworfeneGroesse);
}

void RahmenGroesseHalten(QDialog* fenster) {
    // Used twice, now and again when the timer fires, because the window may have been maximised
    // or hidden in between.
    const auto gehalten = [](const QDialog* f) {
        return f->isVisible() && !(f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    };
    // A timer already running is not stopped here; it checks the size itself and then finds
    // nothing to do.
    if (!gehalten(fenster) || fenster->size() == kEntworfeneGroesse) return;
    // Asked again a moment later: a window manager that maximises may send the new size before
    // the new state, and a drag sends sizes until the button is released.
    auto* warten = fenster->findChild<QTimer*>(QStringLiteral("RahmenGroesseHalten"), Qt::FindDirectChildrenOnly);
    // The timer is found by its name among the window's direct children, so each window gets a
    // single one, however many resize events arrive, and it goes with the window.
    if (!warten) {
        warten = new QTimer(fenster);
        warten->setObjectName(QStringLiteral("RahmenGroesseHalten"));
        warten->setSingleShot(true);
        warten->setInterval(250);
        QObject::connect(warten, &QTimer::timeout, fenster, [fenster, gehalten] {
            // A frame dragged to 700 x 500 goes back to 632 x 445 here. That resize leads to
            // another resize event, which ends at the size check above, so there is no loop.
            if (gehalten(fenster) && fenster->size() != kEntworfeneGroesse) fenster->resize(kEntworfeneGroesse);
        });
    }
    // Starting a running timer begins its 250 ms anew, so during a drag the correction waits until
    // the sizes stop coming.
    warten->start();
}

void MerktextEinpassen(QPlainTextEdit* memo, int groesste) {
    // Laid out line by line as the memo lays out its text: the same width, margin and wrapping,
    // with a pixel to spare for the rounding of each line.
    const QRect innen = memo->contentsRect();
    const qreal rand = memo->document()->documentMargin();
    const qreal zeilenBreite = innen.width() - 2 * rand;
    const QStringList absaetze = memo->toPlainText().split(QLatin1Char('\n'));
    QTextOption umbruch;
    umbruch.setWrapMode(memo->wordWrapMode());
    QFont f = memo->font();
    int px = groesste;
    // Tries each size from `groesste` downwards and stops at the first that fits. If none does,
    // the loop ends with 6, which is used without being measured; a `groesste` of 6 or less is
    // likewise taken as it is.
    for (; px > 6; --px) {
        f.setPixelSize(px);
        qreal hoehe = 2 * rand + 1;
        for (const QString& absatz : absaetze) {
            QTextLayout satz(absatz, f);
            satz.setTextOption(umbruch);
            satz.beginLayout();
            for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
                // The width decides how much text the line takes, so it must be set before the
                // next createLine; an invalid line means the paragraph is used up.
                zeile.setLineWidth(zeilenBreite);
                // With a margin of 4 and two lines of height 14 without leading, the sum is 2 * 4
                // + 1 + 2 * (14 + 1) = 39. A negative leading counts as 0, so it cannot make the
                // text seem shorter.
                hoehe += zeile.height() + std::max<qreal>(0, zeile.leading()) + 1;
            }
            satz.endLayout();
        }
        if (hoehe <= innen.height()) break;
    }
    f.setPixelSize(px);
    memo->setFont(f);
}

void Zentrieren(QWidget* fenster) {
    QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!schirm) return;
    const QRect flaeche = schirm->availableGeometry();
    const QRect rahmen = fenster->frameGeometry();
    // The frame is measured with its title bar, and the origin of the area is added because a
    // second screen or a panel can shift it: an area starting at 1920 and 1920 wide puts a frame
    // 640 wide at 1920 + 640 = 2560.
    fenster->move(flaeche.left() + (flaeche.width() - rahmen.width()) / 2,
                  flaeche.top() + (flaeche.height() - rahmen.height()) / 2);
}

QPixmap LogbuchBild() {
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // A closed book: purple cover, white pages.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(8, 5, 20, 23);
    // The cover is painted over the pages, which therefore show only as a strip at the right and
    // bottom edges.
    p.setBrush(kLogbuchLila);
    p.drawRect(5, 3, 20, 24);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(9, 3, 9, 27);
    p.drawLine(12, 10, 21, 10);
    p.drawLine(12, 13, 21, 13);
    return bild;
}
