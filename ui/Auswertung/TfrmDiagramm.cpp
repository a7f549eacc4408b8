// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/TfrmDiagramm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>

#include "core/Formate.h"
#include "ui/Meldungen/Meldungen.h"
#include "ui/Auswertung/Speicherort.h"

namespace {

double Dm(int32_t pfennig) { return pfennig / 100.0; }

QString TagText(const Datum& d) {
    return QStringLiteral("%1.%2.").arg(d.tag, 2, 10, QLatin1Char('0')).arg(d.monat, 2, 10, QLatin1Char('0'));
}

QString DatumText(const Datum& d) { return TagText(d) + QString::number(d.jahr); }

QLineSeries* Linie(const QString& name, const QColor& farbe, Qt::PenStyle stil) {
    auto* linie = new QLineSeries;
    linie->setName(name);
    QPen stift(farbe);
    stift.setWidth(2);
    stift.setStyle(stil);
    linie->setPen(stift);
    return linie;
}

}  // namespace

TfrmDiagramm::TfrmDiagramm(QWidget* parent) : QDialog(parent) {
    setObjectName("frmDiagramm");
    setWindowTitle("Kostenverlauf im Abrechnungszeitraum...");
    resize(800, 520);
    dateiWaehlen = [](QWidget* eltern) {
        return SpeicherortWaehlen(eltern, "Diagramm speichern", "Kostenverlauf.png", "PNG-Bilder (*.png)", "png");
    };
    fehler = [](QWidget* eltern, const QString& text) { FehlerboxZeigen(nullptr, eltern, text); };

    ansicht_ = new QChartView(new QChart, this);
    ansicht_->setObjectName("Diagramm");
    ansicht_->setRenderHint(QPainter::Antialiasing);

    BitBtnSpeichern = new QPushButton("Als &PNG speichern...", this);
    BitBtnSpeichern->setObjectName("BitBtnSpeichern");
    BitBtnOK = new QPushButton("&Zurück", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnOK->setDefault(true);
    connect(BitBtnSpeichern, &QPushButton::clicked, this, &TfrmDiagramm::BitBtnSpeichernClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnSpeichern);
    knoepfe->addWidget(BitBtnOK);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(ansicht_, 1);
    aussen->addLayout(knoepfe);
}

void TfrmDiagramm::Zeigen(const Kostenverlauf& v) {
    auto* chart = new QChart;
    const auto& zr = v.prognose.zeitraum;
    chart->setTitle(QString("Kosten je Tag vom %1 bis %2 (Prognose %3 DM)")
                        .arg(DatumText(v.tage.empty() ? zr.beginn : v.tage.front().tag), DatumText(zr.ende),
                             QString::fromStdString(PfennigText(v.prognose.prognose))));

    auto* telefon = new QBarSet("Telefonkosten");
    auto* online = new QBarSet("Onlinekosten");
    telefon->setColor(QColor(255, 200, 0));
    online->setColor(QColor(0, 160, 220));
    auto* summe = Linie("Gesamtkosten bisher", QColor(128, 0, 128), Qt::SolidLine);
    auto* prognose = Linie("Prognose", QColor(128, 128, 128), Qt::DashLine);
    auto* grenze = Linie("Kostengrenze", QColor(220, 0, 0), Qt::DotLine);

    QStringList tage;
    int32_t hoechster = 0, hoechsterTag = 0;
    const int heute = static_cast<int>(KodiereDatumZeit(zr.beginn)) + zr.vergangen - 1;
    for (size_t i = 0; i < v.tage.size(); ++i) {
        const Tageskosten& t = v.tage[i];
        tage << TagText(t.tag);
        *telefon << Dm(t.telefon);
        *online << Dm(t.online);
        // The total so far ends today; the days after belong to the forecast alone.
        if (static_cast<int>(KodiereDatumZeit(t.tag)) <= heute) summe->append(static_cast<qreal>(i), Dm(t.summe));
        prognose->append(static_cast<qreal>(i), Dm(t.prognose));
        hoechster = std::max({hoechster, t.summe, t.prognose});
        hoechsterTag = std::max(hoechsterTag, t.telefon + t.online);
    }
    if (v.kostengrenze > 0 && !v.tage.empty()) {
        grenze->append(0, Dm(v.kostengrenze));
        grenze->append(static_cast<qreal>(v.tage.size() - 1), Dm(v.kostengrenze));
        hoechster = std::max(hoechster, v.kostengrenze);
    }

    auto* balken = new QStackedBarSeries;
    balken->append(telefon);
    balken->append(online);
    chart->addSeries(balken);
    chart->addSeries(summe);
    chart->addSeries(prognose);
    if (grenze->count()) {
        chart->addSeries(grenze);
    } else {
        delete grenze;
        grenze = nullptr;
    }

    // The totals on the left scale, the day's costs on a scale of their own on the right:
    // beside a month's total a day's few Pfennig would not show.
    auto* achseX = new QBarCategoryAxis;
    achseX->append(tage);
    achseX->setLabelsAngle(-90);
    auto* achseSumme = new QValueAxis;
    achseSumme->setTitleText("DM im Zeitraum");
    achseSumme->setLabelFormat("%.2f");
    achseSumme->setRange(0, std::max(1.0, Dm(hoechster) * 1.1));
    auto* achseTag = new QValueAxis;
    achseTag->setTitleText("DM je Tag");
    achseTag->setLabelFormat("%.2f");
    achseTag->setRange(0, std::max(0.1, Dm(hoechsterTag) * 1.2));
    chart->addAxis(achseX, Qt::AlignBottom);
    chart->addAxis(achseSumme, Qt::AlignLeft);
    chart->addAxis(achseTag, Qt::AlignRight);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(achseX);
        s->attachAxis(s == balken ? achseTag : achseSumme);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The scales write their figures with the decimal comma, as every other figure of the program.
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    chart->setLocalizeNumbers(true);

    QChart* alt = ansicht_->chart();
    ansicht_->setChart(chart);
    delete alt;
}

bool TfrmDiagramm::BildSpeichern(const QString& pfad) {
    return ansicht_->grab().save(pfad, "PNG");
}

void TfrmDiagramm::BitBtnSpeichernClick() {
    const QString pfad = dateiWaehlen(this);
    if (pfad.isEmpty()) return;
    if (!BildSpeichern(pfad)) fehler(this, "Kann nicht nach " + pfad + " schreiben");
}
