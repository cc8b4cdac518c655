#include "schenking/CalcSchenkbelasting.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "schenking/TDataModuleSchenking.h"

#include <QAtomicInt>
#include <QJsonArray>

namespace {

const QString Klanten = QStringLiteral("Klanten");
const QString SchAlgemeen = QStringLiteral("SchAlgemeen");
const QStringList Detailtabellen{QStringLiteral("SchWoning"), QStringLiteral("SchEerdere"), QStringLiteral("SchGegevens")};
const QString Bevestig = QStringLiteral("bevestig");

bool leesObject(const QJsonObject &in, const QString &tabel, Rij &rij, QString &fout)
{
    const QJsonValue v = in.value(tabel);
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isObject()) {
        fout = QStringLiteral("%1 moet een object zijn").arg(tabel);
        return false;
    }
    QString reden;
    if (!JsonRij::naarRij(tabel, v.toObject(), rij, &reden)) {
        fout = QStringLiteral("%1: %2").arg(tabel, reden);
        return false;
    }
    return true;
}

bool leesRijen(const QJsonObject &in, const QString &tabel, QList<Rij> &rijen, QString &fout)
{
    const QJsonValue v = in.value(tabel);
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isArray()) {
        fout = QStringLiteral("%1 moet een lijst van objecten zijn").arg(tabel);
        return false;
    }
    const QJsonArray lijst = v.toArray();
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        Rij rij;
        QString reden;
        if (!lijst.at(i).isObject()) {
            fout = QStringLiteral("%1[%2] moet een object zijn").arg(tabel).arg(i);
            return false;
        }
        if (!JsonRij::naarRij(tabel, lijst.at(i).toObject(), rij, &reden)) {
            fout = QStringLiteral("%1[%2]: %3").arg(tabel).arg(i).arg(reden);
            return false;
        }
        rijen.append(rij);
    }
    return true;
}

QString nieuweVerbinding()
{
    static QAtomicInt teller;
    return QStringLiteral("quira-calc-schenkbelasting-%1").arg(teller.fetchAndAddRelaxed(1));
}

// The return in a private in-memory database of the real schema, calculated by the module
// exactly as the window has it done.
bool bereken(QSqlDatabase db, Rij klant, Rij algemeen, const QList<Rij> (&details)[3], bool bevestig,
             QJsonObject &uit, QString &fout)
{
    QString reden;
    if (!Database::maakSchema(db, &reden)) {
        fout = reden;
        return false;
    }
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

    QJsonArray lijst;
    for (const auto &m : meldingen.meldingen())
        lijst.append(QJsonObject{{QStringLiteral("soort"), OpnameMeldingen::soortNaam(m.soort)},
                                 {QStringLiteral("tekst"), m.tekst}});
    const QList<Rij> rijen = Database::lees(db, SchAlgemeen, QStringLiteral("Nr = :Nr"), {{QStringLiteral("Nr"), nr}});
    uit = QJsonObject{{QStringLiteral("ok"), ok},
                      {QStringLiteral("meldingen"), lijst},
                      {SchAlgemeen, rijen.isEmpty() ? QJsonValue() : QJsonValue(JsonRij::vanRij(SchAlgemeen, rijen.first()))},
                      {QStringLiteral("NettoBruto"), nettoBruto}};
    return true;
}

} // namespace

bool CalcSchenkbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)
{
    // A misspelt table name would otherwise silently calculate a return without those rows.
    for (const QString &sleutel : invoer.keys())
        if (sleutel != Klanten && sleutel != SchAlgemeen && sleutel != Bevestig && !Detailtabellen.contains(sleutel)) {
            fout = QStringLiteral("onbekend veld in de invoer: %1").arg(sleutel);
            return false;
        }
    const QJsonValue bevestig = invoer.value(Bevestig);
    if (!bevestig.isUndefined() && !bevestig.isNull() && !bevestig.isBool()) {
        fout = QStringLiteral("bevestig moet true of false zijn");
        return false;
    }

    Rij klant, algemeen;
    QList<Rij> details[3];
    if (!leesObject(invoer, Klanten, klant, fout) || !leesObject(invoer, SchAlgemeen, algemeen, fout))
        return false;
    for (int t = 0; t < 3; ++t)
        if (!leesRijen(invoer, Detailtabellen[t], details[t], fout))
            return false;

    const QString verbinding = nieuweVerbinding();
    QString reden;
    if (!Database::open(verbinding, QStringLiteral(":memory:"), true, &reden)) {
        fout = reden;
        return false;
    }
    bool gelukt = false;
    try {
        gelukt = bereken(QSqlDatabase::database(verbinding, false), klant, algemeen, details, bevestig.toBool(false),
                         uitvoer, fout);
    } catch (const DatabaseFout &e) {
        fout = e.tekst();
    }
    Database::sluit(verbinding);
    return gelukt;
}
