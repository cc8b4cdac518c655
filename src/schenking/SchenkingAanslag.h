#pragma once

#include "reports/RapportDocument.h"
#include "schenking/SchenkingAfdrukGegevens.h"

// The letter with the calculation of the assessment of a gift return, addressed to the party
// that pays the tax: the donor when `WieBetaaldSchenkingsrecht` is 1, the recipient otherwise.
namespace SchenkingAanslag {

inline const QString Documentnaam = QStringLiteral("Aanslag Schenkbelasting");

RapportDocument maak(const SchenkingAfdrukGegevens &g);

// Print-time texts.
bool schenkerBetaalt(const Rij &algemeen);
// The four lines of the address block: title and name, address, postcode and town (capitals),
// country (capitals), of the payer.
QStringList adresBlok(const SchenkingAfdrukGegevens &g);
// The sex of the addressee, for the salutation.
QString geslachtGeadresseerde(const SchenkingAfdrukGegevens &g);
// "aan <recipient>" when the donor pays the letter, else "van <donor>".
QString vanAan(const SchenkingAfdrukGegevens &g);

} // namespace SchenkingAanslag
