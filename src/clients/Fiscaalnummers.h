#pragma once

#include <QString>

class Meldingen;

// The checks of the Dutch fiscal numbers. Each reports its own error and answers false.

// Citizen service number (BSN, formerly sofinummer): nine digits passing the eleven-test.
bool IsGeldigSofinummer(const QString &nummer, Meldingen &meldingen);
// Intermediary number (beconnummer): six digits with a check digit.
bool IsGeldigBeconnummer(const QString &nummer, Meldingen &meldingen);
