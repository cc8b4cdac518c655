/*
 * Answers whether a client has rows in each advice table, and removes them. Each Exist function
 * asks whether any row with the client's KlantNr is in one table. The Delete functions remove all
 * of the client's rows from one table, or from Middeling and MiddelingTotaal together, inside a
 * Transactie. OverzichtRegels turns the Exist answers into display lines, and DeleteAlles runs
 * every Delete inside one outer Transactie.
 */
#include "advies/AdviesOpslag.h"

#include "db/Database.h"
#include "db/Opslag.h"

namespace AdviesOpslag {

namespace {

// Every table here is filtered on the same KlantNr column.
Opslag::Waar vanKlant(qint64 klantNr) { return Opslag::Waar(QStringLiteral("KlantNr"), klantNr); }

bool heeftRijen(QSqlDatabase db, const char *tabel, qint64 klantNr)
{
    return Opslag::bestaat(db, QLatin1String(tabel), vanKlant(klantNr));
}

void verwijder(QSqlDatabase db, std::initializer_list<const char *> tabellen, qint64 klantNr)
{
    // All listed tables go into one Transactie, so DeleteMiddeling removes MiddelingTotaal
    // together with Middeling.
    Transactie t(db);
    for (const char *tabel : tabellen)
        Opslag::verwijder(db, QLatin1String(tabel), vanKlant(klantNr));
    t.commit();
}

} // namespace

bool ExistMiddeling(QSqlDatabase db, qint64 k) { return heeftRijen(db, "Middeling", k); }
bool ExistLijfrente(QSqlDatabase db, qint64 k) { return heeftRijen(db, "Lijfrente", k); }
bool ExistWaardePU(QSqlDatabase db, qint64 k) { return heeftRijen(db, "WaardePU", k); }
bool ExistWaardeVruchtgebruik(QSqlDatabase db, qint64 k) { return heeftRijen(db, "WaardeVruchtgebruik", k); }
bool ExistBijleenregeling(QSqlDatabase db, qint64 k) { return heeftRijen(db, "Bijleenregeling", k); }
bool ExistAdvMiljoen(QSqlDatabase db, qint64 k) { return heeftRijen(db, "AdvMiljoen", k); }
bool ExistAdvAlgemeen(QSqlDatabase db, qint64 k) { return heeftRijen(db, "AdvAlgemeen", k); }
bool ExistAdvAutoZaak(QSqlDatabase db, qint64 k) { return heeftRijen(db, "AdvAutoZaak", k); }
bool ExistAdvHurenKopen(QSqlDatabase db, qint64 k) { return heeftRijen(db, "AdvHurenKopen", k); }

// MiddelingTotaal has no Exist function of its own; only Middeling rows appear in the overview.
void DeleteMiddeling(QSqlDatabase db, qint64 k) { verwijder(db, {"Middeling", "MiddelingTotaal"}, k); }
void DeleteLijfrente(QSqlDatabase db, qint64 k) { verwijder(db, {"Lijfrente"}, k); }
void DeleteWaardePU(QSqlDatabase db, qint64 k) { verwijder(db, {"WaardePU"}, k); }
void DeleteWaardeVruchtgebruik(QSqlDatabase db, qint64 k) { verwijder(db, {"WaardeVruchtgebruik"}, k); }
void DeleteBijleenregeling(QSqlDatabase db, qint64 k) { verwijder(db, {"Bijleenregeling"}, k); }
void DeleteAdvMiljoen(QSqlDatabase db, qint64 k) { verwijder(db, {"AdvMiljoen"}, k); }
void DeleteAdvAlgemeen(QSqlDatabase db, qint64 k) { verwijder(db, {"AdvAlgemeen"}, k); }
void DeleteAdvAutoZaak(QSqlDatabase db, qint64 k) { verwijder(db, {"AdvAutoZaak"}, k); }
void DeleteAdvHurenKopen(QSqlDatabase db, qint64 k) { verwijder(db, {"AdvHurenKopen"}, k); }

QStringList OverzichtRegels(QSqlDatabase db, qint64 klantNr)
{
    // The entries are checked in this order, so the lines come out in it; a client with no rows
    // anywhere gets an empty list.
    const struct {
        bool (*bestaat)(QSqlDatabase, qint64);
        const char *regel;
    } onderdelen[] = {
        {ExistMiddeling, "Gegevens Middeling"},
        {ExistLijfrente, "Gegevens Lijfrente"},
        {ExistWaardePU, "Gegevens Waarde PU Box 3"},
        {ExistWaardeVruchtgebruik, "Gegevens Vruchtgebruik Box 3"},
        {ExistBijleenregeling, "Gegevens Bijleenregeling"},
        {ExistAdvMiljoen, "Gegevens Hoe lang duurt een miljoen ?"},
        {ExistAdvAutoZaak, "Gegevens Auto van de Zaak ja of nee ?"},
        {ExistAdvHurenKopen, "Gegevens Huren of Kopen"},
    };
    QStringList regels;
    // AdvAlgemeen has no entry, so rows there alone give no line.
    for (const auto &o : onderdelen)
        if (o.bestaat(db, klantNr))
            regels << QString::fromUtf8(o.regel);
    return regels;
}

void DeleteAlles(QSqlDatabase db, qint64 klantNr)
{
    // Each Delete below also opens its own Transactie within this outer one.
    Transactie t(db);
    // The order runs from the calculators back to Middeling; AdvAlgemeen is removed even though
    // the overview has no line for it.
    DeleteAdvHurenKopen(db, klantNr);
    DeleteAdvAutoZaak(db, klantNr);
    DeleteAdvMiljoen(db, klantNr);
    DeleteAdvAlgemeen(db, klantNr);
    DeleteBijleenregeling(db, klantNr);
    DeleteWaardeVruchtgebruik(db, klantNr);
    DeleteWaardePU(db, klantNr);
    DeleteLijfrente(db, klantNr);
    DeleteMiddeling(db, klantNr);
    t.commit();
}

} // namespace AdviesOpslag
