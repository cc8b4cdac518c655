/*
 * A quick-calculation window that turns a monthly budget, an effective yearly rate and two term
 * counts into the capital they can carry. The file also holds the descriptor through which the
 * framework creates the window and maps JSON keys to its widgets. The constructor lays the fields
 * out row by row on the sheet. bereken feeds their texts to the same BerekenWoonlasten the module
 * uses and writes the capital to the result label.
 */
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "calculators/Snelberekeningen.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "widgets/InvoerFilters.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using namespace Snelberekeningen;

// The amount and the rate share this filter, so both accept only positive decimal input.
void positiefBedrag(QChar &c) { KeyPressPosFloat(c); }

const QString Uitleg = QStringLiteral(
    "Geef het bedrag op dat de klant bruto wil besteden aan de lening.\n"
    "De module rekent vervolgens uit wat het maximaal te lenen bedrag is.\n"
    "Het opgegeven maandelijkse bedrag bestaat uit rente en aflossing,\n"
    "waardoor aan het eind van de rit de restschuld nihil is.\n\n"
    "De klant heeft natuurlijk een netto te betalen bedrag in gedachten.\n"
    "Er dient een schatting gemaakt te worden voor het bijbehorende bruto bedrag,\n"
    "waarbij rekening gehouden wordt met het eigenwoningforfait en belasting-\n"
    "voordeel op de betaalde rente.");

// The capital that a monthly budget for interest and repayment can carry.
class TFormFinWoonlastenberekening : public SnelVenster
{
public:
    TFormFinWoonlastenberekening(Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("Woonlastenberekening"), QStringLiteral("financieel.html"), parent)
    {
        setObjectName(QStringLiteral("FormFinWoonlastenberekening"));
        zetKop(QStringLiteral("Berekening kapitaal op basis van een bedrag per maand en de effectieve rente per jaar."));
        blad->rij(QStringLiteral("Bedrag per maand"));
        EditBedrag = blad->invoer(QStringLiteral("EditBedrag"), positiefBedrag);
        blad->rij(QStringLiteral("Effectieve rente op jaarbasis"));
        EditPercentage = blad->invoer(QStringLiteral("EditPercentage"), positiefBedrag, QStringLiteral("%"));
        blad->rij(QStringLiteral("Aantal termijnen per jaar"));
        EditTermijnenJaar = blad->invoer(QStringLiteral("EditTermijnenJaar"), KeyPressPosNumber);
        blad->rij(QStringLiteral("Totaal aantal termijnen"));
        EditTermijnenTotaal = blad->invoer(QStringLiteral("EditTermijnenTotaal"), KeyPressPosNumber);
        // This runs after the four inputs exist and before the result row, so each input starts at
        // "0". Because a zero input yields no capital, the result label stays empty until real
        // figures are typed.
        for (QLineEdit *e : blad->invoerVelden())
            e->setText(QStringLiteral("0"));
        blad->rij(QStringLiteral("Bijbehorend kapitaal (afgerond)"));
        LabelKapitaal = blad->uitkomst(QStringLiteral("LabelKapitaal"));
        sluitKnop();
        uitlegKnop(Uitleg);
    }

    // These object names are the ones rekenvenster_Woonlasten lists in invoerVelden and
    // uitkomstVelden; renaming a widget breaks that mapping.
    QLineEdit *EditBedrag, *EditPercentage, *EditTermijnenJaar, *EditTermijnenTotaal;
    QLabel *LabelKapitaal;

protected:
    void bereken() override
    {
        QString fout;
        // An input that is 0 or no number, or a rate per term that rounds to 0: the capital
        // shown stays as it was.
        const auto k = BerekenWoonlasten(EditBedrag->text(), EditPercentage->text(), EditTermijnenJaar->text(),
                                         EditTermijnenTotaal->text(), &fout);
        // A message appears only when the calculation gave a reason; without one, nothing is
        // reported and the previous capital stays on screen.
        if (k)
            LabelKapitaal->setText(Opmaak::decimaal(*k, 2));
        else if (!fout.isEmpty())
            meldingen().fout(fout);
    }
};

} // namespace

Rekenvenster rekenvenster_Woonlasten()
{
    Rekenvenster v;
    v.naam = QStringLiteral("Woonlasten");
    // Each JSON key of the module's input is paired with the object name of the widget that shows
    // it. For example, "bedrag" goes to EditBedrag.
    v.invoerVelden = {{QStringLiteral("bedrag"), QStringLiteral("EditBedrag")}, {QStringLiteral("percentage"), QStringLiteral("EditPercentage")}, {QStringLiteral("termijnenJaar"), QStringLiteral("EditTermijnenJaar")}, {QStringLiteral("termijnenTotaal"), QStringLiteral("EditTermijnenTotaal")}};
    v.uitkomstVelden = {{QStringLiteral("Kapitaal"), QStringLiteral("LabelKapitaal")}};
    // The data module is not passed on, because this window reads no stored records.
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormFinWoonlastenberekening(m, ouder);
    };
    return v;
}
