#pragma once

#include "fiscal/Toelichting.h"
#include "reports/RapportDocument.h"

#include <QList>
#include <QString>

// The printed explanation of a calculation: per recipient (or per gift) the lines the
// calculation recorded, each recipient from a new page, so that the notary can hand every heir
// the page about his own tax. Headings, the steps with their amounts, and each total under a rule.
namespace ToelichtingRapport {

inline const QString Documentnaam = QStringLiteral("Toelichting berekening");

struct Blad {
    QString kop;       // "Verkrijger: ..." — printed again on every page the sheet continues on
    QString onderkop;  // one line under it (relationship, return), may be empty
    Toelichting regels;
};

// `ondertitel` is printed under the title on every page (the return and the deceased or donor).
RapportDocument maak(const QString &ondertitel, const QList<Blad> &bladen);

} // namespace ToelichtingRapport
