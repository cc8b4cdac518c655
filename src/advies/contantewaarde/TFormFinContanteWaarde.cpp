/*
 * A small dialog for the present value of one amount or a series of yearly amounts. Three radio
 * buttons choose the kind, three edits give the amount, term and rate, and a label shows the
 * result. A click on a kind asks the base window to recalculate. bereken maps the checked button
 * id to SoortContanteWaarde, numbering the kinds the same way as the JSON soort values.
 * rekenvenster_ContanteWaarde links the JSON keys soort, bedrag, looptijd and percentage to the
 * widget names.
 */
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "calculators/Snelberekeningen.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "widgets/InvoerFilters.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace Snelberekeningen;

// The amount, the term and the rate all use the positive-decimal key filter, so a fractional term
// can be typed.
void positiefBedrag(QChar &c) { KeyPressPosFloat(c); }

const QString Uitleg = QStringLiteral(
    "Het eerste geval slaat op de vraag: Wat is een bedrag van 1000 waard, dat ik over 15 jaar\n"
    "zou ontvangen als de rentevoet 10% zou zijn ? Anders gezegd: Welk bedrag groeit\n"
    "in 15 jaar met een (rente op rente) interest van 10% uit tot een bedrag van 1000 ?\n\n"
    "Tweede mogelijkheid: U ontvangt/betaalt na afloop van het jaar een bedrag van 1000\n"
    "gedurende 15 jaar. Rente percentage 10%. Met welk bedrag ineens bent u nu tevreden\n"
    "i.p.v. deze 15 jaarlijkse termijnen van 1000 ?\n"
    "(Of bij betaling: hoe groot is de afkoopsom van deze schuld ?)\n\n"
    "De derde keus is gelijk aan de tweede met alleen dit verschil dat het bedoelde bedrag\n"
    "nu steeds aan het begin van het jaar ontvangen c.q. afgelost wordt.");

// The present value of one amount or of a series of equal yearly amounts, paid at the end
// (postnumerando) or at the start (prenumerando) of each year.
class TFormFinContanteWaarde : public SnelVenster
{
public:
    TFormFinContanteWaarde(Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("Berekening contante waarde"), QStringLiteral("financieel.html"), parent)
    {
        setObjectName(QStringLiteral("FormFinContanteWaarde"));
        blad->regelTekst(QStringLiteral("Bereken de contante waarde van"));
        RadioGroupSoort = new QButtonGroup(this);
        const QStringList soorten{QStringLiteral("een vast bedrag"), QStringLiteral("een reeks gelijke bedragen (postnumerando)"),
                                  QStringLiteral("een reeks gelijke bedragen (prenumerando)")};
        // Button ids start at 1, not 0, so an id casts straight to SoortContanteWaarde. It also
        // stays apart from the -1 that checkedId returns when no button is checked.
        for (int i = 0; i < soorten.size(); ++i) {
            auto *r = new QRadioButton(soorten[i]);
            // The names RadioSoort1 to RadioSoort3 are what the RadioSoort%1 pattern in
            // rekenvenster_ContanteWaarde refers to.
            r->setObjectName(QStringLiteral("RadioSoort%1").arg(i + 1));
            RadioGroupSoort->addButton(r, i + 1);
            blad->regel(r);
        }
        connect(RadioGroupSoort, &QButtonGroup::idClicked, this, [this] { herbereken(); });
        blad->rij(QStringLiteral("Bedrag"));
        EditBedrag = blad->invoer(QStringLiteral("EditBedrag"), positiefBedrag);
        blad->rij(QStringLiteral("Looptijd"));
        EditLooptijd = blad->invoer(QStringLiteral("EditLooptijd"), positiefBedrag);
        blad->rij(QStringLiteral("Percentage"));
        EditPercentage = blad->invoer(QStringLiteral("EditPercentage"), positiefBedrag, QStringLiteral("%"));
        // Each edit starts at 0 rather than empty, so the first calculation reads zeros.
        for (QLineEdit *e : blad->invoerVelden())
            e->setText(QStringLiteral("0"));
        blad->rij(QStringLiteral("Contante waarde"));
        LabelContanteWaarde = blad->uitkomst(QStringLiteral("LabelContanteWaarde"));
        sluitKnop();
        uitlegKnop(Uitleg);
    }

    QButtonGroup *RadioGroupSoort;
    QLineEdit *EditBedrag, *EditLooptijd, *EditPercentage;
    QLabel *LabelContanteWaarde;

protected:
    void bereken() override
    {
        const int id = RadioGroupSoort->checkedId();
        // With no button checked, the id is -1 and the kind is Geen; BerekenContanteWaarde then
        // decides whether that gives a result or a reason.
        const SoortContanteWaarde soort = id > 0 ? static_cast<SoortContanteWaarde>(id) : SoortContanteWaarde::Geen;
        QString fout;
        const auto w = BerekenContanteWaarde(soort, leesBedrag(EditBedrag->text()), leesBedrag(EditLooptijd->text()),
                                             leesBedrag(EditPercentage->text()), &fout);
        // With no result and an empty reason, nothing is reported and the label keeps the last
        // result it showed.
        if (w)
            LabelContanteWaarde->setText(Opmaak::decimaal(*w, 2));
        else if (!fout.isEmpty())
            meldingen().fout(fout);
    }
};

} // namespace

Rekenvenster rekenvenster_ContanteWaarde()
{
    Rekenvenster v;
    v.naam = QStringLiteral("ContanteWaarde");
    // The soort key points at the RadioSoort%1 names, numbered like the button ids and the JSON
    // soort values.
    v.invoerVelden = {{QStringLiteral("soort"), QStringLiteral("RadioSoort%1")}, {QStringLiteral("bedrag"), QStringLiteral("EditBedrag")}, {QStringLiteral("looptijd"), QStringLiteral("EditLooptijd")}, {QStringLiteral("percentage"), QStringLiteral("EditPercentage")}};
    v.uitkomstVelden = {{QStringLiteral("ContanteWaarde"), QStringLiteral("LabelContanteWaarde")}};
    // This calculator uses no client data, so the data module passed in is not handed on.
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormFinContanteWaarde(m, ouder); };
    return v;
}
