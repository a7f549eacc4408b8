// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Begleitprogramm.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void BegleitprogrammStarten(const std::string& startdatei) {
    if (startdatei.empty()) return;
    const QFileInfo datei(QString::fromStdString(startdatei));
    if (!datei.exists() || !datei.isFile()) return;
    // The program itself, with no shell between: its name is never parsed as a command.
    if (datei.isExecutable()) {
        QProcess::startDetached(datei.absoluteFilePath(), {}, datei.absolutePath());
        return;
    }
    // A document: the desktop's default program for it, as the shell's default action.
    QDesktopServices::openUrl(QUrl::fromLocalFile(datei.absoluteFilePath()));
}
