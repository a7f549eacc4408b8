// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Speicherort.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "ui/Auswertung/DateiDatumModell.h"

namespace {

QString& LetzterOrdner() {
    static QString ordner;  // the folder chosen last in this run
    return ordner;
}

}  // namespace

QString SpeicherOrdner(const QString& zuletzt) {
    if (!zuletzt.isEmpty() && QDir(zuletzt).exists()) return zuletzt;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that was never made would leave the dialog in the working directory.
    if (!dokumente.isEmpty() && QDir(dokumente).exists()) return dokumente;
    return QDir::homePath();
}

void SpeicherortEinrichten(QFileDialog& dialog, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung, const Trenner& trenner) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new DateiDatumModell(trenner, &dialog));
    dialog.setWindowTitle(titel);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(endung);
    dialog.setDirectory(SpeicherOrdner(LetzterOrdner()));
    dialog.selectFile(dateiname);
}

QString SpeicherortWaehlen(QWidget* eltern, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung) {
    QFileDialog dialog(eltern);
    SpeicherortEinrichten(dialog, titel, dateiname, filter, endung);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString pfad = dialog.selectedFiles().first();
    LetzterOrdner() = QFileInfo(pfad).absolutePath();
    return pfad;
}
