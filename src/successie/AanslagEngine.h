#pragma once

#include "fiscal/Fiscaal.h"
#include "successie/SuccessieGegevens.h"

// The acquisition and assessment steps of an inheritance return, as pure functions over the
// rows of one client. Each step reads and changes the rows of `SuccessieGegevens` in place,
// exactly as the tables hold them; the data module loads the rows before and writes them back
// in one transaction after. A step answers true when it completed; a fault inside a step
// throws `BerekeningsFout` with the Dutch text to show, and the caller then stores nothing
// of that step.
//
// Order of use: `ResetAanslagen` and `CalcLegatenVrijVanRecht` while the estate figures are
// computed; then `CalcErfdelen`, `CalcVruchtgebruik`, `CalcLegaten`,
// `CalcFictieveVerkrijgingen`, `CalcLastbevoordelingen`, `CalcErfdeelCorrecties`,
// `CalcBelastingVerkrijgers` and `BoekBelastingLegatenVrijVanRecht` for the assessments.
//
// Rows used: `klant` (Overlijdensdatum, Achternaam, Voorletters, Tussenvoegsel, Klantnr),
// `algemeen`, `totaal` (its first row; one is added when missing), `erfgenamen` in table
// order with the estate's own row (Groep 99) wherever the table holds it, and `pensioen`
// (NrX = the recipient's rowid()/Nr).
namespace AanslagEngine {

// The calculated fields of a recipient, which ResetAanslagen clears.
const QStringList &BerekendeVelden();

// Clears every calculated field of every recipient to 0.
bool ResetAanslagen(SuccessieGegevens &g);

// The tax on legacies whose tax the estate pays, grossed up by that tax itself.
bool CalcLegatenVrijVanRecht(SuccessieGegevens &g);

// Each heir's inheritance share of what the heirs acquire together.
bool CalcErfdelen(SuccessieGegevens &g);

// Values a usufruct (partner, interest clause, statutory division or legacy of usufruct) and
// shifts it between the usufructuary and the other heirs.
bool CalcVruchtgebruik(SuccessieGegevens &g);

bool CalcLegaten(SuccessieGegevens &g);
bool CalcFictieveVerkrijgingen(SuccessieGegevens &g);
bool CalcLastbevoordelingen(SuccessieGegevens &g);
bool CalcErfdeelCorrecties(SuccessieGegevens &g);

// Exemption, pension imputation, business-succession split and tax due of every recipient.
bool CalcBelastingVerkrijgers(SuccessieGegevens &g);

// The tax of one acquisition `verkrijging` (whole euros) of a recipient in `Groep`; the base
// comes back in `grondslag`, and `vrijstelling` becomes 0 for the estate's own row (99).
Currency CalcBelasting(qint64 verkrijging, const Fiscaal::TSuccessieVars &vars, int Groep,
                       qint64 &grondslag, qint64 &vrijstelling);

// Keeps the estate's own row (Groep 99) that carries the tax on legacies free of duty: added
// when there is such tax, removed when there is none.
bool BoekBelastingLegatenVrijVanRecht(SuccessieGegevens &g);

} // namespace AanslagEngine
