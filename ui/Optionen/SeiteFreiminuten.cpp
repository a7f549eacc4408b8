// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/TfrmOptionen.h"

#include "ui/Optionen/Seitenbausteine.h"

using Optionen::Beschriftung;
using Optionen::Eingabe;
using Optionen::kGrau;
using Optionen::kViolett;
using Optionen::Merktext;
using Optionen::Umbruchtext;

// Builds the page for the additional free time: an explanatory text, a caption, the edit and its
// unit. EditZusatzFreidauer is kept as a member because the constructor limits its range after the
// pages are built, FormShow fills it and BitBtnOKClick reads it back.
void TfrmOptionen::SeiteFreiminuten(QWidget* s) {
    Merktext(s, "Memo3", {14, 12, 455, 162},
             {"AOL vergibt für besondere Anläße (z.Bsp. BETA-Tester) zusätzliche Freiminuten, ",
              "welche auch nach Ablauf des akt. Abrechnungszeitraumes nicht verfallen ",
              "sondern solange bestehen beleiben, bis diese Zeit von Ihnen aufgebraucht ",
              "worde.",
              "Falls Sie solche zusätzlichen Freiminuten erhalten, tragen Sie die Zeitdauer (in ",
              "sek.) bitte hier ein. Dieser Wert wird von AOL-Kostrix selbstständig ",
              "korrigiert, wenn Sie diese Freiminuten in Anspruch nehmen.",
              "Wenn Sie neue Freiminuten erhalten, und die alten noch nicht vollständig ",
              "aufgebraucht sind, erhöhen Sie hier bitte den aktuellen Wert um die neu ",
              "erhaltene Zeitdauer."});
    Umbruchtext(s, "Label22", {68, 192, 172, 39},
                "aktueller Stand der zusätzlich übertragbaren  Freiminuten:", kViolett);
    // The "10" stands only until FormShow puts in the stored value at the first showing. The
    // optional length limit is left out, so the number's range comes from FeldBegrenzen in the
    // constructor alone.
    EditZusatzFreidauer = Eingabe(s, "EditZusatzFreidauer", {259, 196, 61, 22}, "10");
    Beschriftung(s, "Label23", 339, 199, "sek.");
    Beschriftung(s, "Label20", 377, 200, "(3600)", kGrau);
}
