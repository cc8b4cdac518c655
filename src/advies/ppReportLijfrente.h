#pragma once

#include "advies/AdviesAfdruk.h"

// The two annuity prints: the letter with the year room and reservation room of a year, and
// the worksheet on which the client keeps track of the unused room in the seven years after.
namespace ppReportLijfrente {

inline const QString DocumentnaamJaarruimte = QStringLiteral("Advies Lijfrente jaarruimte");
inline const QString DocumentnaamResRuimte = QStringLiteral("Advies Lijfrente reserveringsruimte");

bool jaarruimte(const AdviesBriefGegevens &g, const LijfrenteAfdruk &l, RapportDocument &doc, QString &fout);
RapportDocument resRuimte(const AdviesBriefGegevens &g, const LijfrenteAfdruk &l);

} // namespace ppReportLijfrente
