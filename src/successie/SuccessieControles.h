#pragma once

#include "core/Meldingen.h"
#include "successie/SuccessieGegevens.h"

// The input checks of an inheritance return, run before each calculation stage and before
// printing. Each stops at the first problem, shows it as an error and answers false; an
// information message does not stop. The checks that tidy the item lists remove entirely empty
// rows from `g`; the caller stores that removal even when the check then refuses.
namespace SuccessieControles {

bool CheckInvoerVoorCalcSaldo(SuccessieGegevens &g, Meldingen &m);
// Runs on the balance rows that the balance calculation has just produced.
bool CheckInvoerVoorCalcBerekening(SuccessieGegevens &g, Meldingen &m);
bool CheckInvoerVoorCalcAanslag(const SuccessieGegevens &g, Meldingen &m);
// The heirs' shares must add up to exactly one.
bool CheckErfdelenTotaal(const SuccessieGegevens &g, Meldingen &m);
// Only informs; always true.
bool CheckInvoerFideiCommis(const SuccessieGegevens &g, Meldingen &m);
bool CheckInvoerVoorPrinten(const SuccessieGegevens &g, Meldingen &m);

} // namespace SuccessieControles
