#pragma once

#include "reports/RapportDocument.h"
#include "successie/AfdrukGegevens.h"

// The assessment letter to one recipient: address block, place and date, salutation, the lines
// of the calculation of that recipient's tax (each only when it applies) and the signature.
namespace ppReportAanslag {

inline const QString Documentnaam = QStringLiteral("Aanslag Erfbelasting");

// The letter for `erfgenaam` (a row of the return's recipients).
RapportDocument maak(const AfdrukGegevens &g, const Rij &erfgenaam);
// The letters of every recipient but the estate's own row, in table order, one after another
// in one document (each letter with its own page count).
RapportDocument alle(const AfdrukGegevens &g);

// The caption and sign of the usufruct line.
QString vruchtgebruikTitel(const AfdrukGegevens &g);
QString vruchtgebruikTeken(const AfdrukGegevens &g, const Rij &erfgenaam);

} // namespace ppReportAanslag
