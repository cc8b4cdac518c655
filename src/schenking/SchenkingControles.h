#pragma once

#include "core/Rij.h"

#include <QList>

class Meldingen;

// The input checks of a gift return, on its rows as the tables hold them. The first failing
// check shows its message and the answer is false. No store: the data module deletes the rows
// named in `legeGegevens` (gift items with nothing filled in), which the checks skip.
namespace SchenkingControles {

// `legeGegevens` receives the row ids of the completely empty item rows once the checks reach
// the clean-up point (the six checks before it passed); the module deletes them whatever the
// later outcome.
bool CheckInvoerVoorCalcBerekening(const Rij &algemeen, const QList<Rij> &woningen,
                                   const QList<Rij> &eerdere, const QList<Rij> &gegevens,
                                   Meldingen &meldingen, QList<qint64> &legeGegevens);

bool CheckInvoerVoorPrinten(const Rij &algemeen, Meldingen &meldingen);

// True for an item row whose category, description and amount are all empty.
bool isLeegGegeven(const Rij &gegeven);

} // namespace SchenkingControles
