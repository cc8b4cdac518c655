/*
 * Connects the print commands of the window to SuccessieAfdruk. Each command runs the checks,
 * builds one document and hands it to toon, or, for the batch run, to the printer session. The
 * window pointer is only passed on for dialogs and previews.
 */
#include "successie/SuccessieAfdrukActies.h"

#include "successie/SuccessieAfdruk.h"
#include "successie/TDataModuleSuccessie.h"

#include "core/Meldingen.h"

SuccessieAfdrukActies::SuccessieAfdrukActies(TDataModuleSuccessie &module, SuccessieAfdruk &afdruk, QWidget *venster)
    : m_module(module), m_afdruk(afdruk), m_venster(venster)
{
    // Captures this, so the default reads this object's m_venster at each call.
    toon = [this](const RapportDocument &doc, RapportUitvoer::Apparaat apparaat) {
        return RapportUitvoer::toon(doc, apparaat, m_venster);
    };
}

bool SuccessieAfdrukActies::PrintBiljet(RapportUitvoer::Apparaat apparaat)
{
    if (!m_afdruk.ControleerVoorPrinten())
        return false;
    const QList<Rij> algemeen = m_module.rijen(TDataModuleSuccessie::Weergave::TableSucAlgemeen);
    // The count comes from the first header row, read after the checks so it reflects any
    // recalculation; zero when there is no row.
    m_afdruk.vulOndertekenaars(algemeen.isEmpty() ? 0 : algemeen.first().geheel(QStringLiteral("AantalOndertekenaars")));
    const RapportDocument doc = m_afdruk.ppReportBiljet();
    // Cleared right after building, so the signatories do not reach the other forms that read
    // gegevens().
    m_afdruk.listondertekenaars.clear();
    return toon(doc, apparaat);
}

bool SuccessieAfdrukActies::PrintAanslag(qint64 nr, RapportUitvoer::Apparaat apparaat)
{
    // An empty assessment view does nothing, without a message.
    const QList<Rij> aanslagen = m_module.rijen(TDataModuleSuccessie::Weergave::TableSucAanslagen);
    const Rij *rij = nullptr;
    // There is no break, so with a duplicate Nr the last row wins. The pointer stays valid because
    // aanslagen lives until the return.
    for (const Rij &r : aanslagen)
        if (r.geheel(QStringLiteral("Nr")) == nr)
            rij = &r;
    // The checks, which may recalculate, run only once a row was found.
    if (!rij || !m_afdruk.ControleerVoorPrinten())
        return false;
    if (rij->geheel(QStringLiteral("Groep")) == 99)
        return toon(m_afdruk.ppReportSpecVVR(), apparaat);
    return toon(m_afdruk.ppReportAanslag(nr), apparaat);
}

bool SuccessieAfdrukActies::PrintToelichting(RapportUitvoer::Apparaat apparaat)
{
    const RapportDocument doc = m_afdruk.ppReportToelichting();
    // An empty document means ppReportToelichting already showed its reason, so nothing is shown.
    return !doc.paginas.isEmpty() && toon(doc, apparaat);
}

int SuccessieAfdrukActies::PrintAanslagen()
{
    if (m_module.rijen(TDataModuleSuccessie::Weergave::TableSucAanslagen).isEmpty() || !m_afdruk.ControleerVoorPrinten())
        return 0;
    // All letters go out as one document: one print job, or one PDF file when the print dialog
    // writes to a file.
    RapportDocument alle;
    const int brieven = m_afdruk.PrintAanslagen([&alle](const RapportDocument &brief, bool) {
        // The first letter gives the combined document its settings. Its pages are cleared, then
        // appended like those of every later letter.
        if (alle.paginas.isEmpty()) {
            alle = brief;
            alle.paginas.clear();
        }
        alle.paginas.append(brief.paginas);
        return true;
    });
    if (brieven == 0)
        return 0;
    alle.titel = QStringLiteral("Aanslagen erfbelasting");
    if (!printer.druk(alle, true, m_venster)) {
        if (!printer.fout().isEmpty())
            m_afdruk.meldingen().fout(printer.fout());
        // A failure without error text is taken as a cancelled dialog and marks the run cancelled;
        // a failure with text is reported instead.
        m_afdruk.PrintingCanceled = printer.fout().isEmpty();
        return 0;
    }
    return brieven;
}
