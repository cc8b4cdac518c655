#pragma once

#include "reports/RapportDocument.h"
#include "successie/AfdrukGegevens.h"

// The specification of the legacies free of duty: per legatee the value, the fictitious share,
// exemption, base and secondary duty (with their breakdowns for a legatee who is also heir),
// and the total duty that the heirs bear together.
namespace ppReportSpecVVR {

inline const QString Documentnaam = QStringLiteral("Specificatie legaten vrij van recht");

RapportDocument maak(const AfdrukGegevens &g);

} // namespace ppReportSpecVVR
