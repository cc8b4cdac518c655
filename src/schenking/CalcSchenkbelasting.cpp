#include "schenking/CalcSchenkbelasting.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "schenking/TDataModuleSchenking.h"

#include <QJsonArray>

namespace {

const QString Klanten = QStringLiteral("Klanten");
const QString SchAlgemeen = QStringLiteral("SchAlgemeen");
const QStringList Detailtabellen{QStringLiteral("SchWoning"), QStringLiteral("SchEerdere"), QStringLiteral("SchGegevens")};
const QString Bevestig = QStringLiteral("bevestig");

// The return in a private in-memory database of the real schema, calculated by the module
// exactly as the window has it done.
bool bereken(QSqlDatabase db, Rij klant, Rij algemeen, const QList<Rij> (&details)[3], bool bevestig,
             QJsonObject &uit)
{
    const qint64 klantNr = Database::voegToe(db, Klanten, klant);
    algemeen.zet(QStringLiteral("KlantNr"), klantNr);
    const qint64 nr = Database::voegToe(db, SchAlgemeen, algemeen);
    for (int t = 0; t < 3; ++t)
        for (Rij r : details[t]) {
            r.zet(QStringLiteral("NrX"), nr);
            Database::voegToe(db, Detailtabellen[t], r);
        }

    OpnameMeldingen meldingen;
    meldingen.zetStandaardAntwoord(bevestig ? Meldingen::Antwoord::Ok : Meldingen::Antwoord::Cancel);
    HuidigeKlant huidig;
    huidig.zetKlantNr(klantNr);
    TDataModuleSchenking module(db, meldingen, huidig);
    module.zetHuidigeAangifte(nr);

    const bool ok = module.CalculateBerekening();
    QJsonValue nettoBruto;
    if (!algemeen.isLeeg(QStringLiteral("NettoSchenking"))) {
        const auto nb = module.CalcNettoBruto();
        nettoBruto = QJsonObject{{QStringLiteral("NettoTeBetalen"), JsonRij::bedragWaarde(nb.nettoTeBetalen)},
                                 {QStringLiteral("NettoBelastinggrondslag"), JsonRij::bedragWaarde(nb.nettoBelastinggrondslag)},
                                 {QStringLiteral("NettoVrijstelling"), JsonRij::bedragWaarde(nb.nettoVrijstelling)},
                                 {QStringLiteral("BrutoSchenking"), JsonRij::bedragWaarde(nb.brutoSchenking)}};
    }

    const QList<Rij> rijen = Database::lees(db, SchAlgemeen, QStringLiteral("Nr = :Nr"), {{QStringLiteral("Nr"), nr}});
    uit = QJsonObject{{QStringLiteral("ok"), ok},
                      {QStringLiteral("meldingen"), JsonRij::meldingen(meldingen)},
                      {SchAlgemeen, rijen.isEmpty() ? QJsonValue() : QJsonValue(JsonRij::vanRij(SchAlgemeen, rijen.first()))},
                      {QStringLiteral("NettoBruto"), nettoBruto}};
    return true;
}

} // namespace

bool CalcSchenkbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)
{
    if (!JsonRij::alleenBekendeSleutels(invoer, QStringList{Klanten, SchAlgemeen, Bevestig} + Detailtabellen, fout))
        return false;
    const QJsonValue bevestig = invoer.value(Bevestig);
    if (!bevestig.isUndefined() && !bevestig.isNull() && !bevestig.isBool()) {
        fout = QStringLiteral("bevestig moet true of false zijn");
        return false;
    }

    Rij klant, algemeen;
    QList<Rij> details[3];
    // The return itself is required, as with the inheritance return; the client row is not,
    // since the gift calculation reads nothing of the donor.
    if (!JsonRij::leesRij(invoer, Klanten, klant, fout) || !JsonRij::leesRij(invoer, SchAlgemeen, algemeen, fout, true))
        return false;
    for (int t = 0; t < 3; ++t)
        if (!JsonRij::leesRijen(invoer, Detailtabellen[t], details[t], fout))
            return false;

    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) { return bereken(db, klant, algemeen, details, bevestig.toBool(false), uitvoer); }, fout);
}
