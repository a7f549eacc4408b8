// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QObject;

// The hint of a first start with empty tariff tables.
extern const char* const kTarifHinweis;

// A hint that must not stop whoever starts the program (no tariffs yet, the chosen port is the
// console, no access to the port): one line on standard error at once and, where a
// notification service runs, a desktop notification once the current step is done. Nothing
// waits for an answer; the options dialog shows the same hint beside the setting concerned.
void HinweisGeben(QObject* eltern, const QString& text);
