#pragma once
#include <QObject>

class QWidget;

// Turns SIGTERM, SIGINT and SIGHUP (logout, shutdown, kill, the terminal closing) into closing
// the main window, so that its saves run as they do when the user closes it. Installed before
// the windows are created, so that a signal during the start (a message box of the start-up)
// is kept until the main window can be closed.
class Beendigung : public QObject {
public:
    Beendigung();
    // The window to close; a signal that came before is acted on now.
    void HauptfensterSetzen(QWidget& hauptfenster);

private:
    void Beenden();

    QWidget* hauptfenster_ = nullptr;
    bool angefordert_ = false;
};
