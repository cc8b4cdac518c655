/*
 * Builds the print data of an inheritance return for the current client and turns it into report
 * documents. gegevens gathers the stored tables plus consultant, settings, signatories, date and
 * tax office, and each ppReport method hands that data to its form. PrintAanslagen walks the
 * recipients and passes every letter to a function supplied by the caller, which can stop the run.
 */
#include "successie/SuccessieAfdruk.h"
#include "core/Opmaak.h"

#include "clients/Inspecties.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "successie/TDataModuleSuccessie.h"
#include "successie/ppReportAanslag.h"
#include "successie/ppReportBiljet.h"
#include "successie/ppReportSpecVVR.h"
#include "core/Datum.h"
#include "fiscal/ToelichtingRapport.h"
#include "successie/SuccessieCodes.h"

// Holds references only, so the module, the advisory module and the message list must outlive this
// object.
SuccessieAfdruk::SuccessieAfdruk(TDataModuleSuccessie &module, TDataModuleAdvies &advies, Meldingen &meldingen)
    : m_module(module), m_advies(advies), m_meldingen(meldingen)
{
}

bool SuccessieAfdruk::ControleerVoorPrinten()
{
    // Never print figures of an older input: a save after the last calculation, or a program
    // stopped between the two, is made good here by calculating anew.
    if (!m_module.ResultatenActueel(m_advies.huidigeKlant().klantNr())) {
        m_meldingen.informatie(HerberekendTekst);
        // The three calculations run in this order, and && stops at the first that refuses,
        // leaving the later stages uncalculated.
        if (!(m_module.CalculateSaldo() && m_module.CalculateBerekening() && m_module.CalculateAanslagen()))
            return false;
    }
    // Runs after any recalculation, so the checks see the fresh results.
    return m_module.CheckInvoerVoorCalcSaldo() && m_module.CheckInvoerVoorCalcBerekening()
        && m_module.CheckInvoerVoorCalcAanslag() && m_module.CheckInvoerVoorPrinten();
}

void SuccessieAfdruk::vulOndertekenaars(qint64 aantal)
{
    listondertekenaars.clear();
    // An input of 3 gives "1", "2", "3"; zero or negative gives an empty list.
    for (qint64 i = 1; i <= aantal; ++i)
        listondertekenaars << QString::number(i);
}

RapportDocument SuccessieAfdruk::ppReportToelichting()
{
    QList<ToelichtingVerkrijger> lijst;
    QString reden;
    if (!m_module.MaakToelichting(lijst, reden)) {
        m_meldingen.fout(reden);
        return {};
    }
    const Rij k = m_module.laad(m_advies.huidigeKlant().klantNr()).klant;
    // Empty name parts are skipped, so "J.", "" and "Jansen" join to "J. Jansen" without a double
    // space.
    QStringList naam;
    for (const char *veld : {"Voorletters", "Tussenvoegsel", "Achternaam"})
        if (const QString t = k.tekst(QString::fromLatin1(veld)).trimmed(); !t.isEmpty())
            naam << t;
    QString ondertitel = QStringLiteral("Aangifte erfbelasting 2015, nalatenschap van ") + naam.join(u' ');
    if (const QDate d = k.datum(QStringLiteral("Overlijdensdatum")); d.isValid())
        ondertitel += QStringLiteral(", overleden op ") + Datum::toonDatum(d);
    QList<ToelichtingRapport::Blad> bladen;
    // One sheet per recipient, in the order MaakToelichting gave them.
    for (const ToelichtingVerkrijger &v : lijst)
        bladen.append({QStringLiteral("Verkrijger: ") + v.naam, SuccessieCodes::verwantschapTekst(v.groep), v.regels});
    return ToelichtingRapport::maak(ondertitel, bladen);
}

AfdrukGegevens SuccessieAfdruk::gegevens()
{
    AfdrukGegevens g;
    g.aangifte = m_module.laad(m_advies.huidigeKlant().klantNr());
    g.consulent = m_advies.Consulent();
    g.instellingen = m_advies.Instellingen();
    g.ondertekenaars = listondertekenaars;
    g.vandaag = m_datum.isValid() ? m_datum : QDate::currentDate();

    TInspectie inspectie;
    const QString nr = g.aangifte.klant.tekst(QStringLiteral("Inspectie"));
    // The overload without a path is used when no list file was set.
    const bool gevonden = m_inspectieBestand.isEmpty() ? GetInspectieGegevens(nr, inspectie, m_meldingen)
                                                       : GetInspectieGegevens(nr, inspectie, m_meldingen, m_inspectieBestand);
    if (gevonden) {
        // An office that is not in the list leaves a line of blanks, as the address has always
        // been composed.
        g.inspectieNaam = inspectie.Naam;
        // Street, a space, house number, ten spaces, formatted postcode, two spaces, then place.
        g.inspectieAdres = inspectie.Adres + QLatin1Char(' ') + inspectie.Nummer + QString(10, QLatin1Char(' '))
            + Opmaak::postcode(inspectie.Postcode) + QStringLiteral("  ") + inspectie.Plaats;
    }
    return g;
}

RapportDocument SuccessieAfdruk::ppReportBiljet()
{
    return ppReportBiljet::maak(gegevens());
}

RapportDocument SuccessieAfdruk::ppReportAanslag(qint64 nrErfgenaam)
{
    const AfdrukGegevens g = gegevens();
    // The first recipient with this Nr wins.
    for (const Rij &e : g.aangifte.erfgenamen)
        if (e.geheel(QStringLiteral("Nr")) == nrErfgenaam)
            return ppReportAanslag::maak(g, e);
    // The empty document still carries the letter's title.
    RapportDocument leeg;
    leeg.titel = ppReportAanslag::Documentnaam;
    return leeg;
}

RapportDocument SuccessieAfdruk::ppReportSpecVVR()
{
    return ppReportSpecVVR::maak(gegevens());
}

int SuccessieAfdruk::PrintAanslagen(const std::function<bool(const RapportDocument &, bool eerste)> &afdrukken)
{
    // Reset for each run, so a cancel in an earlier run does not stop this one.
    PrintingCanceled = false;
    // The data is read once for the whole run, and every letter shares it.
    const AfdrukGegevens g = gegevens();
    int gedrukt = 0;
    for (const Rij &e : g.aangifte.erfgenamen) {
        // The estate's own row gets the statement of legacies free of duty, never a letter.
        if (e.geheel(QStringLiteral("Groep")) == 99)
            continue;
        // Also checked before each letter, because PrintingCanceled is public and may be set while
        // the run is going.
        if (PrintingCanceled)
            break;
        // Only the first letter gets eerste = true; gedrukt counts the letters the callback
        // accepted.
        if (!afdrukken(ppReportAanslag::maak(g, e), gedrukt == 0)) {
            PrintingCanceled = true;
            break;
        }
        ++gedrukt;
    }
    return gedrukt;
}
