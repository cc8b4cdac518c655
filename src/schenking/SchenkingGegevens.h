#pragma once

#include "core/Rij.h"
#include "schema/Velden.h"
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

// The detail tables of a gift return (each row hangs under the return by NrX) with their lists,
// in the order they are stored: the one place that says which tables make up a gift return.
struct SchenkingDetail {
    Schema::TabelSleutel tabel;
    QList<Rij> SchenkingGegevens::*rijen;
};
inline constexpr SchenkingDetail SchenkingDetails[] = {
    {Tabellen::SchWoning, &SchenkingGegevens::woningen},
    {Tabellen::SchEerdere, &SchenkingGegevens::eerdere},
    {Tabellen::SchGegevens, &SchenkingGegevens::gegevens},
};
