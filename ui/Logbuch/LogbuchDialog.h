// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <functional>

#include "core/Messzustand.h"
#include "core/Speicher.h"
#include "ui/Auswertung/AuswertungsWege.h"
#include "ui/Logbuch/LogbuchFenster.h"
#include "ui/Logbuch/Rueckfragen.h"
#include "ui/Logbuch/TabelleDrucken.h"

class QLabel;
class QPushButton;
class LogbuchTabelle;

// What the monthly totals window and the private logbooks window have in common: the frame,
// the window font, the purple heading, the table, the row of four buttons at the bottom
// ("&Zurück", "&Drucken", the window's own, "&Hilfe"), and the printing and help of the table.
class LogbuchDialog : public QDialog {
    Q_OBJECT
public:
    virtual void FormResize() = 0;
    virtual void FormShow() = 0;
    virtual void BitBtnDruckenClick() = 0;
    virtual void BitBtnHilfeClick() = 0;

    // The boxes and the ways to the printer and to files; tests replace them.
    Rueckfragen fragen = Rueckfragen::Standard();
    DruckWege druck = DruckWege::Standard();
    AuswertungsWege auswertung = AuswertungsWege::Standard();

protected:
    LogbuchDialog(Messzustand& z, Dateispeicher& speicher, std::function<void(const QString&)> hilfe,
                  const char* name, const QString& titel, QWidget* parent);

    // The purple heading above the table, at its designed place.
    QLabel* UeberschriftBauen(const char* name, const QString& text, const QFont& schrift, const QRect& entwurf);
    // The table at its designed place.
    void TabelleBauen(int spalten, const QRect& entwurf);
    // The buttons at the bottom at their designed places, after the table in the tab order:
    // "&Zurück" (the default button), "&Hilfe", the window's own third button (returned) and
    // "&Drucken". The help and print buttons are connected here.
    QPushButton* UntereKnoepfeBauen(const char* name, const QString& text, Glyphe glyphe, int hilfeLinks);
    // The row at the bottom, top h - 50: "&Zurück" centred with the other three after it, 10
    // pixels apart, in the order "&Zurück", "&Drucken", the window's own, "&Hilfe".
    void UntereKnoepfeLegen(int w, int h);
    // FormCreate: the designed size, then the layout. The window's constructor calls it last.
    void FormCreate();

    void Hilfe(const char* thema);
    void Drucken(const QString& titel);

    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

    Messzustand& z_;
    Dateispeicher& speicher_;

    LogbuchTabelle* TabelleLogbuch = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnHilfe = nullptr;
    QPushButton* BitBtnDrucken = nullptr;

private:
    std::function<void(const QString&)> hilfe_;
    QPushButton* eigenerKnopf_ = nullptr;
};
