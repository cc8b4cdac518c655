/*
 * Runs a gift-return calculation from JSON. LeesSchenkbelastingInvoer checks the keys and reads
 * the rows, and BewaarSchenkbelastingInvoer stores them as one client's return. bereken lets the
 * gift module calculate that return in an in-memory database and turns what it stored back into
 * JSON. The module needs the return number that storing hands out, so reading, storing and
 * calculating must run in that order.
 */
#include "schenking/CalcSchenkbelasting.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"
#include "fiscal/ToelichtingJson.h"
#include "schenking/TDataModuleSchenking.h"

#include <QJsonArray>

namespace {

// The table names double as the JSON keys of the input, and SchAlgemeen also as a key of the
// output.
const QString Klanten = QStringLiteral("Klanten");
const QString SchAlgemeen = QStringLiteral("SchAlgemeen");
const QString SchWoning = QStringLiteral("SchWoning");
const QString SchEerdere = QStringLiteral("SchEerdere");
const QString SchGegevens = QStringLiteral("SchGegevens");
const QString Bevestig = QStringLiteral("bevestig");
const QString ToelichtingSleutel = QStringLiteral("toelichting");

// The return in a private in-memory database of the real schema, calculated by the module
// exactly as the window has it done.
bool bereken(QSqlDatabase db, const SchenkbelastingInvoer &invoer, QJsonObject &uit)
{
    qint64 nr = 0;
    // nr receives the new SchAlgemeen number, which the module is pointed at below.
    const qint64 klantNr = BewaarSchenkbelastingInvoer(db, invoer, nr);

    OpnameMeldingen meldingen;
    // Every confirmation the checks ask gets the same answer: Ok when bevestig is true, Cancel
    // otherwise.
    meldingen.zetStandaardAntwoord(invoer.bevestig ? Meldingen::Antwoord::Ok : Meldingen::Antwoord::Cancel);
    HuidigeKlant huidig;
    huidig.zetKlantNr(klantNr);
    TDataModuleSchenking module(db, meldingen, huidig);
    module.zetHuidigeAangifte(nr);

    const bool ok = module.CalculateBerekening();
    QJsonValue nettoBruto;
    // NettoBruto is only worked out when the input has a NettoSchenking; otherwise the key is
    // written as null.
    if (!invoer.algemeen.isLeeg(QStringLiteral("NettoSchenking"))) {
        const auto nb = module.CalcNettoBruto();
        nettoBruto = QJsonObject{{QStringLiteral("NettoTeBetalen"), JsonRij::bedragWaarde(nb.nettoTeBetalen)},
                                 {QStringLiteral("NettoBelastinggrondslag"), JsonRij::bedragWaarde(nb.nettoBelastinggrondslag)},
                                 {QStringLiteral("NettoVrijstelling"), JsonRij::bedragWaarde(nb.nettoVrijstelling)},
                                 {QStringLiteral("BrutoSchenking"), JsonRij::bedragWaarde(nb.brutoSchenking)}};
    }

    // The row is read back after calculating, so the output holds what the module stored, not the
    // input.
    const QList<Rij> rijen = Opslag::lees(db, SchAlgemeen, Opslag::Waar(QStringLiteral("Nr"), nr));
    uit = QJsonObject{{QStringLiteral("ok"), ok},
                      {QStringLiteral("meldingen"), JsonRij::meldingen(meldingen)},
                      {SchAlgemeen, rijen.isEmpty() ? QJsonValue() : QJsonValue(JsonRij::vanRij(SchAlgemeen, rijen.first()))},
                      {QStringLiteral("NettoBruto"), nettoBruto}};
    if (invoer.toelichting) {
        Toelichting regels;
        QString reden;
        // A failed calculation or a failed MaakToelichting gives a null toelichting.
        uit.insert(ToelichtingSleutel, ok && module.MaakToelichting(nr, regels, reden) ? QJsonValue(ToelichtingJson(regels))
                                                                                         : QJsonValue());
    }
    // The outcome of the calculation goes out in "ok", so this always answers true.
    return true;
}

} // namespace

bool LeesSchenkbelastingInvoer(const QJsonObject &invoer, SchenkbelastingInvoer &uit, QString &fout,
                               const QStringList &ookToegestaan)
{
    // Any key other than the five table names, the two flags and ookToegestaan is refused, with
    // the reason in fout.
    if (!JsonRij::alleenBekendeSleutels(
            invoer, QStringList{Klanten, SchAlgemeen, Bevestig, ToelichtingSleutel, SchWoning, SchEerdere, SchGegevens} + ookToegestaan,
            fout))
        return false;
    const QJsonValue toelichting = invoer.value(ToelichtingSleutel);
    // An absent or null flag counts as false; any other non-Boolean value, such as 1 or "ja", is
    // refused.
    if (!toelichting.isUndefined() && !toelichting.isNull() && !toelichting.isBool()) {
        fout = QStringLiteral("toelichting moet true of false zijn");
        return false;
    }
    uit.toelichting = toelichting.toBool(false);
    const QJsonValue bevestig = invoer.value(Bevestig);
    if (!bevestig.isUndefined() && !bevestig.isNull() && !bevestig.isBool()) {
        fout = QStringLiteral("bevestig moet true of false zijn");
        return false;
    }
    uit.bevestig = bevestig.toBool(false);
    // The return itself is required, as with the inheritance return; the client row is not,
    // since the gift calculation reads nothing of the donor.
    return JsonRij::leesRij(invoer, Klanten, uit.klant, fout) && JsonRij::leesRij(invoer, SchAlgemeen, uit.algemeen, fout, true)
        && JsonRij::leesRijen(invoer, SchWoning, uit.woningen, fout) && JsonRij::leesRijen(invoer, SchEerdere, uit.eerdere, fout)
        && JsonRij::leesRijen(invoer, SchGegevens, uit.gegevens, fout);
}

qint64 BewaarSchenkbelastingInvoer(QSqlDatabase db, const SchenkbelastingInvoer &invoer, qint64 &nr)
{
    // The client is stored first, so its new number can go into the return's KlantNr.
    const qint64 klantNr = Database::voegToe(db, Klanten, invoer.klant);
    Rij algemeen = invoer.algemeen;
    algemeen.zet(QStringLiteral("KlantNr"), klantNr);
    nr = Database::voegToe(db, SchAlgemeen, algemeen);
    const std::pair<const QString &, const QList<Rij> &> details[] = {
        {SchWoning, invoer.woningen}, {SchEerdere, invoer.eerdere}, {SchGegevens, invoer.gegevens}};
    // Each detail row is copied, given the return's number in NrX and stored, so any NrX the input
    // gave is overwritten.
    for (const auto &[tabel, rijen] : details)
        for (Rij r : rijen) {
            r.zet(QStringLiteral("NrX"), nr);
            Database::voegToe(db, tabel, r);
        }
    return klantNr;
}

bool CalcSchenkbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)
{
    SchenkbelastingInvoer gelezen;
    if (!LeesSchenkbelastingInvoer(invoer, gelezen, fout))
        return false;
    // Input that cannot be read answers false before any database is made.
    return Database::metGeheugenDatabase([&](QSqlDatabase db) { return bereken(db, gelezen, uitvoer); }, fout);
}
