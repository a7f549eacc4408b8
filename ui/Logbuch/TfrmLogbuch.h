// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

#include "ui/Logbuch/LogbuchDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Übersicht der monatl. Gesamtwerte...": the general logbook of the billing period with the
// period totals, clearing and printing.
class TfrmLogbuch : public LogbuchDialog {
    Q_OBJECT
public:
    TfrmLogbuch(Messzustand& z, Dateispeicher& speicher, std::function<void(const QString&)> hilfe,
                QWidget* parent = nullptr);

    void FormResize() override;
    void FormShow() override;
    void BitBtnLoeschenClick();
    void BitBtnDruckenClick() override;
    void BitBtnHilfeClick() override;
    void BitBtnExportierenClick();
    void BitBtnArchivClick();
    void BitBtnDiagrammClick();

    // Escape and the close box leave as "&Zurück" does.
    void reject() override;

private:
    void MerktextBauen();
    void TabelleFuellen();
    void AuswertungAufbauen();
    void AuswertungLegen(int w, int h);
    void PrognoseZeigen();

    QLabel* Label1;
    QPushButton* BitBtnLoeschen;
    QPlainTextEdit* Memo1;
    // Below the table, beside the controls of the layout: the period's forecast and the export.
    QLabel* LabelPrognose;
    QPushButton* BitBtnExportieren;
    QPushButton* BitBtnArchiv;
    QPushButton* BitBtnDiagramm;
};
