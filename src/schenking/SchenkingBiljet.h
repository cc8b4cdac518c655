#pragma once

#include "reports/RapportDocument.h"
#include "schenking/SchenkingAfdrukGegevens.h"

// The gift tax return form: cover with the tax office and signatures, donor and recipient,
// business assets, the gift's totals, the questions on gifts, earlier gifts and exemptions,
// the explanation and the specification of the real estate and the items per category. A
// section that does not apply takes no room.
namespace SchenkingBiljet {

inline const QString Documentnaam = QStringLiteral("Aangifte Schenkbelasting Biljet");

RapportDocument maak(const SchenkingAfdrukGegevens &g);

// Which box of a question with several answers is ticked: the payer's question answers 0
// "Schenker" for 1 and 1 "Verkrijger" for anything else; the business-succession question 1
// "Ja, op de kwijtscheldingsregeling" for 2, 2 "Ja, op de conserverende aanslag" for 3 and 0
// "Nee" for anything else, empty included.
int betalerVak(const Rij &algemeen);
int bedrijfsopvolgingVak(const Rij &algemeen);

} // namespace SchenkingBiljet
