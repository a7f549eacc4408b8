// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <functional>

#include "core/Tageskosten.h"

class QPushButton;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// "Kostenverlauf im Abrechnungszeitraum...": the costs of the period day by day as stacked bars
// (telephone, online), the running total, the cost limit and the forecast as lines.
class TfrmDiagramm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDiagramm(QWidget* parent = nullptr);

    void Zeigen(const Kostenverlauf& verlauf);
    // Writes the chart as a PNG picture, as one atomic replacement of the file; false when the
    // file cannot be written, with the refusal and its reason in `fehlertext` when given.
    bool BildSpeichern(const QString& pfad, QString* fehlertext = nullptr);
    void BitBtnSpeichernClick();

    // Asks for the file name; tests answer in place of the user (empty = cancelled).
    std::function<QString(QWidget*)> dateiWaehlen;
    // A picture that could not be written.
    std::function<void(QWidget*, const QString& text)> fehler;

    QChartView* Ansicht() const { return ansicht_; }

private:
    QChartView* ansicht_;
    QPushButton* BitBtnSpeichern;
    QPushButton* BitBtnOK;
};
