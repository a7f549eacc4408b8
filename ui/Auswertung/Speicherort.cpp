// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Speicherort.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

QString SpeicherortWaehlen(QWidget* eltern, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung) {
    static QString ordner;  // the folder chosen last in this run
    if (ordner.isEmpty()) ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(eltern, titel, QDir(ordner).filePath(dateiname), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(endung);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString pfad = dialog.selectedFiles().first();
    ordner = QFileInfo(pfad).absolutePath();
    return pfad;
}
