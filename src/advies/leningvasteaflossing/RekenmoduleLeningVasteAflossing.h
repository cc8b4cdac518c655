#pragma once

#include "advies/AflossingsSchema.h"

// The printed schedule of a loan with a fixed repayment per term, from the calculation the
// window shows (or the command line made).
AflossingsSchema schemaLeningVasteAflossing(const Snelberekeningen::LeningVasteAflossing &u);
