#pragma once

#include "core/Rij.h"
#include "schenking/SchenkingGegevens.h"

#include <QDate>
#include <QString>

// Everything the return form and the assessment letter of a gift return show, read from the
// stored tables just before printing; the forms calculate nothing themselves.
struct SchenkingAfdrukGegevens {
    SchenkingGegevens aangifte; // the return as the last calculation left it
    Rij consulent;              // the intermediary record (place of the letter, signature block)
    Rij instellingen;           // the settings record (position of address block and date)
    QDate vandaag;              // the print date of the letter

    // The tax office on the cover: the office's name and its address line, both empty when
    // the office could not be looked up.
    QString inspectieNaam;
    QString inspectieAdres;
};
