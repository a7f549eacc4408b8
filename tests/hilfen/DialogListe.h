// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Qt's own file dialog shows of a file in its detailed list, once it has read the folder.
#include <QAbstractItemModel>
#include <QFileDialog>
#include <QString>
#include <QTest>
#include <QTreeView>

// The text of column `spalte` (3 = the date) in the row of `datei`; empty when the dialog has no
// detailed list or does not show the file within two seconds.
inline QString DialogListenZelle(QFileDialog& dialog, const QString& datei, int spalte) {
    auto* liste = dialog.findChild<QTreeView*>("treeView");
    if (!liste) return {};
    QString text;
    for (int i = 0; i < 100 && text.isEmpty(); ++i) {
        QTest::qWait(20);
        QAbstractItemModel* m = liste->model();
        const QModelIndex wurzel = liste->rootIndex();
        for (int r = 0; r < m->rowCount(wurzel); ++r)
            if (m->index(r, 0, wurzel).data().toString() == datei) text = m->index(r, spalte, wurzel).data().toString();
    }
    return text;
}
