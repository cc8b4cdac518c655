#pragma once

#include "core/Rij.h"
#include "successie/SuccessieGegevens.h"

#include <QDate>
#include <QStringList>

// Everything the three printed forms of an inheritance return show, read from the stored
// tables just before printing; the forms calculate nothing themselves.
struct AfdrukGegevens {
    SuccessieGegevens aangifte; // the return of the client, as the calculation left it
    Rij consulent;              // the intermediary record (place of the letters, signature block)
    Rij instellingen;           // the settings record (position of address block and date)
    QStringList ondertekenaars; // "1" .. "N": one signature block each
    QDate vandaag;              // the print date of the letters

    // The tax office on the cover: the office's name and its address line, both empty when
    // the office could not be looked up.
    QString inspectieNaam;
    QString inspectieAdres;
};
