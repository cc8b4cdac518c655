#pragma once

#include <QDialog>

class PanelDruk;
class PanelKnop;
class QComboBox;
class QKeyEvent;

// Asks for a tax year between two years the caller sets; the most recent is preselected.
class TFormAangiftejaar : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAangiftejaar(QWidget *parent = nullptr);

    QString AangiftejaarStart;
    QString AangiftejaarEind;
    // The year chosen; the result after OK.
    QString Aangiftejaar;

    QComboBox *ComboBoxAangiftejaar;
    PanelKnop *PanelOk, *PanelCancel;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool FormKeyDown(QKeyEvent *k);
    void PanelOkClick();
    void PanelCancelClick();

    PanelDruk *m_panelDruk;
};
