/*
 * Prepares everything needed to print the module's current return. ControleerVoorPrinten
 * recalculates the return when its stored results are outdated, then runs the module's two input
 * checks. After that the three report builders read the stored tables into a
 * SchenkingAfdrukGegevens and hand it to the letter, form or explanation maker. Messages go to the
 * Meldingen given at construction, and the print date and tax-office list are optional overrides
 * that leesTabellen and gegevens read.
 */
#include "schenking/SchenkingAfdruk.h"
#include "core/Opmaak.h"

#include "clients/Inspecties.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "schenking/SchenkingAanslag.h"
#include "schenking/SchenkingBiljet.h"
#include "schenking/TDataModuleSchenking.h"
#include "core/Datum.h"
#include "fiscal/ToelichtingRapport.h"
#include "schenking/SchenkingCodes.h"

SchenkingAfdruk::SchenkingAfdruk(TDataModuleSchenking &module, TDataModuleAdvies &advies, Meldingen &meldingen)
    : m_module(module), m_advies(advies), m_meldingen(meldingen)
{
}

bool SchenkingAfdruk::ControleerVoorPrinten()
{
    // Never print figures of an older input: calculated anew when the return changed since.
    if (m_module.huidigeAangifte() != 0 && !m_module.ResultatenActueel(m_module.huidigeAangifte())) {
        m_meldingen.informatie(HerberekendTekst);
        if (!m_module.CalculateBerekening())
            return false;
    }
    // && runs the printing check only after the calculation check passed, so the user sees at most
    // one refusal.
    return m_module.CheckInvoerVoorCalcBerekening() && m_module.CheckInvoerVoorPrinten();
}

SchenkingAfdrukGegevens SchenkingAfdruk::leesTabellen()
{
    SchenkingAfdrukGegevens g;
    // The return is loaded afresh on each call, so a calculation run just before is included.
    g.aangifte = m_module.laad(m_module.huidigeAangifte());
    g.consulent = m_advies.Consulent();
    g.instellingen = m_advies.Instellingen();
    g.vandaag = m_datum.isValid() ? m_datum : QDate::currentDate();
    return g;
}

RapportDocument SchenkingAfdruk::ppReportToelichting()
{
    Toelichting regels;
    QString reden;
    // On failure the reason is shown and an empty document is answered; nothing else of the return
    // is read.
    if (!m_module.MaakToelichting(m_module.huidigeAangifte(), regels, reden)) {
        m_meldingen.fout(reden);
        return {};
    }
    const SchenkingGegevens g = m_module.laad(m_module.huidigeAangifte());
    QStringList schenker;
    // Empty name parts are left out, so a missing infix leaves no double space in the subtitle.
    for (const char *veld : {"Voorletters", "Tussenvoegsel", "Achternaam"})
        if (const QString t = g.klant.tekst(QString::fromLatin1(veld)).trimmed(); !t.isEmpty())
            schenker << t;
    QString ondertitel = QStringLiteral("Aangifte schenkbelasting 2015, schenker ") + schenker.join(u' ');
    // The date of the gift is appended only when it is valid.
    if (const QDate d = g.algemeen.datum(QStringLiteral("DatumSchenking")); d.isValid())
        ondertitel += QStringLiteral(", schenking van ") + Datum::toonDatum(d);
    const ToelichtingRapport::Blad blad{QStringLiteral("Verkrijger: ") + g.algemeen.tekst(QStringLiteral("VerkNaam")),
                                        SchenkingCodes::verwantschapTekst(g.algemeen.geheel(QStringLiteral("VerkGroep"))),
                                        regels};
    return ToelichtingRapport::maak(ondertitel, {blad});
}

SchenkingAfdrukGegevens SchenkingAfdruk::gegevens()
{
    SchenkingAfdrukGegevens g = leesTabellen();
    TInspectie inspectie;
    const QString nr = g.aangifte.klant.tekst(QStringLiteral("Inspectie"));
    // An empty path uses the lookup's default list, and a set path passes that file.
    const bool gevonden = m_inspectieBestand.isEmpty() ? GetInspectieGegevens(nr, inspectie, m_meldingen)
                                                       : GetInspectieGegevens(nr, inspectie, m_meldingen, m_inspectieBestand);
    // On a failed lookup both fields keep their empty defaults and the cover prints without an
    // office.
    if (gevonden) {
        // An office that is not in the list leaves a line of blanks, as the address has always
        // been composed.
        g.inspectieNaam = inspectie.Naam;
        // The line is built as street, a space, house number, ten spaces, the formatted postcode,
        // two spaces and the place.
        g.inspectieAdres = inspectie.Adres + QLatin1Char(' ') + inspectie.Nummer + QString(10, QLatin1Char(' '))
            + Opmaak::postcode(inspectie.Postcode) + QStringLiteral("  ") + inspectie.Plaats;
    }
    return g;
}

RapportDocument SchenkingAfdruk::ppReportBiljet()
{
    return SchenkingBiljet::maak(gegevens());
}

RapportDocument SchenkingAfdruk::ppReportAanslag()
{
    // The letter shows no tax office, so it does not look one up (nor warn about it).
    return SchenkingAanslag::maak(leesTabellen());
}
