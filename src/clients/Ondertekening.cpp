/*
 * Turns the stored intermediary record into signature details, then into the printed lines. An
 * empty print field becomes nullopt, which getoond treats as shown, so only an explicit false
 * hides an item.
 */
#include "clients/Ondertekening.h"

#include "core/Opmaak.h"

#include "core/Rij.h"

namespace {

bool getoond(const std::optional<bool> &vlag) { return vlag.value_or(true); }

// An empty field gives nullopt, so a flag that was never set is told apart from one stored as
// false.
std::optional<bool> vlag(const Rij &r, const QString &veld)
{
    if (r.isLeeg(veld))
        return std::nullopt;
    return r.waar(veld);
}

} // namespace

Consulentgegevens Consulentgegevens::uitRij(const Rij &r)
{
    Consulentgegevens c;
    c.naam = r.tekst(QStringLiteral("INT_Naam"));
    c.adres = r.tekst(QStringLiteral("INT_Adres"));
    c.postcode = Opmaak::postcode(r.tekst(QStringLiteral("INT_Postcode")));
    c.woonplaats = r.tekst(QStringLiteral("INT_Woonplaats"));
    c.telefoon = r.tekst(QStringLiteral("INT_Telefoon"));
    c.contactpersoon = r.tekst(QStringLiteral("ContactPersoon"));
    c.showNaam = vlag(r, QStringLiteral("ShowNaam"));
    c.showAdres = vlag(r, QStringLiteral("ShowAdres"));
    c.showPostcode = vlag(r, QStringLiteral("ShowPostcode"));
    c.showPlaats = vlag(r, QStringLiteral("ShowPlaats"));
    c.showTelefoon = vlag(r, QStringLiteral("ShowTelefoon"));
    c.showContactnaam = vlag(r, QStringLiteral("ShowContactnaam"));
    return c;
}

QStringList FillMemoOndertekening(const Consulentgegevens &c)
{
    QStringList regels;
    if (getoond(c.showContactnaam))
        regels << c.contactpersoon;
    if (getoond(c.showNaam))
        regels << c.naam;
    if (getoond(c.showAdres))
        regels << c.adres;

    // With both shown, "1234 AB" and "Delft" give "1234 AB  Delft". With only the town shown, the
    // line is "Delft". With neither shown, no postal line is added.
    QString postregel;
    if (getoond(c.showPostcode))
        postregel = c.postcode;
    if (getoond(c.showPostcode) && getoond(c.showPlaats))
        postregel += QStringLiteral("  ");
    if (getoond(c.showPlaats))
        postregel += c.woonplaats;
    if (!postregel.isEmpty())
        regels << postregel;

    if (getoond(c.showTelefoon))
        regels << c.telefoon;
    return regels;
}
