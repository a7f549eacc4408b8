// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/Rueckfragen.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/Meldungen/Meldungen.h"

namespace {

// Supplies the standard answers to the questions the logbook windows ask. Standard() fills each
// function slot with a lambda that builds a box, runs it modally and returns only when the user
// has closed it. Callers thus get the answer as a plain return value, and a slot can be replaced
// without touching the window. The wait cursor at the end is tied to the lifetime of an object.
constexpr int kFeldBreite = 320;

// A box with one button, which Enter and Escape press alike.
void EinKnopfBox(QWidget* eltern, QMessageBox::Icon bild, const QString& titel, const QString& text,
                 const QString& knopfText, QMessageBox::ButtonRole rolle) {
    // Created without standard buttons, so the one added below with its own caption is the only
    // one.
    QMessageBox box(bild, titel, text, QMessageBox::NoButton, eltern);
    QPushButton* knopf = box.addButton(knopfText, rolle);
    box.setDefaultButton(knopf);
    box.setEscapeButton(knopf);
    box.exec();
}

}  // namespace

void StandardFehlerZeigen(QWidget* eltern, const QString& text) { FehlerboxZeigen(nullptr, eltern, text); }

Rueckfragen Rueckfragen::Standard() {
    Rueckfragen r;
    r.warnung = [](QWidget* eltern, const QString& titel, const QString& text) {
        QMessageBox box(QMessageBox::Warning, titel, text, QMessageBox::NoButton, eltern);
        QPushButton* ja = box.addButton("&Ja", QMessageBox::YesRole);
        QPushButton* nein = box.addButton("&Nein", QMessageBox::NoRole);
        box.setDefaultButton(nein);
        box.setEscapeButton(nein);
        box.exec();
        // Compared with the one button that agrees, so closing the box by Escape counts as a no.
        return box.clickedButton() == ja;
    };
    r.fehler = [](QWidget* eltern, const QString& titel, const QString& text) {
        EinKnopfBox(eltern, QMessageBox::Critical, titel, text, "&Abbruch", QMessageBox::RejectRole);
    };
    r.hinweis = [](QWidget* eltern, const QString& titel, const QString& text) {
        EinKnopfBox(eltern, QMessageBox::Information, titel, text, "&OK", QMessageBox::AcceptRole);
    };
    r.schreibfehler = [](QWidget* eltern, const QString& text) { StandardFehlerZeigen(eltern, text); };
    r.eingabe = [](QWidget* eltern, const QString& titel, const QString& frage,
                   const QString& vorschlag) -> std::optional<QString> {
        QInputDialog dialog(eltern);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(titel);
        dialog.setLabelText(frage);
        dialog.setTextValue(vorschlag);
        dialog.setOkButtonText("OK");
        dialog.setCancelButtonText("Abbruch");
        // The field is wide enough that the frame shows the whole caption ("Logbuchbezeichnung
        // ändern...") beside its buttons, and a long name fits; the dialog's layout follows it.
        if (auto* feld = dialog.findChild<QLineEdit*>()) {
            // A suggestion longer than this is cut to 255 characters as well, because it is
            // already in the field.
            feld->setMaxLength(255);
            feld->setMinimumWidth(kFeldBreite);
        }
        // Nothing is returned only for a cancelled dialog; an empty text confirmed with "OK" comes
        // back as an empty string, and the caller has to tell the two apart.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    };
    return r;
}

// Qt keeps override cursors on a stack, so each object must restore exactly once and nested ones
// bring back the outer cursor. That is why the class cannot be copied.
Sanduhr::Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QApplication::restoreOverrideCursor(); }
