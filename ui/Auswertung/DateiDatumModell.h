// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIdentityProxyModel>

#include "core/DatumZeit.h"

// The file list's dates as the program writes dates; the platform would write them in the
// system locale's short form, which on many systems puts the month first. Given to a file
// dialog as its proxy model.
class DateiDatumModell : public QIdentityProxyModel {
public:
    DateiDatumModell(const Trenner& trenner, QObject* eltern) : QIdentityProxyModel(eltern), trenner_(trenner) {}

    QVariant data(const QModelIndex& index, int rolle) const override;

private:
    Trenner trenner_;
};
