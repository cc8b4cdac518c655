/*
 * Checks a database without changing it and collects the findings in a Rapport: what was checked
 * goes to gedaan, every problem to fouten as a Dutch sentence. controleer first compares the
 * schema, then begins a read-only transaction and runs, in order, the storage check, a full read
 * of all tables, the parent-link check, the key check and the caller's rules. The link and key
 * checks build their queries from Schema::tabellen, so a table added there is checked without
 * further code.
 */
#include "db/Controle.h"

#include "core/Fout.h"
#include "core/Tekst.h"
#include "db/Database.h"
#include "db/TabelInhoud.h"
#include "schema/Schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Controle {

namespace {

struct Ouder {
    // One link to check: the child table and its field, the parent table and its key, and how the
    // parent is named in the message.
    QString tabel, veld, ouder, sleutel, wat;
};

// Which rows belong to which: everything kept per client to the client, the details of a gift
// return to that return, a recipient's periodic benefits to the recipient.
QList<Ouder> verbanden()
{
    QList<Ouder> lijst;
    for (const auto &t : Schema::tabellen()) {
        // Every table except Klanten that has a KlantNr field must point at an existing client.
        if (t.naam != QLatin1String("Klanten") && t.veld(u"KlantNr"))
            lijst << Ouder{t.naam, QStringLiteral("KlantNr"), QStringLiteral("Klanten"), QStringLiteral("Klantnr"),
                           QStringLiteral("een klant")};
        if (t.veld(u"NrX")) {
            // Tables with NrX are linked only when their name starts with Sch or they are
            // SucPensioen; any other table with NrX gets no link check.
            if (t.naam.startsWith(QLatin1String("Sch")))
                lijst << Ouder{t.naam, QStringLiteral("NrX"), QStringLiteral("SchAlgemeen"), QStringLiteral("Nr"),
                               QStringLiteral("een aangifte schenkbelasting")};
            else if (t.naam == QLatin1String("SucPensioen"))
                lijst << Ouder{t.naam, QStringLiteral("NrX"), QStringLiteral("SucErfgenamen"), QStringLiteral("Nr"),
                               QStringLiteral("een verkrijger")};
        }
    }
    return lijst;
}

QString q(const QString &naam) { return Database::aanhalen(naam); }

void opslagcontrole(QSqlDatabase db, Rapport &r)
{
    if (!Database::opServer(db)) {
        // The integrity check answers a single row "ok" when the file is whole, and otherwise one
        // row per problem found.
        QSqlQuery c = Database::vraag(db, QStringLiteral("PRAGMA integrity_check"));
        QStringList gebreken;
        while (c.next())
            if (const QString regel = c.value(0).toString(); regel != QLatin1String("ok"))
                gebreken << regel;
        if (gebreken.isEmpty())
            r.gedaan << QStringLiteral("De integriteitscontrole van het databasebestand vond geen gebreken.");
        else
            for (const QString &g : gebreken)
                r.fouten << QStringLiteral("Het databasebestand is beschadigd: %1").arg(g);
        return;
    }
    // The server's own check of its indexes, when the administrator installed it.
    if (Database::waarde(db, QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'amcheck'")).isValid()) {
        QSqlQuery idx = Database::vraag(
            db, QStringLiteral("SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                               "JOIN pg_am a ON a.oid = c.relam WHERE a.amname = 'btree' "
                               "AND c.relnamespace = CAST(current_schema() AS regnamespace)"));
        // Only B-tree indexes in the current schema are listed, and all their names are read
        // before any check runs.
        QStringList namen;
        while (idx.next())
            namen << idx.value(0).toString();
        for (const QString &naam : namen) {
            QSqlQuery c(db);
            c.prepare(QStringLiteral("SELECT bt_index_check(to_regclass(:n))"));
            // The name goes in quoted because index names are built as table name, dot, index
            // name; quoted, to_regclass takes the whole name as one identifier and keeps its case.
            c.bindValue(QStringLiteral(":n"), q(naam));
            if (!c.exec())
                r.fouten << Tekst::metDetail(QStringLiteral("De index \"%1\" op de server is beschadigd.").arg(naam),
                                              QStringLiteral("de server"), c.lastError().databaseText());
        }
        r.gedaan << QStringLiteral("De server heeft %1 indexen gecontroleerd.").arg(namen.size());
    } else {
        r.gedaan << QStringLiteral("De server biedt geen indexcontrole (de uitbreiding amcheck is niet geïnstalleerd); "
                                   "de tabellen zijn wel volledig gelezen.");
    }
}

void verbandcontrole(QSqlDatabase db, Rapport &r)
{
    int fouten = 0;
    for (const Ouder &o : verbanden()) {
        // Counts child rows whose link is empty or matches no parent: a row with KlantNr 12 when
        // no client has number 12 counts, and so does a row with no KlantNr at all.
        const qint64 n = Database::waarde(db, QStringLiteral("SELECT count(*) FROM %1 AS k WHERE k.%2 IS NULL OR NOT EXISTS "
                                                             "(SELECT 1 FROM %3 AS o WHERE o.%4 = k.%2)")
                                                  .arg(q(o.tabel), q(o.veld), q(o.ouder), q(o.sleutel)))
                             .toLongLong();
        if (n > 0) {
            ++fouten;
            // With n = 1 this reads "1 rij in de tabel ... hoort bij ..."; with n = 3 it reads "3
            // rijen ... horen bij ...".
            r.fouten << QStringLiteral("%1 %2 in de tabel \"%3\" %4 bij %5 die niet (meer) bestaat.")
                            .arg(n)
                            .arg(n == 1 ? QStringLiteral("rij") : QStringLiteral("rijen"), o.tabel,
                                 n == 1 ? QStringLiteral("hoort") : QStringLiteral("horen"), o.wat);
        }
    }
    if (fouten == 0)
        r.gedaan << QStringLiteral("Alle rijen horen bij een bestaande klant of aangifte.");
}

// Every row's own number, every numbering field and every index that must be unique.
void sleutelcontrole(QSqlDatabase db, Rapport &r)
{
    int fouten = 0;
    // Counts groups of equal values, not rows: values 5, 5, 5, 7, 7 give 2 groups, so the message
    // names 2 repeated values.
    const auto dubbel = [&](const Schema::Tabel &t, const QStringList &velden, const QString &waar, const QString &wat) {
        QStringList kolommen;
        for (const QString &v : velden)
            kolommen << (v == QLatin1String("rowid") ? v : q(v));
        const qint64 n = Database::waarde(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1%2 GROUP BY %3 "
                                                             "HAVING count(*) > 1) AS d")
                                                  .arg(q(t.naam), waar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + waar,
                                                       kolommen.join(QStringLiteral(", "))))
                             .toLongLong();
        if (n > 0) {
            ++fouten;
            r.fouten << QStringLiteral("In de tabel \"%1\" komen %2 %3 vaker dan één keer voor.").arg(t.naam).arg(n).arg(wat);
        }
    };
    for (const auto &t : Schema::tabellen()) {
        dubbel(t, {QStringLiteral("rowid")}, {}, QStringLiteral("rijnummers"));
        for (const auto &v : t.velden)
            if (v.type == Schema::Veldtype::AutoInc)
                dubbel(t, {v.naam}, {}, QStringLiteral("nummers (%1)").arg(v.naam));
        for (const auto &i : t.indexen)
            if (i.uniek)
                dubbel(t, i.velden, i.alleenWaar,
                       QStringLiteral("waarden van %1").arg(i.velden.join(QStringLiteral(", "))));
    }
    // One inheritance return per client: the windows and the printed return read only one.
    const qint64 n = Database::waarde(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM \"SucAlgemeen\" GROUP BY "
                                                         "\"KlantNr\" HAVING count(*) > 1) AS d")).toLongLong();
    if (n > 0) {
        ++fouten;
        r.fouten << QStringLiteral("%1 %2 meer dan één aangifte erfbelasting.").arg(n).arg(n == 1 ? QStringLiteral("klant heeft")
                                                                                               : QStringLiteral("klanten hebben"));
    }
    if (fouten == 0)
        r.gedaan << QStringLiteral("Alle sleutels zijn uniek.");
}

} // namespace

// Lists what was checked, adds an error section only when there are errors, and ends with a count:
// two errors end in "Er zijn 2 fouten gevonden. Er is niets veranderd."
QString Rapport::tekst() const
{
    QString s = QStringLiteral("Controle van de database\n\n");
    for (const QString &g : gedaan)
        s += QStringLiteral("- ") + g + u'\n';
    if (!fouten.isEmpty()) {
        s += QStringLiteral("\nGevonden fouten:\n");
        for (const QString &f : fouten)
            s += QStringLiteral("- ") + f + u'\n';
    }
    s += u'\n';
    s += fouten.isEmpty() ? QStringLiteral("Er zijn geen fouten gevonden.")
         : fouten.size() == 1 ? QStringLiteral("Er is 1 fout gevonden. Er is niets veranderd.")
                              : QStringLiteral("Er zijn %1 fouten gevonden. Er is niets veranderd.").arg(fouten.size());
    return s;
}

Rapport controleer(QSqlDatabase db, const QList<Regel> &regels)
{
    Rapport r;
    const bool server = Database::opServer(db);
    try {
        QString reden;
        // A schema that differs ends the check before any transaction begins, with that reason as
        // the only error.
        if (!Database::controleerSchema(db, &reden)) {
            r.fouten << reden;
            return r;
        }
        // On a server, repeatable read gives every step the same snapshot; a file gets a plain
        // BEGIN, which takes no write lock.
        Database::voerUit(db, server ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY")
                                     : QStringLiteral("BEGIN"));
        try {
            opslagcontrole(db, r);
            // Reading every field of every row finds a row the store can no longer give back.
            qint64 rijen = 0;
            for (const auto &t : TabelInhoud::tel(db))
                rijen += t.aantal;
            r.gedaan << QStringLiteral("Alle %1 tabellen zijn volledig gelezen (%2 rijen).")
                            .arg(TabelInhoud::namen().size())
                            .arg(rijen);
            verbandcontrole(db, r);
            sleutelcontrole(db, r);
            for (const Regel &regel : regels)
                regel(db, r);
        } catch (const Fout &e) {
            r.fouten << QStringLiteral("De controle kon niet afgemaakt worden: %1").arg(e.tekst());
        }
        // Nothing the check did is kept: the transaction ends in a rollback whether the steps
        // finished or a Fout stopped them.
        Database::voerUit(db, QStringLiteral("ROLLBACK"));
    } catch (const Fout &e) {
        r.fouten << QStringLiteral("De controle kon niet uitgevoerd worden: %1").arg(e.tekst());
    }
    return r;
}

} // namespace Controle
