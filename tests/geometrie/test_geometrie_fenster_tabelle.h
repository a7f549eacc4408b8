// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window, the options dialog and the program information as their
// layouts give them: name, parent, left, top, width, height (kNachText: as wide or high as the
// text).
#pragma once
#include <vector>

#include "tests/geometrie/Geometrietabelle.h"

namespace Geometrie {

// The same table serves two checks of the shown window, the places of the controls and the room
// left for added ones, so changing a row affects both. Overlaps belong to this layout. The two
// signal images share one rectangle, the digits lie across AnzeigeAktuell, and each button starts
// on the last pixel column of the one before it: 0 + 50 = 50, next left 49. The row ends at 245 +
// 50 = 295, the window's full width, and at 113 + 20 = 133, one pixel past its height of 132.
// Digits and separators stand 3 pixels apart: 93 + 18 + 3 = 114, 135 + 5 + 3 = 143.
inline const std::vector<Steuerelement> kHauptfenster = {
    {"LabelOnline", "frmAnzeige", 7, 4, 35, 14},
    {"LabelFrei", "frmAnzeige", 48, 4, 21, 14},
    {"LabelSondertarif", "frmAnzeige", 82, 4, 14, 14},
    {"ImageSignalNein", "frmAnzeige", 102, 6, 10, 10},
    {"ImageSignalJa", "frmAnzeige", 102, 6, 10, 10},
    {"LabelMo", "frmAnzeige", 129, 4, kNachText, 14},
    {"LabelDi", "frmAnzeige", 150, 4, kNachText, 14},
    {"LabelMi", "frmAnzeige", 165, 4, kNachText, 14},
    {"LabelDo", "frmAnzeige", 183, 4, kNachText, 14},
    {"LabelFr", "frmAnzeige", 201, 4, kNachText, 14},
    {"LabelSa", "frmAnzeige", 216, 4, kNachText, 14},
    {"LabelSo", "frmAnzeige", 234, 4, kNachText, 14},
    {"LabelPort", "frmAnzeige", 260, 4, 32, 14},
    {"LabelDauer", "frmAnzeige", 7, 24, 79, 14},
    {"LabelEinheiten", "frmAnzeige", 7, 35, 74, 14},
    {"LabelTelefonkosten", "frmAnzeige", 7, 46, 81, 14},
    {"LabelOnlinezeit", "frmAnzeige", 7, 58, 77, 14},
    {"LabelOnlinekosten", "frmAnzeige", 7, 69, 74, 14},
    {"LabelGesamtkosten", "frmAnzeige", 7, 80, 82, 14},
    {"AnzeigeAktuell", "frmAnzeige", 95, 21, 136, 40},
    {"AnzAktDigit1", "frmAnzeige", 93, 27, 18, 38},
    {"AnzAktDigit2", "frmAnzeige", 114, 27, 18, 38},
    {"AnzAktSeparator1", "frmAnzeige", 135, 27, 5, 38},
    {"AnzAktDigit3", "frmAnzeige", 143, 27, 18, 38},
    {"AnzAktDigit4", "frmAnzeige", 164, 27, 18, 38},
    {"AnzAktSeparator2", "frmAnzeige", 185, 27, 5, 38},
    {"AnzAktDigit5", "frmAnzeige", 193, 27, 18, 38},
    {"AnzAktDigit6", "frmAnzeige", 214, 27, 18, 38},
    {"Labelhhmmss", "frmAnzeige", 236, 24, 56, 14},
    {"LabelDM", "frmAnzeige", 236, 38, 17, 14},
    {"AnzeigeGesamt", "frmAnzeige", 150, 66, 80, 24},
    {"LabelRestzeit", "frmAnzeige", 236, 64, 45, 14},
    {"LabelGesamt", "frmAnzeige", 236, 76, 43, 14},
    {"LabelLog", "frmAnzeige", 7, 97, 51, 14},
    {"LabelLogbuch", "frmAnzeige", 66, 97, 224, 14},
    {"SpeedButtonAnzeige", "frmAnzeige", 0, 113, 50, 20},
    {"SpeedButtonRestzeit", "frmAnzeige", 49, 113, 50, 20},
    {"SpeedButtonOptionen", "frmAnzeige", 98, 113, 50, 20},
    {"SpeedButtonDatum", "frmAnzeige", 147, 113, 50, 20},
    {"SpeedButtonUhrzeit", "frmAnzeige", 196, 113, 50, 20},
    {"SpeedButtonSymbol", "frmAnzeige", 245, 113, 50, 20},
};

// Left and top count from the named parent, not from the dialog: Label2 at top 22 in GroupBox1,
// itself at top 34, stands 56 below the top of its page. The buttons are children of the dialog
// and lie over Register, which fills all 492 x 323. They are centred with 16 pixels between them:
// 65 + 110 + 16 = 191, and 317 + 110 = 427 leaves 65 on the right. The test lets no direct child
// of a page reach under them. The lowest one of fixed height is GroupBox1, ending at 34 + 202 =
// 236, so with the buttons at 276 a page may begin at most 40 pixels down the dialog.
inline const std::vector<Steuerelement> kOptionen = {
    {"Register", "frmOptionen", 0, 0, 492, 323},
    {"BitBtnOK", "frmOptionen", 65, 276, 110, 33},
    {"BitBtnAbbruch", "frmOptionen", 191, 276, 110, 33},
    {"BitBtnHilfe", "frmOptionen", 317, 276, 110, 33},

    // Grunddaten
    {"Label1", "SeiteGrunddaten", 20, 12, kNachText, kNachText},
    {"EditTelefoneinheit", "SeiteGrunddaten", 188, 9, 61, 22},
    {"Label17", "SeiteGrunddaten", 258, 12, kNachText, kNachText},
    {"Label18", "SeiteGrunddaten", 283, 12, kNachText, kNachText},
    {"GroupBox1", "SeiteGrunddaten", 10, 34, 462, 202},
    {"Label2", "GroupBox1", 49, 22, kNachText, kNachText},
    {"EditOnlineGrundkosten", "GroupBox1", 219, 20, 61, 22},
    {"Label9", "GroupBox1", 299, 22, kNachText, kNachText},
    {"Label13", "GroupBox1", 349, 22, kNachText, kNachText},
    {"Label3", "GroupBox1", 49, 49, kNachText, kNachText},
    {"EditOnlineFreistunden", "GroupBox1", 219, 47, 61, 22},
    {"Label10", "GroupBox1", 299, 49, kNachText, kNachText},
    {"Label14", "GroupBox1", 349, 49, kNachText, kNachText},
    {"Label4", "GroupBox1", 49, 77, kNachText, kNachText},
    {"EditOnlineEinheitDauer", "GroupBox1", 219, 75, 61, 22},
    {"Label11", "GroupBox1", 299, 77, kNachText, kNachText},
    {"Label15", "GroupBox1", 349, 77, kNachText, kNachText},
    {"Label5", "GroupBox1", 49, 104, kNachText, kNachText},
    {"EditOnlineEinheitKosten", "GroupBox1", 219, 102, 61, 22},
    {"Label12", "GroupBox1", 299, 104, kNachText, kNachText},
    {"Label16", "GroupBox1", 349, 104, kNachText, kNachText},
    {"Label6", "GroupBox1", 18, 138, kNachText, kNachText},
    {"EditAbrechnungsTag", "GroupBox1", 274, 135, 30, 22},
    {"Label7", "GroupBox1", 309, 138, kNachText, kNachText},
    {"Label19", "GroupBox1", 18, 160, 214, 35},
    {"EditAbrechnungsMonat", "GroupBox1", 274, 166, 30, 22},

    // Freiminuten
    {"Memo3", "SeiteFreiminuten", 14, 12, 455, 162},
    {"Label22", "SeiteFreiminuten", 68, 192, 172, 39},
    {"EditZusatzFreidauer", "SeiteFreiminuten", 259, 196, 61, 22},
    {"Label23", "SeiteFreiminuten", 339, 199, kNachText, kNachText},
    {"Label20", "SeiteFreiminuten", 377, 200, kNachText, kNachText},

    // Feiertage
    {"TabelleFeiertage", "SeiteFeiertage", 17, 47, 140, 182},
    {"Memo1", "SeiteFeiertage", 180, 48, 276, 124},

    // Tarife
    {"Memo2", "SeiteTarife", 10, 10, 461, 45},
    {"TabelleTarife", "SeiteTarife", 10, 67, 357, 165},
    {"Label21", "SeiteTarife", 380, 66, 90, 32},
    {"SpeedButtonCity", "SeiteTarife", 380, 101, 90, 25},
    {"SpeedButtonR50", "SeiteTarife", 380, 131, 90, 25},
    {"SpeedButtonR200", "SeiteTarife", 380, 161, 90, 25},
    {"SpeedButtonFern", "SeiteTarife", 380, 191, 90, 25},

    // Optionen
    {"CheckBoxOnline", "SeiteOptionen", 20, 19, 257, 17},
    {"CheckBoxFrei", "SeiteOptionen", 20, 43, 265, 17},
    {"RadioGroupPort", "SeiteOptionen", 20, 70, 233, 69},
    {"Label8", "SeiteOptionen", 20, 153, 232, 46},
    {"EditStartDatei", "SeiteOptionen", 20, 205, 235, 22},
    {"RadioGroupAnzeige", "SeiteOptionen", 301, 20, 169, 107},
    {"CheckBoxFenster", "SeiteOptionen", 300, 149, 165, 17},
    {"CheckBoxAOL", "SeiteOptionen", 300, 174, 165, 17},
    {"CheckBoxDigitalanzeige", "SeiteOptionen", 300, 198, 165, 17},
};

// The column widths of the two grids as the dialog sets them when it is shown.
struct Spaltenbreiten {
    // Object name under which the test looks for a Textgitter in the dialog. A name that finds
    // none ends the test there, and the entries after it are not compared. Only the pointer is
    // kept, so the text must outlive the table, as a string literal does.
    const char* gitter;
    // Widths in pixels by position: element 0 belongs to column 0. The length of this list decides
    // how many columns the test compares.
    std::vector<int> breiten;
};
// Each entry finds its own grid, so their order is free. The widths fit inside the grids placed in
// kOptionen: 60 + 100 + 100 + 70 = 330 of 357 for TabelleTarife, and 60 + 60 = 120 of 140 for
// TabelleFeiertage. Whoever changes a width or a grid's size should add these up again.
inline const std::vector<Spaltenbreiten> kOptionenSpalten = {
    {"TabelleTarife", {60, 100, 100, 70}},
    {"TabelleFeiertage", {60, 60}},
};

}  // namespace Geometrie
