#pragma once

#include "core/Meldingen.h"

// The message service of the windows: a modal message box over the active window.
class BerichtenVenster : public Meldingen
{
public:
    void fout(const QString &tekst) override;
    void waarschuwing(const QString &tekst) override;
    void informatie(const QString &tekst) override;
    Antwoord bevestiging(const QString &tekst, Knoppen knoppen = Knoppen::OkCancel,
                         Soort soort = Soort::Bevestiging) override;
};
