/*
 * A fixed-size dialog that asks for one year. The caller fills AangiftejaarStart and
 * AangiftejaarEind before showing it. Each showEvent refills the combo box with every year from
 * start to end and selects the last one. OK copies the selection into Aangiftejaar and accepts,
 * while Annuleren rejects; both first show their press through the PanelDruk, whose timer restores
 * the look. Return and Enter reach FormKeyDown through VensterToetsen: on a panel they act as its
 * click, elsewhere they move the focus on.
 */
#include "widgets/TFormAangiftejaar.h"

#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Vensterruimte.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

TFormAangiftejaar::TFormAangiftejaar(QWidget *parent) : QDialog(parent), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormAangiftejaar"));
    setWindowTitle(QStringLiteral("Selecteer aangiftejaar"));
    setFixedSize(241, 189);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Kleuren::achtergrond());
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    auto *kop = new QLabel(QStringLiteral("Selecteer het aangiftejaar"), this);
    kop->setGeometry(16, 16, 209, 18);
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    ComboBoxAangiftejaar = new QComboBox(this);
    ComboBoxAangiftejaar->setObjectName(QStringLiteral("ComboBoxAangiftejaar"));
    ComboBoxAangiftejaar->setGeometry(16, 44, 209, 22);
    auto *letOp = new QLabel(QStringLiteral("Let op dat u het juiste aangiftejaar selecteert !"), this);
    letOp->setGeometry(16, 76, 209, 40);
    letOp->setWordWrap(true);

    PanelOk = new PanelKnop(QStringLiteral("OK"), this);
    PanelOk->setObjectName(QStringLiteral("PanelOk"));
    PanelOk->setGeometry(16, 140, 100, 31);
    PanelCancel = new PanelKnop(QStringLiteral("Annuleren"), this);
    PanelCancel->setObjectName(QStringLiteral("PanelCancel"));
    PanelCancel->setGeometry(125, 140, 100, 31);
    // StrongFocus replaces the panel's TabFocus so a mouse click also gives the focus, and the
    // dialog focus colour lights whichever panel has it.
    for (PanelKnop *k : {PanelOk, PanelCancel}) {
        k->zetFocusKleur(Kleuren::panelFocusDialoog());
        k->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(ComboBoxAangiftejaar, PanelOk);
    setTabOrder(PanelOk, PanelCancel);

    connect(PanelOk, &PanelKnop::geklikt, this, &TFormAangiftejaar::PanelOkClick);
    connect(PanelCancel, &PanelKnop::geklikt, this, &TFormAangiftejaar::PanelCancelClick);
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(this);
}

void TFormAangiftejaar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The list is cleared on each showing, since the dialog may be shown again with other years.
    // Start "2019" and end "2022" give four items with index 3, "2022", chosen; a start after the
    // end gives none, and the index becomes -1.
    ComboBoxAangiftejaar->clear();
    bool okStart = false, okEind = false;
    const int start = AangiftejaarStart.toInt(&okStart);
    const int eind = AangiftejaarEind.toInt(&okEind);
    // A caller's year that is no number offers nothing rather than failing.
    if (okStart && okEind)
        for (int j = start; j <= eind; ++j)
            ComboBoxAangiftejaar->addItem(QString::number(j));
    ComboBoxAangiftejaar->setCurrentIndex(ComboBoxAangiftejaar->count() - 1);
    ComboBoxAangiftejaar->setFocus();
}

bool TFormAangiftejaar::FormKeyDown(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == PanelOk)
            PanelOkClick();
        else if (focusWidget() == PanelCancel)
            PanelCancelClick();
        else
            focusNextChild();
        return true;
    default:
        return false;
    }
}

void TFormAangiftejaar::PanelOkClick()
{
    // The press is shown before the check, so OK gives feedback even when there is no year to
    // take.
    m_panelDruk->PressPanel(PanelOk);
    // Without a year there is nothing to choose; the window stays for Cancel.
    if (ComboBoxAangiftejaar->currentIndex() < 0)
        return;
    Aangiftejaar = ComboBoxAangiftejaar->currentText();
    accept();
}

void TFormAangiftejaar::PanelCancelClick()
{
    m_panelDruk->PressPanel(PanelCancel);
    reject();
}
