/*
 * Runs an inheritance-tax calculation from one JSON object. The input is checked against the known
 * table keys, stored as a single client in an in-memory database, and calculated by the data
 * module in the order saldo, berekening, aanslagen. The stored rows are then read back into the
 * output object. LeesErfbelastingInvoer must come before BewaarErfbelastingInvoer, which inserts
 * the client first so that its new number can go on the other rows. The explanation is only built
 * when all three calculation steps succeed.
 */
#include "successie/CalcErfbelasting.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"
#include "fiscal/ToelichtingJson.h"
#include "successie/SuccessieGegevens.h"
#include "successie/TDataModuleSuccessie.h"

#include <QJsonArray>

namespace {

const QString Klanten = QStringLiteral("Klanten");
const QString SucAlgemeen = QStringLiteral("SucAlgemeen");
const QString SucWoning = QStringLiteral("SucWoning");
const QString SucErfgenamen = QStringLiteral("SucErfgenamen");
const QString SucPensioen = QStringLiteral("SucPensioen");
const QString SucSaldo = QStringLiteral("SucSaldo");
const QString SucTotaal = QStringLiteral("SucTotaal");
const QString ToelichtingSleutel = QStringLiteral("toelichting");

// Tables the input may hold as a list of rows, inserted in this order after the client.
QStringList lijstTabellen()
{
    // Leaves SucWoning out because every caller already names it next to SucAlgemeen, so including
    // it here would list it twice.
    QStringList t;
    for (const auto &l : SuccessieLijsten)
        if (l.tabel.nr != Tabellen::SucWoning.nr)
            t << QString::fromUtf8(l.tabel.naam);
    return t;
}

// Gives a JSON null when the client has no row in the table; when there are several rows, only the
// first is returned.
QJsonValue eersteRij(QSqlDatabase db, const QString &tabel, qint64 klantNr)
{
    const QList<Rij> rijen = Opslag::lees(db, tabel, Opslag::Waar(QStringLiteral("KlantNr"), klantNr));
    return rijen.isEmpty() ? QJsonValue() : QJsonValue(JsonRij::vanRij(tabel, rijen.first()));
}

// `volgorde` orders the rows; SucSaldo is read by Categorie and then by rowid.
QJsonArray alleRijen(QSqlDatabase db, const QString &tabel, qint64 klantNr, const QStringList &volgorde = {})
{
    QJsonArray uit;
    for (const Rij &r : Opslag::lees(db, tabel, Opslag::Waar(QStringLiteral("KlantNr"), klantNr), volgorde))
        uit.append(JsonRij::vanRij(tabel, r));
    return uit;
}

// The return in a private in-memory database of the real schema, calculated by the module
// exactly as the window has it done when the page "Aanslag" opens.
bool bereken(QSqlDatabase db, const ErfbelastingInvoer &invoer, bool metToelichting, QJsonObject &uit)
{
    // The stored input gets a fresh client number, and every read below filters on that number.
    const qint64 klantNr = BewaarErfbelastingInvoer(db, invoer);

    OpnameMeldingen meldingen;
    HuidigeKlant huidig;
    huidig.zetKlantNr(klantNr);
    QString gestopt;
    QJsonValue toelichting;
    {
        // The module lives only in this block, so it is gone before the rows are read back below.
        TDataModuleSuccessie module(db, meldingen, huidig);
        // The chain stops at the first step that answers false, and `gestopt` names that step; an
        // empty `gestopt` means all three steps ran.
        if (!module.CalculateSaldo())
            gestopt = QStringLiteral("CalculateSaldo");
        else if (!module.CalculateBerekening())
            gestopt = QStringLiteral("CalculateBerekening");
        else if (!module.CalculateAanslagen())
            gestopt = QStringLiteral("CalculateAanslagen");
        if (metToelichting && gestopt.isEmpty())
            toelichting = ToelichtingErfbelastingJson(module);
    }

    // This object is always returned with true. A stopped calculation shows up as "ok": false with
    // the rows as they were stored at that point, not as a failure of the call.
    uit = QJsonObject{{QStringLiteral("ok"), gestopt.isEmpty()},
                      {QStringLiteral("gestopt_bij"), gestopt.isEmpty() ? QJsonValue() : QJsonValue(gestopt)},
                      {QStringLiteral("meldingen"), JsonRij::meldingen(meldingen)},
                      {SucAlgemeen, eersteRij(db, SucAlgemeen, klantNr)},
                      {SucSaldo, alleRijen(db, SucSaldo, klantNr, {QStringLiteral("Categorie"), QStringLiteral("rowid")})},
                      {SucTotaal, eersteRij(db, SucTotaal, klantNr)},
                      {SucErfgenamen, alleRijen(db, SucErfgenamen, klantNr)}};
    // The key is present only when the caller asked for it, and its value is null when the
    // calculation stopped or the explanation could not be made.
    if (metToelichting)
        uit.insert(ToelichtingSleutel, toelichting);
    return true;
}

} // namespace

bool LeesErfbelastingInvoer(const QJsonObject &invoer, ErfbelastingInvoer &uit, QString &fout,
                            const QStringList &ookToegestaan)
{
    // Any unknown key rejects the input. `ookToegestaan` lets a caller keep its own keys, such as
    // "toelichting" or the print records.
    if (!JsonRij::alleenBekendeSleutels(invoer, QStringList{Klanten, SucAlgemeen, SucWoning} + lijstTabellen() + ookToegestaan,
                                        fout))
        return false;
    if (!JsonRij::leesRij(invoer, Klanten, uit.klant, fout, true))
        return false;
    // The return itself: without it there is nothing to calculate (as with the gift return).
    if (!invoer.contains(SucAlgemeen) || invoer.value(SucAlgemeen).isNull()) {
        fout = QStringLiteral("%1 ontbreekt in de invoer").arg(SucAlgemeen);
        return false;
    }
    // SucAlgemeen is read here as a list of rows, the same way as the other tables.
    for (const QString &tabel : QStringList{SucAlgemeen, SucWoning} + lijstTabellen())
        if (!JsonRij::leesRijen(invoer, tabel, uit.tabellen[tabel], fout))
            return false;
    return true;
}

qint64 BewaarErfbelastingInvoer(QSqlDatabase db, const ErfbelastingInvoer &invoer)
{
    const qint64 klantNr = Database::voegToe(db, Klanten, invoer.klant);
    // Every row belongs to this one client, whatever number the input gave it.
    for (const QString &tabel : QStringList{SucAlgemeen, SucWoning} + lijstTabellen())
        for (Rij r : invoer.tabellen.value(tabel)) {
            // SucPensioen rows are stored as given, without the client number.
            if (tabel != SucPensioen)
                r.zet(QStringLiteral("KlantNr"), klantNr);
            Database::voegToe(db, tabel, r);
        }
    return klantNr;
}

QJsonValue ToelichtingErfbelastingJson(const TDataModuleSuccessie &module)
{
    QList<ToelichtingVerkrijger> lijst;
    QString reden;
    // On failure the reason is dropped and the caller gets null.
    if (!module.MaakToelichting(lijst, reden))
        return QJsonValue();
    QJsonArray uit;
    for (const ToelichtingVerkrijger &v : lijst)
        uit.append(QJsonObject{{QStringLiteral("Nr"), v.nr},
                               {QStringLiteral("Naam"), v.naam},
                               {QStringLiteral("regels"), ToelichtingJson(v.regels)}});
    return uit;
}

bool CalcErfbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)
{
    ErfbelastingInvoer gelezen;
    if (!LeesErfbelastingInvoer(invoer, gelezen, fout, {ToelichtingSleutel}))
        return false;
    const QJsonValue toelichting = invoer.value(ToelichtingSleutel);
    // Absent or null means false. Any other non-bool value is rejected, for example the string
    // "true" or the number 1.
    if (!toelichting.isUndefined() && !toelichting.isNull() && !toelichting.isBool()) {
        fout = QStringLiteral("toelichting moet true of false zijn");
        return false;
    }
    const bool metToelichting = toelichting.toBool(false);
    // The answer comes from metGeheugenDatabase, which gets `fout` to hold its own failure text.
    return Database::metGeheugenDatabase([&](QSqlDatabase db) { return bereken(db, gelezen, metToelichting, uitvoer); },
                                         fout);
}
