// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/TfrmOptionen.h"

#include <QGroupBox>
#include <QLabel>

#include "ui/Optionen/Seitenbausteine.h"

using Optionen::Beschriftung;
using Optionen::Eingabe;
using Optionen::Faerben;
using Optionen::kGrau;
using Optionen::kMarine;
using Optionen::Umbruchtext;

// Builds the page with the phone unit price and, in a group box, the costs, free time, billing
// day, reminder month and monthly cost limit of the online service. Each edit is kept in a member,
// through which the constructor limits its range, FormShow shows the value and BitBtnOKClick reads
// it back. The texts given here are replaced at the first showing.
void TfrmOptionen::SeiteGrunddaten(QWidget* s) {
    Beschriftung(s, "Label1", 20, 12, "Kosten für 1 Telefoneinheit:");
    EditTelefoneinheit = Eingabe(s, "EditTelefoneinheit", {188, 9, 61, 22}, "12");
    Beschriftung(s, "Label17", 258, 12, "Pf");
    Beschriftung(s, "Label18", 283, 12, "(12)", kGrau);

    // Controls with g as parent are placed relative to the box, not the page: with the box at (10,
    // 34), the edit at (219, 20) lies at (229, 54) on the page.
    auto* g = new QGroupBox(QStringLiteral(" Onlinedaten: "), s);
    g->setObjectName(QStringLiteral("GroupBox1"));
    g->setGeometry(10, 34, 462, 202);
    // Children inherit this palette, but every label in the box sets its own WindowText colour, so
    // the navy stays with the title.
    Faerben(g, kMarine);
    Beschriftung(g, "Label2", 49, 22, "Grundkosten je Monat:");
    EditOnlineGrundkosten = Eingabe(g, "EditOnlineGrundkosten", {219, 20, 61, 22}, "990");
    Beschriftung(g, "Label9", 299, 22, "Pf");
    Beschriftung(g, "Label13", 349, 22, "(990)", kGrau);
    Beschriftung(g, "Label3", 49, 49, "monatliche Freistunden:");
    EditOnlineFreistunden = Eingabe(g, "EditOnlineFreistunden", {219, 47, 61, 22}, "7200");
    Beschriftung(g, "Label10", 299, 49, "sek.");
    Beschriftung(g, "Label14", 349, 49, "(7200)", kGrau);
    Beschriftung(g, "Label4", 49, 77, "Dauer einer Onlineeinheit:");
    EditOnlineEinheitDauer = Eingabe(g, "EditOnlineEinheitDauer", {219, 75, 61, 22}, "60");
    Beschriftung(g, "Label11", 299, 77, "sek.");
    Beschriftung(g, "Label15", 349, 77, "(60)", kGrau);
    Beschriftung(g, "Label5", 49, 104, "Kosten einer Onlineeinheit:");
    EditOnlineEinheitKosten = Eingabe(g, "EditOnlineEinheitKosten", {219, 102, 61, 22}, "10");
    Beschriftung(g, "Label12", 299, 104, "Pf");
    Beschriftung(g, "Label16", 349, 104, "(10)", kGrau);
    // The sentence ends before the day's edit: in fonts wider than the one it was laid out for,
    // it is set smaller.
    Beschriftung(g, "Label6", 18, 138, "Die Abrechnung durch AOL erfolgt jeweils am ", Optionen::kSchwarz,
                 274 - 18 - 2);
    EditAbrechnungsTag = Eingabe(g, "EditAbrechnungsTag", {274, 135, 30, 22}, "15", 2);
    Beschriftung(g, "Label7", 309, 138, ". des Monats (0 Uhr).");
    Umbruchtext(g, "Label19", {18, 160, 214, 35},
                "Die nächste Erinnerung zum Löschen des Logbuches erfolgt  im Monat: ");
    // Shows the month one higher than z_.LogbuchMonat keeps it: a kept 11 appears as 12, and
    // BitBtnOKClick subtracts the 1 again.
    EditAbrechnungsMonat = Eingabe(g, "EditAbrechnungsMonat", {274, 166, 30, 22}, "12", 2);
    // The monthly cost limit, in the room beside the reminder month.
    Umbruchtext(g, "LabelKostengrenze", {320, 160, 80, 35}, "Kostengrenze je Monat:");
    EditKostengrenze = Eingabe(g, "EditKostengrenze", {401, 166, 40, 22}, "0");
    Beschriftung(g, "LabelKostengrenzePf", 444, 169, "Pf");
}
