/*
 * Builds the printed specification of legacies free of duty from the gathered return data. It sets
 * a page header that repeats the return's number under a rule, and a footer with page numbers. It
 * then prints one block of fields for each recipient who is a legatee with a duty-free legacy, and
 * closes with the sum of their secondary duty. The header lambda captures the number and the width
 * by value, so it needs nothing from g once maak has returned. Every amount comes from stored
 * fields of the return; this code only adds them up and lays them out.
 */
#include "successie/ppReportSpecVVR.h"

#include "reports/Formulier.h"
#include "successie/SuccessieCodes.h"

namespace {

// Both helpers turn a Latin-1 field name into the QString that the Rij lookups take.
Currency bedrag(const Rij &r, const char *veld) { return r.bedrag(QString::fromLatin1(veld)); }
bool waar(const Rij &r, const char *veld) { return r.waar(QString::fromLatin1(veld)); }

} // namespace

namespace ppReportSpecVVR {

RapportDocument maak(const AfdrukGegevens &g)
{
    Rapport r(Documentnaam);
    const QString nummer = g.aangifte.algemeen.tekst(QStringLiteral("SuccessieNr"));
    const qreal breedte = r.breedte();
    r.zetKoptekst([nummer, breedte](int, int) {
        Band b;
        b.label(0, 0, QStringLiteral("Specificatie legaten vrij van recht"), Formulier::Kop);
        b.label(0, 7, QStringLiteral("Erfbelastingnummer"), Formulier::Gewoon);
        b.label(40, 7, nummer, Formulier::Vet);
        b.lijn(0, 12, breedte, 12, 0.3);
        b.zetMinHoogte(15);
        return b;
    });
    r.zetVoettekst(Rapport::paginaNummerVoet(breedte));
    Formulier f(r);
    f.alinea(QStringLiteral("Het secundair recht over de hierna genoemde legaten komt voor rekening van de gezamenlijke "
                            "erfgenamen."));
    f.wit(4);

    // The first totals row of the return is used; a return without one is read through an empty
    // Rij.
    const Rij totaal = g.aangifte.totaal.isEmpty() ? Rij() : g.aangifte.totaal.first();
    // The net estate used in the heir's share line is the clean estate minus the net legacies. For
    // example, 100000 minus 30000 gives 70000.
    Currency netto = bedrag(totaal, "ZuiverSaldoNalatenschap") - bedrag(totaal, "TotaalWaardeLegatenNetto");
    // When the legacies exceed the estate the result is held at zero, so 20000 minus 30000 prints
    // as 0 and never as a negative share.
    if (netto < Currency())
        netto = Currency();
    Currency som;
    for (const Rij &e : g.aangifte.erfgenamen) {
        // Recipients who are not a legatee, or whose legacy is not free of duty, get no block and
        // add nothing to the total.
        if (!(waar(e, "IsLegataris") && waar(e, "LegaatVrijVanRecht")))
            continue;
        // The breakdowns only mean something for a legatee who is also heir.
        const bool ookErfgenaam = waar(e, "IsErfgenaam");
        const Currency legaat = bedrag(e, "LegaatWaarde");
        const Currency fictief = bedrag(e, "LegaatVVRFictErfdeel");
        // The heir's share line reads, for example, "1 / 3 x € " followed by the formatted net
        // estate, for a share stored with numerator 1 and denominator 3.
        const QString erfdeel = ookErfgenaam
            ? e.tekst(QStringLiteral("ErfdeelTeller")) + QStringLiteral(" / ") + e.tekst(QStringLiteral("ErfdeelNoemer"))
                + QStringLiteral(" x € ") + Formulier::euro(netto)
            : QString();
        // The duty breakdown is the legacy over the legacy plus the fictitious share, times the
        // combined taxed total. For example, a legacy of 10000 with a fictitious share of 15000
        // gives 10000 / 25000 before the "x €" part.
        const QString recht = ookErfgenaam ? Formulier::euro(legaat) + QStringLiteral(" / ") + Formulier::euro(legaat + fictief)
                                                 + QStringLiteral(" x € ") + Formulier::euro(bedrag(e, "LegaatVVRBelastCombTotaal"))
                                           : QString();
        f.veld(QStringLiteral("Legataris"), e.tekst(QStringLiteral("Naam")));
        f.veld(QStringLiteral("Verwantschap"), SuccessieCodes::verwantschapTekst(e.geheel(QStringLiteral("Groep"))));
        f.bedrag(QStringLiteral("Waarde legaat"), legaat);
        f.bedragMet(QStringLiteral("Waarde fictief erfdeel"), erfdeel, fictief);
        f.bedrag(QStringLiteral("Vrijstelling"), bedrag(e, "LegaatVrijstellingVVR"));
        f.bedrag(QStringLiteral("Belastinggrondslag"), bedrag(e, "LegaatGrondslagVVR"));
        // The duty the estate pays is itself part of the legacy: it is levied on the base raised
        // by that duty, and this line shows that base, so that the duty below follows from the
        // page and not from a figure found only on the legatee's own letter.
        f.bedrag(QStringLiteral("Grondslag verhoogd met het secundair recht"),
                 bedrag(e, "LegaatGrondslagVVR") + bedrag(e, "LegaatVVRBelastCombTotaal"));
        // The duty printed here is the stored field, not something computed from the breakdown
        // text beside it.
        f.bedragMet(QStringLiteral("Berekend secundair recht"), recht, bedrag(e, "LegaatBelastingVVR"), {}, Formulier::Vet);
        f.wit(4);
        // The total adds up the same field that each block prints, so it always equals the sum of
        // the printed duty lines.
        som += bedrag(e, "LegaatBelastingVVR");
    }
    // The rule and the total are printed even when no recipient qualifies; the total is then the
    // default Currency.
    f.somLijn();
    f.bedrag(QStringLiteral("Totaal secundair recht"), som, {}, Formulier::Vet);
    return r.maak();
}

} // namespace ppReportSpecVVR
