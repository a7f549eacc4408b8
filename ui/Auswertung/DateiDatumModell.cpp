// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/DateiDatumModell.h"

#include <QDateTime>
#include <QFileSystemModel>

// Replaces only the display text of column 3, and only over a QFileSystemModel; other requests
// pass through unchanged. The index is mapped to the source model before its time is read, and an
// invalid time leaves the cell empty.
QVariant DateiDatumModell::data(const QModelIndex& index, int rolle) const {
    constexpr int kDatumSpalte = 3;
    auto* dateien = qobject_cast<QFileSystemModel*>(sourceModel());
    if (rolle != Qt::DisplayRole || index.column() != kDatumSpalte || !dateien)
        return QIdentityProxyModel::data(index, rolle);
    const QDateTime zeit = dateien->lastModified(mapToSource(index));
    if (!zeit.isValid()) return QString();
    const QDate d = zeit.date();
    const QTime u = zeit.time();
    const TDateTime t = KodiereDatumZeit({d.year(), d.month(), d.day()}, {u.hour(), u.minute(), u.second()});
    return QString::fromStdString(DatumZeitText(t, "dd/mm/yyyy hh:mm:ss", trenner_));
}
