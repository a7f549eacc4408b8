// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

class TQVX_Panel;
class QLabel;
class QPushButton;

// The program information "Programminfo...": a small modal dialog on a styled panel.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    TQVX_Panel* QVX_Panel1 = nullptr;
    QLabel* LabelProdukt = nullptr;
    QLabel* LabelVersion = nullptr;
    QPushButton* BitBtnOK = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
