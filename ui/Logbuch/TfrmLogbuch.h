// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <functional>

#include "ui/Auswertung/AuswertungsWege.h"
#include "core/Messzustand.h"
#include "ui/Logbuch/Rueckfragen.h"
#include "core/Speicher.h"
#include "ui/Logbuch/TabelleDrucken.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class LogbuchTabelle;

// "Übersicht der monatl. Gesamtwerte...": the general logbook of the billing period with the
// period totals, clearing and printing.
class TfrmLogbuch : public QDialog {
    Q_OBJECT
public:
    TfrmLogbuch(Messzustand& z, Dateispeicher& speicher, std::function<void(const QString&)> hilfe,
                QWidget* parent = nullptr);

    void FormResize();
    void FormShow();
    void BitBtnLoeschenClick();
    void BitBtnDruckenClick();
    void BitBtnHilfeClick();
    void BitBtnExportierenClick();
    void BitBtnArchivClick();
    void BitBtnDiagrammClick();

    // The boxes and the ways to the printer; tests replace them.
    Rueckfragen fragen = Rueckfragen::Standard();
    DruckWege druck = DruckWege::Standard();
    AuswertungsWege auswertung = AuswertungsWege::Standard();

    // Escape and the close box leave as "&Zurück" does.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void TabelleFuellen();
    void AuswertungAufbauen();
    void AuswertungLegen(int w, int h);
    void PrognoseZeigen();

    Messzustand& z_;
    Dateispeicher& speicher_;
    std::function<void(const QString&)> hilfe_;

    QLabel* Label1;
    LogbuchTabelle* TabelleLogbuch;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnLoeschen;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtnDrucken;
    // Below the table, beside the controls of the layout: the period's forecast and the export.
    QLabel* LabelPrognose;
    QPushButton* BitBtnExportieren;
    QPushButton* BitBtnArchiv;
    QPushButton* BitBtnDiagramm;
};
