/*
 * A dialog for the usufruct of a house, built on UitkeringVenster, which supplies the value field
 * named here and the other inputs that invoer() returns. This class adds three result rows, with
 * the fixed yield percentage printed beside the yearly enjoyment. It fills them in bereken from
 * BerekenQuickVruchtgebruik and hands the age correction back to the base window to display.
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

// The usufruct of a house for the inheritance tax: the yearly enjoyment is a fixed yield on the
// house's value, valued as a periodic payment; the bare ownership is what is left of the house.
class TFormQuickVruchtgebruik : public UitkeringVenster
{
public:
    TFormQuickVruchtgebruik(Meldingen &meldingen, QWidget *parent)
        : UitkeringVenster(meldingen, QStringLiteral("Waarde Vruchtgebruik Erfbelasting"),
                           QStringLiteral("vruchtgebruik-erfbelasting.html"), QStringLiteral("Waarde van de woning"),
                           QStringLiteral("EditWaardeWoning"), parent)
    {
        setObjectName(QStringLiteral("FormQuickVruchtgebruik"));
        blad->rij(QStringLiteral("Waarde jaarlijks genotsrecht"));
        LabelGenotsrecht = blad->uitkomst(QStringLiteral("LabelGenotsrecht"));
        // The text is printed from the constant itself, so the shown percentage always matches
        // RendementVruchtgebruik.
        blad->tekst(QString::number(RendementVruchtgebruik) + QStringLiteral(" %"), 2);
        blad->rij(QStringLiteral("Waarde bloot eigendom"));
        LabelBlootEigendom = blad->uitkomst(QStringLiteral("LabelBlootEigendom"));
        blad->rij(QStringLiteral("Waarde vruchtgebruik"));
        LabelVruchtgebruik = blad->uitkomst(QStringLiteral("LabelVruchtgebruik"));
        sluitKnop();
    }

    QLabel *LabelGenotsrecht, *LabelBlootEigendom, *LabelVruchtgebruik;

protected:
    void bereken() override
    {
        // The input is kept so that its code can go with the age correction to toonLeeftijdCorr.
        const QuickWaardeInvoer in = invoer();
        const QuickVruchtgebruik r = BerekenQuickVruchtgebruik(in);
        LabelGenotsrecht->setText(Opmaak::geheelGetal(r.genotsrecht));
        LabelBlootEigendom->setText(Opmaak::geheelGetal(r.blootEigendom));
        LabelVruchtgebruik->setText(Opmaak::geheelGetal(r.vruchtgebruik));
        toonLeeftijdCorr(in.code, r.leeftijdCorr);
    }
};

} // namespace

// Registers the dialog under the calculation module's name; the advice data module argument is
// ignored.
Rekenvenster rekenvenster_QuickVruchtgebruik()
{
    Rekenvenster v;
    v.naam = QStringLiteral("QuickVruchtgebruik");
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormQuickVruchtgebruik(m, ouder);
    };
    return v;
}
