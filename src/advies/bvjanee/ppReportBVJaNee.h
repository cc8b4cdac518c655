#pragma once

#include "advies/AdviesAfdruk.h"
#include "advies/AdviesEngines.h"

// "Advies BV ja of nee": the comparison of a sole trader's taxes with those of a company and its
// director-shareholder, printed from the figures the window shows. No client: the comparison
// is not kept with one.
namespace ppReportBVJaNee {

inline const QString Documentnaam = QStringLiteral("Advies BV ja of nee");

// False with a message naming the file when the letter text is missing.
bool maak(const AdviesBriefGegevens &g, const AdviesEngines::TBVJaNee &rec, RapportDocument &doc, QString &fout);

} // namespace ppReportBVJaNee
