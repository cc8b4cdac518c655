#pragma once

#include "core/Rij.h"
#include "schema/Velden.h"

#include <QList>

// All rows of one gift return as the printed forms read them: the donor, the return and its
// three kinds of detail rows, each list in table order.
struct SchenkingGegevens {
    Rij klant{Tabellen::Klanten};          // the client row of the donor
    Rij algemeen{Tabellen::SchAlgemeen};   // the return
    QList<Rij> woningen;   // SchWoning: real estate given
    QList<Rij> eerdere;    // SchEerdere: earlier gifts in the same year
    QList<Rij> gegevens;   // SchGegevens: the gift's items, every category
};
