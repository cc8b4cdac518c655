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

    // "Preview biljet" (Scherm) and "Aangifte exporteren naar PDF..." (PDF): the return form with one
    // signature block per signatory.
    bool PrintBiljet(RapportUitvoer::Apparaat apparaat);
    // "Preview aanslag" and "Aanslag exporteren naar PDF..." for recipient `nr` of the assessment view: the
    // statement of legacies free of duty for the heirs' own row (group 99), else the letter.
    bool PrintAanslag(qint64 nr, RapportUitvoer::Apparaat apparaat);
    // "Print aanslagen": every letter in one document after one print dialog, on the printer or
    // in one PDF file when the dialog prints to a file. A failure is told in Dutch. Answers the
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
