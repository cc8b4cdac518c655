/*
 * Reads the taxpayer table of the income-tax program's yearly database and maps one row into
 * TImportQuiraIB, optionally swapping taxpayer and partner. Dates are accepted in whatever form
 * the column delivers and are written as ddMMyyyy digits, empty when unreadable. Alias and year
 * digits are derived from each other by fixed string positions.
 */
#include "clients/QuiraIB.h"

#include "db/ImportDatabase.h"

#include <QDateTime>

namespace QuiraIB {

namespace {

// Tries a QDate, then a QDateTime (date part), then text whose first ten characters match one of
// three formats, in order. For example, "2015-03-01 00:00" gives 1 March 2015. Anything else gives
// an invalid date.
QDate leesDatum(const QVariant &v)
{
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    for (const QString &vorm : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd/MM/yyyy")}) {
        const QDate d = QDate::fromString(s.left(10), vorm);
        if (d.isValid())
            return d;
    }
    return {};
}

// An invalid date becomes an empty string, so an unreadable date leaves the text field empty.
QString cijfers(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }

} // namespace

// Takes the third and fourth characters: "2015" gives "QUIRA15".
QString aliasVoorJaar(const QString &jaar) { return QStringLiteral("QUIRA") + jaar.mid(2, 2); }

// Skips the five characters of "QUIRA": "QUIRA15" gives "15".
QString jaarcijfers(const QString &alias) { return alias.mid(5, 2); }

QString verbindingsFout(const QString &alias)
{
    return QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira IB 20")
           + jaarcijfers(alias) + QStringLiteral(" Database.");
}

bool lees(const QString &alias, const QString &sorteerKolom, VreemdeTabel &uit)
{
    const ImportDatabase bron(alias);
    return bron.lees(Tabel, uit, sorteerKolom);
}

TImportQuiraIB neemOver(const VreemdeTabel &t, int rij, bool omwisselen)
{
    auto tekst = [&](const char *veld) { return t.tekst(rij, QString::fromLatin1(veld)); };
    auto datum = [&](const char *veld) { return leesDatum(t.waarde(rij, QString::fromLatin1(veld))); };
    TImportQuiraIB k;
    k.Straat = tekst("ADRES");
    k.Huisnr = tekst("HUISNUMMER");
    k.Postcode = tekst("POSTCODE");
    k.Plaats = tekst("WOONPLAATS");
    k.Telefoon = tekst("TEL_PRIVE");
    k.Gehuwd = tekst("GEHUWD");
    // Both dates are read before the branch because each branch uses both, one for the person and
    // one for the partner.
    const QDate eigen = datum("GEB_DATUM"), partner = datum("P_GEBOORTEDATUM");
    if (!omwisselen) {
        k.Klantcode = tekst("EIGEN_KLANTNR");
        k.Naam = tekst("CORRESP_NAAM");
        k.GebDatumD = eigen;
        k.Geslacht = tekst("GESLACHT");
        k.Sofinummer = tekst("SOFINUMMER");
        k.P_Naam = tekst("P_NAAM");
        k.P_Gebdatum = cijfers(partner);
        k.P_Geslacht = tekst("P_GESLACHT");
        k.P_Sofinummer = tekst("P_SOFINUMMER");
        k.Inpectie = tekst("INSPECTIECODE");
    } else {
        k.Klantcode = tekst("P_EIGEN_KLANTNR");
        if (k.Klantcode.isEmpty())
            k.Klantcode = tekst("EIGEN_KLANTNR");
        k.Naam = tekst("P_NAAM");
        k.GebDatumD = partner;
        k.Geslacht = tekst("P_GESLACHT");
        k.Sofinummer = tekst("P_SOFINUMMER");
        k.P_Naam = tekst("CORRESP_NAAM");
        k.P_Gebdatum = cijfers(eigen);
        k.P_Geslacht = tekst("GESLACHT");
        k.P_Sofinummer = tekst("SOFINUMMER");
        k.Inpectie = tekst("P_INSPECTIECODE");
    }
    // Gebdatum is derived from GebDatumD, so it follows whichever person the branch made the
    // taxpayer.
    k.Gebdatum = cijfers(k.GebDatumD);
    return k;
}

} // namespace QuiraIB
