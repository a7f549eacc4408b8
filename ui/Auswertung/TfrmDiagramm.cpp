// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/TfrmDiagramm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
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

#include "core/AtomareDatei.h"
#include "core/Formate.h"
#include "ui/Meldungen/Meldungen.h"
#include "ui/Auswertung/Speicherort.h"

namespace {

// Amounts are kept in whole Pfennig and become DM only for drawing: 1234 gives 12.34.
double Dm(int32_t pfennig) { return pfennig / 100.0; }

// Pads day and month to two digits: 5 March gives "05.03.".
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

// The title starts at the first day listed, or at the period's beginning when there are no days.
QString Titel(const Kostenverlauf& v) {
    const auto& zr = v.prognose.zeitraum;
    return QString("Kosten je Tag vom %1 bis %2 (Prognose %3 DM)")
        .arg(DatumText(v.tage.empty() ? zr.beginn : v.tage.front().tag), DatumText(zr.ende),
             QString::fromStdString(PfennigText(v.prognose.prognose)));
}

// The chart's series of one period, and the highest values their scales must reach.
struct Reihen {
    // Nothing owns these objects until ReihenEinsetzen hands them to the chart or deletes them.
    QBarSet* telefon;
    QBarSet* online;
    QLineSeries* summe;
    QLineSeries* prognose;
    QLineSeries* grenze;
    QStringList tage;
    // Both in Pfennig; AchsenSetzen converts them to DM.
    int32_t hoechster = 0, hoechsterTag = 0;
};

Reihen ReihenFuellen(const Kostenverlauf& v) {
    Reihen r{new QBarSet("Telefonkosten"),
             new QBarSet("Onlinekosten"),
             Linie("Gesamtkosten bisher", QColor(128, 0, 128), Qt::SolidLine),
             Linie("Prognose", QColor(128, 128, 128), Qt::DashLine),
             Linie("Kostengrenze", QColor(220, 0, 0), Qt::DotLine),
             {},
             0,
             0};
    r.telefon->setColor(QColor(255, 200, 0));
    r.online->setColor(QColor(0, 160, 220));
    const auto& zr = v.prognose.zeitraum;
    // The beginning counts as the first elapsed day, hence the minus 1: a period that begins on
    // day number 100 with vergangen = 10 gives 109.
    const int heute = static_cast<int>(KodiereDatumZeit(zr.beginn)) + zr.vergangen - 1;
    for (size_t i = 0; i < v.tage.size(); ++i) {
        const Tageskosten& t = v.tage[i];
        // One label per day, in list order, so the label at position i belongs to the line points
        // at x = i.
        r.tage << TagText(t.tag);
        *r.telefon << Dm(t.telefon);
        *r.online << Dm(t.online);
        // The total so far ends today; the days after belong to the forecast alone.
        if (static_cast<int>(KodiereDatumZeit(t.tag)) <= heute) r.summe->append(static_cast<qreal>(i), Dm(t.summe));
        r.prognose->append(static_cast<qreal>(i), Dm(t.prognose));
        r.hoechster = std::max({r.hoechster, t.summe, t.prognose});
        // The two bars are stacked, so the day's height is their sum.
        r.hoechsterTag = std::max(r.hoechsterTag, t.telefon + t.online);
    }
    // With no limit or no days the line stays without points, and ReihenEinsetzen drops it.
    // Otherwise two points, at the first and last day, draw it across the chart; its value also
    // raises the scale so that the line stays in view.
    if (v.kostengrenze > 0 && !v.tage.empty()) {
        r.grenze->append(0, Dm(v.kostengrenze));
        r.grenze->append(static_cast<qreal>(v.tage.size() - 1), Dm(v.kostengrenze));
        r.hoechster = std::max(r.hoechster, v.kostengrenze);
    }
    return r;
}

// The chart takes the series over; a cost limit line without points is dropped. Returns the bars.
QStackedBarSeries* ReihenEinsetzen(QChart& chart, Reihen& r) {
    auto* balken = new QStackedBarSeries;
    balken->append(r.telefon);
    balken->append(r.online);
    chart.addSeries(balken);
    chart.addSeries(r.summe);
    chart.addSeries(r.prognose);
    if (r.grenze->count()) {
        chart.addSeries(r.grenze);
    } else {
        // The chart never took this series over, so it has to be freed here.
        delete r.grenze;
        r.grenze = nullptr;
    }
    return balken;
}

// The totals on the left scale, the day's costs on a scale of their own on the right:
// beside a month's total a day's few Pfennig would not show.
void AchsenSetzen(QChart& chart, const Reihen& r, const QAbstractSeries* balken) {
    auto* achseX = new QBarCategoryAxis;
    achseX->append(r.tage);
    achseX->setLabelsAngle(-90);
    auto* achseSumme = new QValueAxis;
    achseSumme->setTitleText("DM im Zeitraum");
    achseSumme->setLabelFormat("%.2f");
    // Leaves a tenth of headroom: a highest total of 5000 Pfennig gives a scale up to 55.00 DM.
    // The minimum of 1 DM keeps the range from collapsing to zero when there are no costs.
    achseSumme->setRange(0, std::max(1.0, Dm(r.hoechster) * 1.1));
    auto* achseTag = new QValueAxis;
    achseTag->setTitleText("DM je Tag");
    achseTag->setLabelFormat("%.2f");
    // The same with a fifth of headroom: 150 Pfennig in a day gives 1.80 DM, and the scale never
    // ends below 0.10 DM.
    achseTag->setRange(0, std::max(0.1, Dm(r.hoechsterTag) * 1.2));
    // The axes must belong to the chart before a series can be attached to them; the chart owns
    // them from here on.
    chart.addAxis(achseX, Qt::AlignBottom);
    chart.addAxis(achseSumme, Qt::AlignLeft);
    chart.addAxis(achseTag, Qt::AlignRight);
    for (QAbstractSeries* s : chart.series()) {
        s->attachAxis(achseX);
        // The bars are measured on the right scale, and the lines, all of them totals or the
        // limit, on the left.
        s->attachAxis(s == balken ? achseTag : achseSumme);
    }
}

}  // namespace

// Builds the window around an empty chart, which Zeigen later replaces. The save dialog and the
// error box are reached through dateiWaehlen and fehler, so both can be exchanged after
// construction.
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

// Builds a complete new chart and then swaps it in, so it can be called again with other data. The
// series must be in the chart before AchsenSetzen runs, since that attaches the axes to the series
// it finds there.
void TfrmDiagramm::Zeigen(const Kostenverlauf& v) {
    auto* chart = new QChart;
    chart->setTitle(Titel(v));
    Reihen r = ReihenFuellen(v);
    auto* balken = ReihenEinsetzen(*chart, r);
    AchsenSetzen(*chart, r, balken);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The scales write their figures with the decimal comma, as every other figure of the program.
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The locale alone changes nothing on the axes; number localization is off by default.
    chart->setLocalizeNumbers(true);

    // The view takes over the new chart but gives up the old one without deleting it, so it is
    // freed here, after the swap.
    QChart* alt = ansicht_->chart();
    ansicht_->setChart(chart);
    delete alt;
}

// Saves the chart view as it currently looks, at its present size. The PNG is first encoded in
// memory, so a failed encoding never reaches the target file; it is thrown as SchreibFehler and
// takes the same path as a failed write. On failure the reason goes to fehlertext, which may be
// null.
bool TfrmDiagramm::BildSpeichern(const QString& pfad, QString* fehlertext) {
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    try {
        if (!ansicht_->grab().save(&puffer, "PNG")) throw SchreibFehler(pfad.toStdString());
        AtomarSchreiben(pfad.toStdString(), std::string_view(png.constData(), static_cast<size_t>(png.size())));
    } catch (const SchreibFehler& f) {
        if (fehlertext) *fehlertext = QString::fromStdString(f.what());
        return false;
    }
    return true;
}

void TfrmDiagramm::BitBtnSpeichernClick() {
    const QString pfad = dateiWaehlen(this);
    // An empty path means the user cancelled, which is no error.
    if (pfad.isEmpty()) return;
    QString text;
    if (!BildSpeichern(pfad, &text)) fehler(this, text);
}
