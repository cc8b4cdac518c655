#pragma once

#include "reports/RapportDocument.h"
#include "schenking/SchenkingAfdrukGegevens.h"

#include <QDate>

class Meldingen;
class TDataModuleAdvies;
class TDataModuleSchenking;

// The printing side of the gift data module: the checks before every print and the data the
// return form and the assessment letter read from the stored tables. It prints the module's
// current return as the last calculation stored it, once it made sure that calculation belongs
// to the input as it is now.
class SchenkingAfdruk
{
public:
    SchenkingAfdruk(TDataModuleSchenking &module, TDataModuleAdvies &advies, Meldingen &meldingen);

    // What the user is told when a print first calculates the return anew.
    inline static const QString HerberekendTekst = QStringLiteral(
        "De gegevens van de aangifte zijn gewijzigd na de laatste berekening. De aangifte is opnieuw berekend "
        "voordat ze wordt afgedrukt.");

    // Calculates the return anew when its stored results are older than its input (stopping
    // when that calculation refuses), then the checks before calculating and before printing, in
    // that order, stopping at the first refusal (each shows its own message).
    bool ControleerVoorPrinten();

    // The print date of the letter; today unless set (tests and scripts fix it).
    void zetDatum(const QDate &d) { m_datum = d; }
    // The tax-office list the cover reads (the shipped one unless set).
    void zetInspectieBestand(const QString &pad) { m_inspectieBestand = pad; }

    // Everything the forms show, from the stored tables, with the tax office of the cover.
    // Looking up the office may show its own message; the cover then prints without it.
    // Throws DatabaseFout when the module has no current return.
    SchenkingAfdrukGegevens gegevens();

    RapportDocument ppReportBiljet();
    RapportDocument ppReportAanslag();
    // "Toelichting berekening": how the stored tax of the current return was reached. When the
    // stored results no longer belong to the input the reason is shown and the document is empty.
    RapportDocument ppReportToelichting();

private:
    SchenkingAfdrukGegevens leesTabellen();

    TDataModuleSchenking &m_module;
    TDataModuleAdvies &m_advies;
    Meldingen &m_meldingen;
    QDate m_datum;
    QString m_inspectieBestand;
};
