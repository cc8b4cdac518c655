#pragma once

#include "core/VreemdeTabel.h"

#include <QDate>
#include <QString>

// A taxpayer chosen in the income-tax program's database, in the form the client and heir
// windows take it: texts as stored there, dates as the eight digits "ddmmyyyy".
struct TImportQuiraIB
{
    QString Klantcode, Naam, Straat, Huisnr, Postcode, Plaats, Telefoon, Gebdatum, Geslacht,
        Sofinummer, Gehuwd, P_Naam, P_Gebdatum, P_Geslacht, P_Sofinummer, Inpectie;
    QDate GebDatumD; // the chosen person's birth date; invalid when empty

    bool operator==(const TImportQuiraIB &) const = default;
};

// The income-tax program's database of a year, reached through the alias "QUIRA" and the
// year's last two digits; read only.
namespace QuiraIB {

inline const QString Tabel = QStringLiteral("Belplichtige");

// "2015" -> "QUIRA15".
QString aliasVoorJaar(const QString &jaar);
// "QUIRA15" -> "15".
QString jaarcijfers(const QString &alias);
// "Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira IB 2015 Database."
QString verbindingsFout(const QString &alias);

// Every taxpayer of the database, ordered by `sorteerKolom` (one of the table's own columns).
// False when the database or its table cannot be read, or the column is not the table's.
bool lees(const QString &alias, const QString &sorteerKolom, VreemdeTabel &uit);

// Row `rij` as the chosen taxpayer; with `omwisselen` the partner becomes the taxpayer and the
// taxpayer the partner (the client code falls back to the taxpayer's own when the partner has
// none). A date is taken only when it can be read.
TImportQuiraIB neemOver(const VreemdeTabel &tabel, int rij, bool omwisselen);

} // namespace QuiraIB
