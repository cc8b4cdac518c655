/*
 * Runs one `quira print advies` job. It finds the calculator and letter that print the soort and
 * checks the options and the input. It then splits the office and settings rows off the
 * calculation input, lets the letter's maak lay out a RapportDocument, and writes that document as
 * a PDF. A nonzero code from maak is passed through unchanged.
 */
#include "advies/PrintAdvies.h"

#include "advies/Rekenmodule.h"
#include "db/JsonRij.h"
#include "reports/Lettertypen.h"
#include "reports/RapportTekenaar.h"

namespace {

const QString Consulent = QStringLiteral("Consulent");
const QString Instellingen = QStringLiteral("Instellingen");
const QString Calculator = QStringLiteral("calculator");

} // namespace

bool isAdviesPrintSoort(const QString &soort) { return Rekenmodules::zoekAfdruk(soort) != nullptr; }

QStringList adviesPrintSoorten()
{
    QStringList l;
    // Follows the panel order of Rekenmodules::lijst(), with each calculator's letters in their
    // declared order.
    for (const Rekenmodule &r : Rekenmodules::lijst())
        for (const Rekenmodule::Afdruk &a : r.afdrukken)
            l << (a.opties.isEmpty() ? a.soort : a.soort + u' ' + a.opties);
    return l;
}

int PrintAdvies(const QJsonObject &invoer, const AdviesPrintOpdracht &o, QStringList &meldingen, QString &fout)
{
    const Rekenmodule::Afdruk *afdruk = nullptr;
    const Rekenmodule *r = Rekenmodules::zoekAfdruk(o.soort, &afdruk);
    if (!r) {
        fout = QStringLiteral("onbekende afdruk: %1").arg(o.soort);
        return 2;
    }
    // A soort whose usage text shows no options takes none. A soort with options leaves their
    // checking to its own maak.
    if (afdruk->opties.isEmpty() && !o.opties.isEmpty()) {
        fout = QStringLiteral("onbekende optie: %1").arg(o.opties.first());
        return 2;
    }
    QJsonObject calc = invoer;
    // A calculator named in the input must be the one that prints the soort. When none is named,
    // it is filled in.
    if (calc.contains(Calculator) && calc.value(Calculator) != QJsonValue(r->naam)) {
        fout = QStringLiteral("%1 drukt de berekening %2 af, niet %3")
                   .arg(o.soort, r->naam, calc.value(Calculator).toVariant().toString());
        return 2;
    }
    calc.insert(Calculator, r->naam);
    // The office and the settings are rows of their own tables, not input of the calculation.
    Rekenmodule::AfdrukOpdracht opdracht{o.soort, o.opties, o.datum, {}, {}};
    // Both rows are read from the untouched input, and leesRij puts its own reason in fout.
    if (!JsonRij::leesRij(invoer, Consulent, opdracht.consulent, fout)
        || !JsonRij::leesRij(invoer, Instellingen, opdracht.instellingen, fout))
        return 2;
    calc.remove(Consulent);
    calc.remove(Instellingen);
    // Fonts are loaded before layout, and a failure to load them is exit code 1.
    if (!Lettertypen::laad(fout))
        return 1;
    RapportDocument doc;
    const int code = afdruk->maak(calc, opdracht, doc, meldingen, fout);
    if (code != 0)
        return code;
    return RapportTekenaar::schrijfPdf(doc, o.pdf, fout) ? 0 : 1;
}
