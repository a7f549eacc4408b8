// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Qt's own file dialog shows of a file in its detailed list, once it has read the folder.
#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QString>
#include <QTest>
#include <QTreeView>

// The text of column `spalte` (3 = the date) in the row of `datei`; empty when the dialog has no
// detailed list or does not show the file within 20 seconds (it reads the folder on a thread).
inline QString DialogListenZelle(QFileDialog& dialog, const QString& datei, int spalte) {
    auto* liste = dialog.findChild<QTreeView*>("treeView");
    if (!liste) return {};
    QString text;
    (void)QTest::qWaitFor(
        [&] {
            QAbstractItemModel* m = liste->model();
            const QModelIndex wurzel = liste->rootIndex();
            for (int r = 0; r < m->rowCount(wurzel); ++r)
                if (m->index(r, 0, wurzel).data().toString() == datei) text = m->index(r, spalte, wurzel).data().toString();
            return !text.isEmpty();
        },
        20000);
    return text;
}

// A small file `name` in `ordner`, last changed on 24.03.1996 at 20:05:09, for the date column.
inline bool AlteDateiAnlegen(const QString& ordner, const QString& name) {
    QFile datei(QDir(ordner).filePath(name));
    if (!datei.open(QIODevice::WriteOnly) || datei.write("x") != 1) return false;
    datei.close();
    if (!datei.open(QIODevice::ReadWrite)) return false;
    return datei.setFileTime(QDateTime(QDate(1996, 3, 24), QTime(20, 5, 9)), QFileDevice::FileModificationTime);
}
