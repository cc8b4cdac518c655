/*
 * Fills an empty database with an intermediary record and the sample inheritance and gift returns
 * in one transaction, or refuses a database that already holds clients other than its own samples.
 */
#include "demo/DemoDatabase.h"

#include "db/Database.h"
#include "db/Opslag.h"
#include "schema/Velden.h"

#include <QJsonObject>

namespace Demo {

void voegIntermediairToe(QSqlDatabase db)
{
    // Any Consulent record that bestaat finds ends the call here, so a database that already has
    // its intermediary keeps it unchanged.
    if (Opslag::bestaat(db, QStringLiteral("Consulent")))
        return;
    namespace C = Veld::Consulent;
    Rij c(Tabellen::Consulent);
    c.zet(C::INT_Nummer, "123456");
    c.zet(C::INT_Naam, "Notariskantoor Voorbeeld");
    c.zet(C::INT_Adres, "Stationsplein 1");
    c.zet(C::INT_Postcode, "3511ED");
    c.zet(C::INT_Woonplaats, "Utrecht");
    c.zet(C::INT_Telefoon, "030-1234567");
    c.zet(C::ContactPersoon, "mr. P. de Vries");
    for (const Schema::WaarheidVeld &v : {C::ShowNaam, C::ShowAdres, C::ShowPostcode, C::ShowPlaats, C::ShowTelefoon,
                                          C::ShowContactnaam})
        c.zet(v, true);
    Database::voegToe(db, QStringLiteral("Consulent"), c);
}

bool vulDemo(QSqlDatabase db, QString *fout)
{
    try {
        if (Opslag::bestaat(db, QStringLiteral("Klanten"))) {
            // A second run finds its own samples and leaves them; real clients are never mixed
            // with invented ones.
            bool alleVoorbeelden = true;
            // Each sample's Klantcode, taken from its nested Klanten object, must be found; once
            // one is missing, && skips the remaining lookups.
            for (const QJsonObject &v : successieVoorbeelden() + schenkingVoorbeelden())
                alleVoorbeelden = alleVoorbeelden
                    && Opslag::bestaat(db, QStringLiteral("Klanten"),
                                       Opslag::Waar(Veld::Klanten::Klantcode,
                                                    v.value(QStringLiteral("Klanten")).toObject().value(QStringLiteral("Klantcode")).toString()));
            if (alleVoorbeelden)
                return true;
            *fout = QStringLiteral("De database bevat al klanten; de voorbeelden komen alleen in een lege database.");
            return false;
        }
        // All or nothing: a sample that does not calculate leaves the database as it was.
        Transactie t(db);
        voegIntermediairToe(db);
        // Short-circuit: when an inheritance sample fails, the gift samples are never added, and
        // returning before t.commit() leaves the transaction uncommitted.
        if (!voegSuccessieVoorbeeldenToe(db, fout) || !voegSchenkingVoorbeeldenToe(db, fout))
            return false;
        t.commit();
        return true;
    } catch (const DatabaseFout &e) {
        *fout = e.tekst();
        // A DatabaseFout from any step ends here with its text in fout, including one from the
        // lookups made before the transaction exists.
        return false;
    }
}

} // namespace Demo
