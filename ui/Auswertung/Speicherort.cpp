// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/Speicherort.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>

#include "ui/Auswertung/DateiDatumModell.h"

namespace {

QString& LetzterOrdner() {
    static QString ordner;  // the folder a file was saved in last in this run
    return ordner;
}

}  // namespace

QString SpeicherOrdner() {
    const QString& zuletzt = LetzterOrdner();
    if (!zuletzt.isEmpty() && QDir(zuletzt).exists()) return zuletzt;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that was never made would leave the dialog in the working directory.
    if (!dokumente.isEmpty() && QDir(dokumente).exists()) return dokumente;
    return QDir::homePath();
}

void SpeicherOrdnerMerken(const QString& datei) { LetzterOrdner() = QFileInfo(datei).absolutePath(); }

void SpeicherortEinrichten(QFileDialog& dialog, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung, const Trenner& trenner) {
    // Qt's own dialog: only its labels can be given German texts.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new DateiDatumModell(trenner, &dialog));
    dialog.setWindowTitle(titel);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(endung);
    dialog.setLabelText(QFileDialog::LookIn, QString::fromUtf8("Speichern in:"));
    dialog.setLabelText(QFileDialog::FileName, QString::fromUtf8("Datei&name:"));
    dialog.setLabelText(QFileDialog::FileType, QString::fromUtf8("Datei&typ:"));
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("&Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Abbruch"));
    // A label shows its "&" as a shortcut mark only when it has a partner to jump to; Qt gives
    // the file-type label none, so it would show the "&" itself.
    auto* typ = dialog.findChild<QLabel*>("fileTypeLabel");
    auto* typen = dialog.findChild<QComboBox*>("fileTypeCombo");
    if (typ && typen) typ->setBuddy(typen);
    dialog.setDirectory(SpeicherOrdner());
    dialog.selectFile(dateiname);
}

QString SpeicherortWaehlen(QWidget* eltern, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung) {
    QFileDialog dialog(eltern);
    SpeicherortEinrichten(dialog, titel, dateiname, filter, endung);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString pfad = dialog.selectedFiles().first();
    SpeicherOrdnerMerken(pfad);
    return pfad;
}
