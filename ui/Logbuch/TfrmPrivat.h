// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "ui/Auswertung/AuswertungsWege.h"
#include "core/Messwerk.h"
#include "core/Messzustand.h"
#include "ui/Logbuch/Rueckfragen.h"
#include "core/Speicher.h"
#include "ui/Logbuch/TabelleDrucken.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class LogbuchTabelle;

// "private Logbücher...": the catalogue of the private logbooks, the entries of the active one
// with a note each, and creating, renaming, deleting, emptying and printing them.
class TfrmPrivat : public QDialog {
    Q_OBJECT
public:
    TfrmPrivat(Messzustand& z, Dateispeicher& speicher, Messwerk& messwerk,
               std::function<void()> labelLogbuchAktualisieren, std::function<void(const QString&)> hilfe,
               QWidget* parent = nullptr);

    void FormResize();
    void FormShow();
    void LogbuchAnzeigen();
    void ListBox1Click();
    void BitBtnNeuClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnLeerenClick();
    bool TabelleLogbuchSelectCell(int spalte, int zeile) const;
    void BitBtnDruckenClick();
    void BitBtnOKClick();
    void BitBtnHilfeClick();
    void BitBtnExportierenClick();

    // Every other way out (Escape, the close box, the window manager, the end of the program)
    // leaves as "&Zurück" does, so no typed note is lost.
    void reject() override;

    Rueckfragen fragen = Rueckfragen::Standard();
    DruckWege druck = DruckWege::Standard();
    AuswertungsWege auswertung = AuswertungsWege::Standard();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::vector<std::string> Bemerkungen() const;  // column 9 of the entry rows
    QString AktiverName() const;                   // "" while none is active
    bool NameErlaubt(const QString& name);
    // A click or a key in the list asks for one ListBox1Click, run once the list has finished
    // handling the event.
    void ListBox1ClickPlanen();
    bool wahlGeplant_ = false;
    // Runs a storage step; a refused write, a refused name or another failure is shown in its
    // box and gives false.
    bool Ausfuehren(const std::function<void()>& schritt);
    // The notes typed so far go into the active logbook before a step refills the table.
    void BemerkungenSichern();

    Messzustand& z_;
    Dateispeicher& speicher_;
    Messwerk& messwerk_;
    std::function<void()> labelLogbuchAktualisieren_;
    std::function<void(const QString&)> hilfe_;

    QLabel* LabelLogbuch;
    LogbuchTabelle* TabelleLogbuch;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnLeeren;
    QPushButton* BitBtnDrucken;
    QGroupBox* GroupBox1;
    QListWidget* ListBox1;
    QPushButton* BitBtnNeu;
    QPushButton* BitBtnAendern;
    QPushButton* BitBtnLoeschen;
    QLabel* Image1;
    QPushButton* BitBtnExportieren;  // in GroupBox1, below Image1
};
