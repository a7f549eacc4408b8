// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Messwerk.h"
#include "ui/Logbuch/LogbuchDialog.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// "private Logbücher...": the catalogue of the private logbooks, the entries of the active one
// with a note each, and creating, renaming, deleting, emptying and printing them.
class TfrmPrivat : public LogbuchDialog {
    Q_OBJECT
public:
    TfrmPrivat(Messzustand& z, Dateispeicher& speicher, Messwerk& messwerk,
               std::function<void()> labelLogbuchAktualisieren, std::function<void(const QString&)> hilfe,
               QWidget* parent = nullptr);

    void FormResize() override;
    void FormShow() override;
    void LogbuchAnzeigen();
    void ListBox1Click();
    void BitBtnNeuClick();
    void BitBtnAendernClick();
    void BitBtnLoeschenClick();
    void BitBtnLeerenClick();
    bool TabelleLogbuchSelectCell(int spalte, int zeile) const;
    void BitBtnDruckenClick() override;
    void BitBtnOKClick();
    void BitBtnHilfeClick() override;
    void BitBtnExportierenClick();

    // Every other way out (Escape, the close box, the window manager, the end of the program)
    // leaves as "&Zurück" does, so no typed note is lost.
    void reject() override;

private:
    // The steps of building the window, in tab order.
    void KopfUndTabelleBauen();
    void KatalogBauen();
    void KatalogKnoepfeBauen();
    void Verbinden();

    void ListeFuellen();
    void TabelleFuellen();
    std::vector<std::string> Bemerkungen() const;  // column 9 of the entry rows
    QString AktiverName() const;                   // "" while none is active
    bool NameErlaubt(const QString& name);
    // "Sind sie sicher, daß Sie <was> "<name>" löschen wollen ? " answered with "&Ja".
    bool LoeschenBestaetigt(const QString& was);
    // A click or a key in the list asks for one ListBox1Click, run once the list has finished
    // handling the event.
    void ListBox1ClickPlanen();
    bool wahlGeplant_ = false;
    // Runs a storage step; a refused write, a refused name or another failure is shown in its
    // box and gives false.
    bool Ausfuehren(const std::function<void()>& schritt);
    // Saves the notes, then runs a step that may make another logbook active or empty the
    // active one: a running connection goes on in a new entry of the logbook active after it.
    // The window is refilled when the step succeeded.
    void MitNeuemEintragAusfuehren(const std::function<void()>& schritt);
    // The notes typed so far go into the active logbook before a step refills the table.
    void BemerkungenSichern();
    // Runs a step with the hourglass and shows a failure afterwards, once the hourglass is gone.
    bool MitSanduhr(const std::function<void()>& schritt);

    Messwerk& messwerk_;
    std::function<void()> labelLogbuchAktualisieren_;

    QLabel* LabelLogbuch;
    QPushButton* BitBtnLeeren;
    QGroupBox* GroupBox1;
    QListWidget* ListBox1;
    QPushButton* BitBtnNeu;
    QPushButton* BitBtnAendern;
    QPushButton* BitBtnLoeschen;
    QLabel* Image1;
    QPushButton* BitBtnExportieren;  // in GroupBox1, below Image1
};
