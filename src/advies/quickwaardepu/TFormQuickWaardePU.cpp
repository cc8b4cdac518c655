/*
 * Computes the value of a periodic payment for the inheritance tax from the yearly payment typed
 * into the field the UitkeringVenster base provides. BerekenQuickWaardePU returns both that value
 * and the value less the latent claim. The constructor lays out the two result rows and the close
 * button. bereken reads the input, fills both labels as whole numbers and shows the age correction
 * the calculation chose.
 */
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/UitkeringVenster.h"
#include "calculators/Snelberekeningen.h"
#include "core/Opmaak.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using namespace Snelberekeningen;

// The value of a periodic payment for the inheritance tax, and that value less the income tax the
// recipient will pay on the payments later.
class TFormQuickWaardePU : public UitkeringVenster
{
public:
    TFormQuickWaardePU(Meldingen &meldingen, QWidget *parent)
        : UitkeringVenster(meldingen, QStringLiteral("Waarde PU Erfbelasting"), QStringLiteral("waardepu-erfbelasting.html"),
                           QStringLiteral("Jaarlijkse uitkering"), QStringLiteral("EditJaarlijkseUitkering"), parent)
    {
        setObjectName(QStringLiteral("FormQuickWaardePU"));
        blad->rij(QStringLiteral("Waarde periodieke uitkering"));
        LabelWaardePU = blad->uitkomst(QStringLiteral("LabelWaardePU"));
        // The row title carries the claim percentage, formatted as an amount, so the label shows
        // the same constant the calculation uses.
        blad->rij(QStringLiteral("Waarde verminderd met latente belastingclaim à ") + Opmaak::bedrag(LatenteClaimProcent)
                  + QStringLiteral(" %"));
        LabelWaardeNaClaim = blad->uitkomst(QStringLiteral("LabelWaardeNaLatenteClaim"));
        sluitKnop();
    }

    QLabel *LabelWaardePU, *LabelWaardeNaClaim;

protected:
    void bereken() override
    {
        const QuickWaardeInvoer in = invoer();
        const QuickWaardePU r = BerekenQuickWaardePU(in);
        LabelWaardePU->setText(Opmaak::geheelGetal(r.waardePU));
        LabelWaardeNaClaim->setText(Opmaak::geheelGetal(r.waardeNaLatenteClaim));
        // The kind code goes along with the age so the note can be worded for that kind.
        toonLeeftijdCorr(in.code, r.leeftijdCorr);
    }
};

} // namespace

Rekenvenster rekenvenster_QuickWaardePU()
{
    Rekenvenster v;
    v.naam = QStringLiteral("QuickWaardePU");
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormQuickWaardePU(m, ouder); };
    return v;
}
