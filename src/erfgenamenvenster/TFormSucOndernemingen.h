#pragma once

#include "core/Rij.h"

#include <QDialog>

class FormBinder;
class Meldingen;
class PanelDruk;
class PanelKnop;
class QKeyEvent;
class QLabel;
class QLineEdit;
class TDataModuleSuccessie;

// "Onderneming": one business of the deceased. The return window empties it (LeegOnderneming)
// or loads a record (LaadOnderneming), shows it modally and, after "Ok", stores it with
// BewaarOnderneming; "Cancel" stores nothing.
class TFormSucOndernemingen : public QDialog
{
    Q_OBJECT
public:
    TFormSucOndernemingen(TDataModuleSuccessie &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    void LeegOnderneming();
    void LaadOnderneming(const Rij &onderneming);
    // Stores the shown business (a new one is added to the current client's return), the
    // going-concern value as the window shows it. False when the store refused (reported).
    bool BewaarOnderneming();
    FormBinder &binder() const { return *m_binder; }

    QLineEdit *EditNaam, *EditOndernemingsvermBalans, *EditWaardeStilleRes, *EditLiquidatiewaarde,
        *EditWaardeAandeelOverledene;
    QLabel *LabelTotaleOndernemingsverm;
    PanelKnop *PanelOk, *PanelCancel;

    // Balance value plus silent reserves, each as whole euros (unreadable text counts as 0).
    qint64 totaleOndernemingsverm() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool FormKeyDown(QKeyEvent *k);
    void berekenTotaal();

    TDataModuleSuccessie &m_dm;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    FormBinder *m_binder;
};
