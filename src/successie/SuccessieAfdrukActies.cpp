#include "successie/SuccessieAfdrukActies.h"

#include "successie/SuccessieAfdruk.h"
#include "successie/TDataModuleSuccessie.h"

SuccessieAfdrukActies::SuccessieAfdrukActies(TDataModuleSuccessie &module, SuccessieAfdruk &afdruk, QWidget *venster)
    : m_module(module), m_afdruk(afdruk), m_venster(venster)
{
    toon = [this](const RapportDocument &doc, RapportUitvoer::Apparaat apparaat) {
        return RapportUitvoer::toon(doc, apparaat, m_venster);
    };
}

bool SuccessieAfdrukActies::PrintBiljet(RapportUitvoer::Apparaat apparaat)
{
    if (!m_afdruk.ControleerVoorPrinten())
        return false;
    const QList<Rij> algemeen = m_module.rijen(TDataModuleSuccessie::Weergave::TableSucAlgemeen);
    m_afdruk.vulOndertekenaars(algemeen.isEmpty() ? 0 : algemeen.first().geheel(QStringLiteral("AantalOndertekenaars")));
    const RapportDocument doc = m_afdruk.ppReportBiljet();
    m_afdruk.listondertekenaars.clear();
    return toon(doc, apparaat);
}

bool SuccessieAfdrukActies::PrintAanslag(qint64 nr, RapportUitvoer::Apparaat apparaat)
{
    // An empty assessment view does nothing, without a message.
    const QList<Rij> aanslagen = m_module.rijen(TDataModuleSuccessie::Weergave::TableSucAanslagen);
    const Rij *rij = nullptr;
    for (const Rij &r : aanslagen)
        if (r.geheel(QStringLiteral("Nr")) == nr)
            rij = &r;
    if (!rij || !m_afdruk.ControleerVoorPrinten())
        return false;
    if (rij->geheel(QStringLiteral("Groep")) == 99)
        return toon(m_afdruk.ppReportSpecVVR(), apparaat);
    return toon(m_afdruk.ppReportAanslag(nr), apparaat);
}

bool SuccessieAfdrukActies::PrintToelichting(RapportUitvoer::Apparaat apparaat)
{
    const RapportDocument doc = m_afdruk.ppReportToelichting();
    return !doc.paginas.isEmpty() && toon(doc, apparaat);
}

int SuccessieAfdrukActies::PrintAanslagen()
{
    if (m_module.rijen(TDataModuleSuccessie::Weergave::TableSucAanslagen).isEmpty() || !m_afdruk.ControleerVoorPrinten())
        return 0;
    return m_afdruk.PrintAanslagen(
        [this](const RapportDocument &brief, bool eerste) { return printer.druk(brief, eerste, m_venster); });
}
