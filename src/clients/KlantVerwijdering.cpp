#include "clients/KlantVerwijdering.h"

#include "advies/Rekenmodule.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/Rekenstempel.h"
#include "schenking/TDataModuleSchenking.h"
#include "successie/TDataModuleSuccessie.h"

KlantVerwijdering::KlantVerwijdering(TDataModuleAdvies &advies, TDataModuleSuccessie &successie,
                                     TDataModuleSchenking &schenking)
    : m_advies(advies), m_successie(successie), m_schenking(schenking)
{
}

QString KlantVerwijdering::Overzicht(qint64 klantNr) const
{
    QString s;
    if (m_successie.ExistAangifte(klantNr))
        s += QStringLiteral("Aangifte Erfbelasting\n");
    const int schenkingen = m_schenking.AantalAangiften(klantNr);
    if (schenkingen > 0)
        s += QString::number(schenkingen) + QStringLiteral(" Aangifte(n) Schenkbelasting\n");
    for (const QString &regel : Rekenmodules::OverzichtRegels(m_advies.DatabaseAdvies(), klantNr))
        s += regel + u'\n';
    // A heading over an empty list would read as if something were listed.
    if (s.isEmpty())
        return QStringLiteral("Voor deze klant zijn geen aangiften of andere gegevens aanwezig.\n");
    return QStringLiteral("Voor deze klant zijn de volgende aangiften/gegevens aanwezig:\n") + s;
}

bool KlantVerwijdering::VerwijderAlles(qint64 klantNr, Meldingen &meldingen)
{
    QSqlDatabase db = m_advies.DatabaseAdvies();
    try {
        Transactie t(db);
        // The client record goes first: on a server that locks it, so another workstation that
        // is storing something for this client either finishes before (and its rows are removed
        // below) or finds the client gone; none of its rows can stay behind without a client.
        m_advies.DeleteKlant(klantNr);
        Rekenmodules::DeleteAlles(db, klantNr);
        m_schenking.DeleteAangiften(klantNr);
        // This module has shown its own failure; leaving here rolls every step back.
        if (!m_successie.DeleteAangifte(klantNr))
            return false;
        Rekenstempel::verwijderKlant(db, klantNr);
        t.commit();
    } catch (const Fout &f) {
        meldingen.fout(QStringLiteral("De klant kon niet verwijderd worden:\n") + f.tekst());
        return false;
    }
    m_advies.VernieuwKlanten();
    return true;
}
