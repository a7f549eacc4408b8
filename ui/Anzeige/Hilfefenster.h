// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

// The program's own help window: the German manual from the resources, opened at a topic.
// Non-modal; it stays usable while one of the program's modal dialogs is open.
class Hilfefenster : public QWidget {
    Q_OBJECT
public:
    explicit Hilfefenster(QWidget* parent = nullptr);

    // Shows the window at the topic's anchor ("Topic_00000", ...); "" = the start.
    void Zeigen(const QString& thema);
    QString Thema() const { return thema_; }

    QTextBrowser* Browser = nullptr;

protected:
    // Escape closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString thema_;
};
