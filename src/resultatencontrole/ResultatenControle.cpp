/*
 * Runs ResultatenOnderzoek once and appends its counts to the report's gedaan and its stale
 * returns to fouten.
 */
#include "resultatencontrole/ResultatenControle.h"

#include "resultatencontrole/ResultatenOnderzoek.h"

namespace ResultatenControle {

void controleer(QSqlDatabase db, Controle::Rapport &rapport)
{
    const ResultatenOnderzoek::Bevindingen b = ResultatenOnderzoek::onderzoek(db);
    rapport.gedaan << b.gedaan;
    rapport.fouten << b.fouten;
}

} // namespace ResultatenControle
