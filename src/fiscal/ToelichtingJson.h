#pragma once

#include "fiscal/Toelichting.h"

#include <QJsonArray>

// The lines of an explanation as `quira calc` writes them: one object per line with "soort"
// ("kop", "uitleg", "post", "totaal"), "tekst", "bedrag" (euros, exact, or null) and "veld" (the
// stored field the amount is, or null).
QJsonArray ToelichtingJson(const Toelichting &regels);
