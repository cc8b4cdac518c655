/*
 * Checks the stored results of every inheritance and gift return. The returns are listed first
 * through alleRijen, and each one is then asked for its StandResultaten through the matching data
 * module. A return that is Verouderd becomes a fault line at once. Actueel, Onvolledig and
 * ZonderStempel returns are gathered in a Telling per tax, which meld turns into summary lines for
 * gedaan. The inheritance returns are handled fully before the gift returns, so their lines come
 * first.
 */
#include "resultatencontrole/ResultatenOnderzoek.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "schenking/TDataModuleSchenking.h"
#include "successie/TDataModuleSuccessie.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ResultatenOnderzoek {

namespace {

// A long list of client codes helps nobody: the first few, and how many more.
constexpr int ToonHoogstens = 10;

QString opsomming(const QStringList &wie)
{
    // An example: 13 names give the first 10 joined by commas, plus " en 3 andere".
    QStringList getoond = wie.mid(0, ToonHoogstens);
    QString s = getoond.join(QStringLiteral(", "));
    if (wie.size() > ToonHoogstens)
        s += QStringLiteral(" en %1 andere").arg(wie.size() - ToonHoogstens);
    return s;
}

QString klantNaam(const QString &code, qint64 klantNr)
{
    // A blank code falls back to the client number, so every line still names someone.
    return code.trimmed().isEmpty() ? QStringLiteral("klantnummer %1").arg(klantNr)
                                    : QStringLiteral("klant \"%1\"").arg(code.trimmed());
}

// Read to the end before a module reads the returns on the same connection.
QList<QVariantList> alleRijen(QSqlDatabase db, const QString &sql)
{
    QList<QVariantList> rijen;
    QSqlQuery q = Database::vraag(db, sql);
    while (q.next()) {
        QVariantList rij;
        // Every column of each row is copied, in the order of the SELECT.
        for (int i = 0; i < q.record().count(); ++i)
            rij << q.value(i);
        rijen << rij;
    }
    return rijen;
}

struct Telling {
    int actueel = 0;
    QStringList onvolledig, zonderStempel;
};

// One kind of return: what was found, as lines of the report.
void meld(Bevindingen &r, const Telling &t, const QString &enkel, const QString &meervoud)
{
    // Singular only for exactly 1. Each line below is written only when its count is above zero.
    const auto soort = [&](qsizetype n) { return n == 1 ? enkel : meervoud; };
    if (t.actueel > 0)
        r.gedaan << QStringLiteral("De uitkomsten van %1 berekende %2 horen bij %3 invoer.")
                        .arg(t.actueel)
                        .arg(soort(t.actueel), t.actueel == 1 ? QStringLiteral("de") : QStringLiteral("hun"));
    if (!t.onvolledig.isEmpty())
        r.gedaan << QStringLiteral("%1 %2 %3 niet tot het einde berekend (een controle hield de berekening tegen): %4.")
                        .arg(t.onvolledig.size())
                        .arg(soort(t.onvolledig.size()), t.onvolledig.size() == 1 ? QStringLiteral("is") : QStringLiteral("zijn"),
                             opsomming(t.onvolledig));
    if (!t.zonderStempel.isEmpty())
        r.gedaan << QStringLiteral("Van %1 %2 is niet te controleren of de uitkomsten bij de invoer horen: %3 nog niet "
                                   "berekend of berekend door een oudere versie van het programma (%4).")
                        .arg(t.zonderStempel.size())
                        .arg(soort(t.zonderStempel.size()),
                             t.zonderStempel.size() == 1 ? QStringLiteral("die is") : QStringLiteral("die zijn"),
                             opsomming(t.zonderStempel));
}

} // namespace

Bevindingen onderzoek(QSqlDatabase db)
{
    Bevindingen r;
    // The modules read a return exactly as a print does; they show nothing here and are never
    // asked to store anything.
    OpnameMeldingen stil;
    HuidigeKlant geen;
    // Both modules share the one connection the check's read transaction runs on.
    const TDataModuleSuccessie successie(db, stil, geen);
    const TDataModuleSchenking schenking(db, stil, geen);
    const auto verouderd = QStringLiteral("De uitkomsten van %1 horen niet meer bij de invoer: de invoer is gewijzigd na "
                                          "de laatste berekening. Bereken de aangifte opnieuw.");

    Telling erf;
    // The inner join leaves out returns whose client is missing from Klanten. DISTINCT gives one
    // entry per client, because the inheritance return is looked up by client number. Ordering by
    // number keeps the report's order the same on every run.
    for (const QVariantList &rij : alleRijen(db, QStringLiteral("SELECT DISTINCT a.\"KlantNr\", k.\"Klantcode\" FROM \"SucAlgemeen\" AS a "
                                                               "JOIN \"Klanten\" AS k ON k.\"Klantnr\" = a.\"KlantNr\" ORDER BY a.\"KlantNr\""))) {
        const qint64 klantNr = rij[0].toLongLong();
        const QString wie = klantNaam(rij[1].toString(), klantNr);
        // The switch has no default: a state outside these four is neither counted nor reported.
        switch (successie.StandResultaten(klantNr)) {
        case ResultatenStand::Actueel: ++erf.actueel; break;
        case ResultatenStand::Verouderd:
            r.fouten << verouderd.arg(QStringLiteral("de aangifte erfbelasting van %1").arg(wie));
            break;
        case ResultatenStand::Onvolledig: erf.onvolledig << wie; break;
        case ResultatenStand::ZonderStempel: erf.zonderStempel << wie; break;
        }
    }
    meld(r, erf, QStringLiteral("aangifte erfbelasting"), QStringLiteral("aangiften erfbelasting"));

    Telling schenk;
    // Gift returns are listed one by one by their own number, since a client can have several.
    for (const QVariantList &rij : alleRijen(db, QStringLiteral("SELECT a.\"Nr\", a.\"KlantNr\", k.\"Klantcode\", a.\"VerkNaam\" "
                                                               "FROM \"SchAlgemeen\" AS a JOIN \"Klanten\" AS k "
                                                               "ON k.\"Klantnr\" = a.\"KlantNr\" ORDER BY a.\"Nr\""))) {
        const qint64 nr = rij[0].toLongLong();
        const QString verkrijger = rij[3].toString().trimmed();
        // An example: a client with code K01, return 12 and no recipient gives klant "K01"
        // (aangifte 12).
        const QString wie = QStringLiteral("%1 (aangifte %2%3)")
                                .arg(klantNaam(rij[2].toString(), rij[1].toLongLong()))
                                .arg(nr)
                                .arg(verkrijger.isEmpty() ? QString() : QStringLiteral(", verkrijger %1").arg(verkrijger));
        // The gift module is asked by return number, not by client number.
        switch (schenking.StandResultaten(nr)) {
        case ResultatenStand::Actueel: ++schenk.actueel; break;
        case ResultatenStand::Verouderd:
            r.fouten << verouderd.arg(QStringLiteral("de aangifte schenkbelasting van %1").arg(wie));
            break;
        case ResultatenStand::Onvolledig: schenk.onvolledig << wie; break;
        case ResultatenStand::ZonderStempel: schenk.zonderStempel << wie; break;
        }
    }
    meld(r, schenk, QStringLiteral("aangifte schenkbelasting"), QStringLiteral("aangiften schenkbelasting"));
    return r;
}

} // namespace ResultatenOnderzoek
