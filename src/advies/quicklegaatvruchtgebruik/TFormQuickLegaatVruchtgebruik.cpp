/*
 * A quick-service dialog for the value of a usufruct on a legacy. Five input rows on the
 * SnelVenster sheet feed BerekenQuickLegaatVruchtgebruik, and its whole-number result goes into a
 * single result label. This class only lays out the fields and maps their text onto the
 * calculation's arguments in bereken. The free function at the end gives the registry a factory
 * that builds the dialog when it is asked for.
 */
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "calculators/Snelberekeningen.h"
#include "core/Opmaak.h"
#include "widgets/InvoerFilters.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using namespace Snelberekeningen;

// Wraps KeyPressPosFloat with the same signature as KeyPressPosNumber, so the percentage field can
// take a filter of its own through blad->invoer.
void positiefGetal(QChar &c) { KeyPressPosFloat(c); }

// Shown by the explanation button: enter 0 when the will names no rate, and answer J only when the
// will calls the rate compound.
const QString Uitleg = QStringLiteral(
    "Met deze module kunt u 'los' berekenen hoe groot de waarde van een vruchtgebruik is.\n"
    "Als er in het testament geen rentepercentage wordt genoemd, moet u een nul invullen.\n"
    "Wordt er wel een percentage genoemd, dan is het belangrijk of het woord samengesteld\n"
    "er bij staat. Zo niet dan is er sprake van een enkelvoudige rente.");

// The usufruct of a legacy on which the will sets an interest rate: the yield above that rate,
// for the usufructuary's remaining life, on the amount. A simple rate is first converted into the
// compound rate over the usufructuary's life expectancy.
class TFormQuickLegaatVruchtgebruik : public SnelVenster
{
public:
    TFormQuickLegaatVruchtgebruik(Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("Waarde Vruchtgebruik Erfbelasting"),
                      QStringLiteral("legaat-vruchtgebruik.html"), parent)
    {
        setObjectName(QStringLiteral("FormQuickLegaatVruchtgebruik"));
        blad->rij(QStringLiteral("Waarde waarover vruchtgebruik genoten wordt"));
        EditBedrag = blad->invoer(QStringLiteral("EditBedrag"), KeyPressPosNumber);
        // Nine digits keep the amount within an int: 999,999,999 is below 2,147,483,647.
        EditBedrag->setMaxLength(9);
        blad->rij(QStringLiteral("Percentage volgens testament"));
        EditPercentage = blad->invoer(QStringLiteral("EditPercentage"), positiefGetal, QStringLiteral("%"));
        EditPercentage->setMaxLength(8);
        blad->rij(QStringLiteral("Leeftijd vruchtgebruiker, op overlijdensdatum"));
        EditLeeftijd = blad->invoer(QStringLiteral("EditLeeftijd"), KeyPressPosNumber);
        // Three digits for an age in years.
        EditLeeftijd->setMaxLength(3);
        blad->rij(QStringLiteral("Geslacht vruchtgebruiker   (M/V)"));
        EditGeslacht = blad->invoer(QStringLiteral("EditGeslacht"), KeyPressMV);
        // One character, passed on as the sex of the usufructuary.
        EditGeslacht->setMaxLength(1);
        blad->rij(QStringLiteral("Is dit een samengesteld percentage   (J/N)"));
        EditSamengesteld = blad->invoer(QStringLiteral("EditSamengesteld"), KeyPressJN);
        EditSamengesteld->setMaxLength(1);
        blad->rij(QStringLiteral("Waarde vruchtgebruik"));
        LabelVruchtgebruik = blad->uitkomst(QStringLiteral("LabelVruchtgebruik"));
        uitlegKnop(Uitleg);
        sluitKnop();
    }

    QLineEdit *EditBedrag, *EditPercentage, *EditLeeftijd, *EditGeslacht, *EditSamengesteld;
    QLabel *LabelVruchtgebruik;

protected:
    void bereken() override
    {
        // Each field is read as typed, with no check in between. Only an exact "J" in the compound
        // field selects the compound rate; anything else, an empty field included, treats the rate
        // as simple.
        const qint64 v = BerekenQuickLegaatVruchtgebruik(leesGeheel(EditBedrag->text()), leesBedrag(EditPercentage->text()),
                                                         leesGeheel(EditLeeftijd->text()), EditGeslacht->text(),
                                                         EditSamengesteld->text() == QLatin1String("J"));
        // The result is shown as a whole number, matching geheelWaarde in the calculation module.
        LabelVruchtgebruik->setText(Opmaak::geheelGetal(v));
    }
};

} // namespace

// Registers the dialog under the same name as its calculation module. The advice data module
// argument is ignored, and each call of maak creates a new dialog parented to ouder.
Rekenvenster rekenvenster_QuickLegaatVruchtgebruik()
{
    Rekenvenster v;
    v.naam = QStringLiteral("QuickLegaatVruchtgebruik");
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormQuickLegaatVruchtgebruik(m, ouder);
    };
    return v;
}
