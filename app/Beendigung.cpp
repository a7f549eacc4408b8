// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Beendigung.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ui/Meldungen/Meldungen.h"

namespace {

int signalPaar[2] = {-1, -1};

// Only async-signal-safe work here: the message loop picks the byte up.
void SignalEmpfangen(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPaar[0], &c, 1);
}

}  // namespace

Beendigung::Beendigung(Meldungen& meldungen) : meldungen_(meldungen) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPaar) != 0) return;
    for (int fd : signalPaar) ::fcntl(fd, F_SETFL, O_NONBLOCK);
    auto* melder = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read, this);
    connect(melder, &QSocketNotifier::activated, this, [this] {
        char puffer[16];
        while (::read(signalPaar[1], puffer, sizeof puffer) > 0) {
        }
        Beenden();
    });
    struct sigaction aktion {};
    aktion.sa_handler = SignalEmpfangen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &aktion, nullptr);
}

void Beendigung::HauptfensterSetzen(QWidget& hauptfenster) {
    hauptfenster_ = &hauptfenster;
    if (angefordert_) QTimer::singleShot(0, this, [this] { Beenden(); });
}

void Beendigung::Beenden() {
    angefordert_ = true;
    meldungen_.OhneBenutzer();
    // An open dialog or message box is cancelled first, as if the user had closed it.
    // A dialog may refuse (a logbook window stays open while its notes cannot be written):
    // the program ends all the same.
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
        if (dialog == QApplication::activeModalWidget()) dialog->hide();
    }
    if (hauptfenster_) hauptfenster_->close();
}
