#pragma once

// A store that refuses one kind of change to a table, on either back end, so a test can show that
// a failure halfway through an operation leaves everything as it was.

#include "db/Database.h"

namespace Weigering {

// From now on every `wanneer` ("DELETE", "UPDATE OF \"Veld\"", ...) on `tabel` fails.
inline void bij(QSqlDatabase db, const QString &tabel, const QString &wanneer)
{
    const QString naam = Database::aanhalen(QStringLiteral("weiger_") + tabel);
    if (Database::opServer(db)) {
        Database::voerUit(db, QStringLiteral("CREATE OR REPLACE FUNCTION weiger() RETURNS trigger LANGUAGE plpgsql "
                                             "AS $$ BEGIN RAISE EXCEPTION 'nee'; END $$"));
        Database::voerUit(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION weiger()")
                                  .arg(naam, wanneer, Database::aanhalen(tabel)));
    } else {
        Database::voerUit(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'nee'); END")
                                  .arg(naam, wanneer, Database::aanhalen(tabel)));
    }
}

} // namespace Weigering
