#pragma once

#include "reports/RapportDocument.h"
#include "successie/AfdrukGegevens.h"

#include <QDate>
#include <QStringList>
#include <functional>

class Meldingen;
class TDataModuleAdvies;
class TDataModuleSuccessie;

// The printing side of the inheritance data module: the checks before every print, the data
// the three forms read from the stored tables, the list of signatories and whether the user
// cancelled a print run. It prints what the last calculation stored, once it made sure that
// calculation belongs to the input as it is now.
class SuccessieAfdruk
{
public:
    SuccessieAfdruk(TDataModuleSuccessie &module, TDataModuleAdvies &advies, Meldingen &meldingen);

    // What the user is told when a print first calculates the return anew.
    inline static const QString HerberekendTekst = QStringLiteral(
        "De gegevens van de aangifte zijn gewijzigd na de laatste berekening. De aangifte is opnieuw berekend "
        "voordat ze wordt afgedrukt.");

    // Calculates the return anew when its stored results are older than its input (and stops
    // when that calculation refuses), then the four checks that guard every print, in order,
    // stopping at the first refusal (each shows its own message).
    bool ControleerVoorPrinten();

    // The signatory numbers "1" .. "N" for the return form (none for 0 or empty).
    QStringList listondertekenaars;
    void vulOndertekenaars(qint64 aantal);
    // Set when the print dialog of an assessment run was not confirmed: no further letters.
    bool PrintingCanceled = false;

    // The print date of the letters; today unless set (tests and scripts fix it).
    void zetDatum(const QDate &d) { m_datum = d; }
    // The tax-office list the cover reads (the shipped one unless set).
    void zetInspectieBestand(const QString &pad) { m_inspectieBestand = pad; }

    // Everything the forms show, from the stored tables of the current client. Looking up the
    // tax office may show its own message; the cover then prints without it.
    AfdrukGegevens gegevens();

    RapportDocument ppReportBiljet();
    // The assessment letter of the recipient with this Nr (an empty document when unknown).
    RapportDocument ppReportAanslag(qint64 nrErfgenaam);
    RapportDocument ppReportSpecVVR();
    // "Toelichting berekening": how every recipient's assessment was reached, a sheet each.
    // When the stored results no longer belong to the input there is no sheet: the reason is
    // shown and the document is empty.
    RapportDocument ppReportToelichting();

    // "Print aanslagen": every recipient's letter in table order, the estate's own row skipped.
    // `afdrukken` gets each letter; the first may ask for the print dialog and answers false
    // when it was not confirmed, which sets PrintingCanceled and ends the run. Answers the
    // number of letters printed.
    int PrintAanslagen(const std::function<bool(const RapportDocument &, bool eerste)> &afdrukken);

    Meldingen &meldingen() { return m_meldingen; }

private:
    TDataModuleSuccessie &m_module;
    TDataModuleAdvies &m_advies;
    Meldingen &m_meldingen;
    QDate m_datum;
    QString m_inspectieBestand;
};
