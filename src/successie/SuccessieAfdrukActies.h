#pragma once

#include "rapportvenster/RapportUitvoer.h"
#include "reports/RapportDocument.h"

#include <functional>

class QWidget;
class SuccessieAfdruk;
class TDataModuleSuccessie;

// What the print buttons and export menu items of the inheritance return window do: the checks,
// the signatories, the choice between the assessment letter and the statement of legacies
// free of duty, and the device. None of them calculates; they print what the last calculation
// stored. Each answers false when a check refused or the user cancelled.
class SuccessieAfdrukActies
{
public:
    SuccessieAfdrukActies(TDataModuleSuccessie &module, SuccessieAfdruk &afdruk, QWidget *venster = nullptr);

    // "Preview biljet" (Scherm) and "Export aangifte > Pdf" (PDF): the return form with one
    // signature block per signatory.
    bool PrintBiljet(RapportUitvoer::Apparaat apparaat);
    // "Preview aanslag" and "Export aanslag > Pdf" for recipient `nr` of the assessment view: the
    // statement of legacies free of duty for the heirs' own row (group 99), else the letter.
    bool PrintAanslag(qint64 nr, RapportUitvoer::Apparaat apparaat);
    // "Print aanslagen": every letter on the printer, one print dialog for the run. Answers the
    // number of letters printed.
    int PrintAanslagen();
    // "Afdrukvoorbeeld" of the explanation: the report "Toelichting berekening" of every
    // recipient. False (the reason shown) when the stored results no longer fit the input.
    bool PrintToelichting(RapportUitvoer::Apparaat apparaat);

    // Where documents go; replaced in tests (the default shows, prints or saves through
    // RapportUitvoer).
    std::function<bool(const RapportDocument &, RapportUitvoer::Apparaat)> toon;
    RapportUitvoer::PrinterSessie printer;

private:
    TDataModuleSuccessie &m_module;
    SuccessieAfdruk &m_afdruk;
    QWidget *m_venster;
};
