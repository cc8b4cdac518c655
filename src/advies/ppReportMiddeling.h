#pragma once

#include "advies/AdviesAfdruk.h"

// The averaging letter: the request with the figures of the three years before and after
// averaging, the foreign-income restriction when there is foreign income, and the estimated
// refund with its closing text when there is one.
namespace ppReportMiddeling {

inline const QString Documentnaam = QStringLiteral("Advies Middeling");
// The threshold that is never refunded, printed as "Niet aftrekbaar".
inline const QString NietAftrekbaar = QStringLiteral("545");

bool maak(const AdviesBriefGegevens &g, const MiddelingAfdruk &m, RapportDocument &doc, QString &fout);

} // namespace ppReportMiddeling
