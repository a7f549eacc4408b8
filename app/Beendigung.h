// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class QWidget;
class Meldungen;

// Turns SIGTERM, SIGINT and SIGHUP (logout, shutdown, kill, the terminal closing) into closing
// the main window, so that its saves run as they do when the user closes it. Installed before
// the windows are created, so that a signal during the start (a message box of the start-up)
// is kept until the main window can be closed. Nobody is there to answer a message box then:
// from the signal on, messages (a refused save of the closing, say) go to standard error.
class Beendigung : public QObject {
public:
    explicit Beendigung(Meldungen& meldungen);
    // The window to close; a signal that came before is acted on now.
    void HauptfensterSetzen(QWidget& hauptfenster);

private:
    void Beenden();

    Meldungen& meldungen_;
    QWidget* hauptfenster_ = nullptr;
    bool angefordert_ = false;
};
