#pragma once

#include "advies/AflossingsSchema.h"

// The printed schedule of an annuity loan by the objective or the bank method, from the
// calculation the window shows (or the command line made).
AflossingsSchema schemaAnnuiteitenLening(const Snelberekeningen::AnnuiteitenLening &u, bool objectief);
