// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Hilfefenster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

Hilfefenster::Hilfefenster(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Hilfefenster");
    setWindowTitle(QString::fromUtf8("AOL-Kostrix – Hilfe"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 520);
    Browser = new QTextBrowser(this);
    Browser->setObjectName("HilfeText");
    Browser->setOpenExternalLinks(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Browser);
    Browser->setSource(QUrl("qrc:/anzeige/hilfe.html"));
}

void Hilfefenster::Zeigen(const QString& thema) {
    // While a modal dialog of the program is open, only its own windows take input: the help
    // window then belongs to that dialog, so that it can be read and scrolled.
    QWidget* eltern = QApplication::activeModalWidget();
    if (eltern == this) eltern = nullptr;
    if (parentWidget() != eltern) {
        const QRect ort = geometry();
        const bool warSichtbar = isVisible();
        setParent(eltern, Qt::Window);
        if (warSichtbar) setGeometry(ort);
    }
    thema_ = thema;
    show();
    raise();
    activateWindow();
    // Scrolled once the window is shown, so that the text has its layout.
    Browser->scrollToAnchor(thema.isEmpty() ? QStringLiteral("Inhalt") : thema);
}

void Hilfefenster::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
