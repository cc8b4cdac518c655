#pragma once

#include "reports/RapportDocument.h"
#include "successie/AfdrukGegevens.h"

// The inheritance tax return form itself: cover, personal circumstances, assets and debts, the
// estate balance, the recipients and the specifications, as a chain of sections on A4 in which
// a section that does not apply takes no room.
namespace ppReportBiljet {

inline const QString Documentnaam = QStringLiteral("Aangifte Erfbelasting Biljet");

RapportDocument maak(const AfdrukGegevens &g);

} // namespace ppReportBiljet
