/*
 * Declares the annuity-loan calculator: its `quira calc advies` function, its single printable
 * schedule and its panel on the financial tab. The calculation and the print both read the same
 * five input texts with leesLeningTeksten and run BerekenAnnuiteitenLening on them. The
 * calculation turns the result into a flat JSON object, and the print turns it into an
 * AflossingsSchema by one of two methods.
 */
#include "advies/annuiteitenlening/RekenmoduleAnnuiteitenLening.h"

#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

bool calcAnnuiteitenLening(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QString t[5];
    // Only unreadable input fails here. An error of the calculation itself travels in "meldingen"
    // while the call still answers true.
    if (!leesLeningTeksten(in, t, fout))
        return false;
    const AnnuiteitenLening r = BerekenAnnuiteitenLening(t[0], t[1], t[2], t[3], t[4]);
    const QString F = QStringLiteral("FinAnnuiteit");
    // Every figure goes under a key of its own, with both methods side by side and the two
    // schedules under schemaObj and schemaBank.
    uit = QJsonObject{{F + QStringLiteral("Bedrag"), zes(r.bedrag)},
                      {F + QStringLiteral("Percentage"), zes(r.percentage)},
                      {F + QStringLiteral("Termijnenjaar"), zes(r.termijnenJaar)},
                      {F + QStringLiteral("Termijnentotal"), zes(r.termijnenTotaal)},
                      {F + QStringLiteral("BelastingPerc"), zes(r.belastingPerc)},
                      {F + QStringLiteral("ObjWaarde1"), zes(r.objWaarde1)},
                      {F + QStringLiteral("ObjWaarde2"), zes(r.objWaarde2)},
                      {F + QStringLiteral("ObjAnnuiteit"), zes(r.objAnnuiteit)},
                      {F + QStringLiteral("ObjRentetotaal"), zes(r.objRentetotaal)},
                      {F + QStringLiteral("BankPercentage"), zes(r.bankPercentage)},
                      {F + QStringLiteral("BankWaarde1"), zes(r.bankWaarde1)},
                      {F + QStringLiteral("BankWaarde2"), zes(r.bankWaarde2)},
                      {F + QStringLiteral("BankAnnuiteit"), zes(r.bankAnnuiteit)},
                      {F + QStringLiteral("BankRentetotaal"), zes(r.bankRentetotaal)},
                      {QStringLiteral("objNettoEerste"), zes(r.objNettoEerste)},
                      {QStringLiteral("objNettoLaatste"), zes(r.objNettoLaatste)},
                      {QStringLiteral("bankNettoEerste"), zes(r.bankNettoEerste)},
                      {QStringLiteral("bankNettoLaatste"), zes(r.bankNettoLaatste)},
                      {QStringLiteral("schemaObj"), schema(r.schemaObj)},
                      {QStringLiteral("schemaBank"), schema(r.schemaBank)},
                      {QStringLiteral("meldingen"), foutMelding(r.fout)}};
    return true;
}

// `quira print advies annuiteitenlening [--methode objectief|bank]`: the schedule of the
// calculated loan by the chosen method (objective when not chosen).
int afdrukAnnuiteitenLening(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                            QStringList &meldingen, QString &fout)
{
    bool objectief = true;
    // Options come in pairs of name and value, and the last --methode given decides. A name with
    // no value after it finds an empty value, which is refused.
    for (int i = 0; i < o.opties.size(); i += 2) {
        const QString waarde = o.opties.value(i + 1);
        if (o.opties[i] != QLatin1String("--methode")) {
            fout = QStringLiteral("onbekende optie: %1").arg(o.opties[i]);
            return 2;
        }
        if (waarde != QLatin1String("objectief") && waarde != QLatin1String("bank")) {
            fout = QStringLiteral("--methode verwacht objectief of bank: %1").arg(waarde);
            return 2;
        }
        objectief = waarde == QLatin1String("objectief");
    }
    QString t[5];
    // Unreadable input counts as an input error here, code 2, not as a failure to write.
    if (!leesLeningTeksten(invoer, t, fout))
        return 2;
    const AnnuiteitenLening u = BerekenAnnuiteitenLening(t[0], t[1], t[2], t[3], t[4]);
    // A calculation error does not stop the print. It is reported in meldingen, and the schedule
    // shows it as the reason.
    if (!u.fout.isEmpty())
        meldingen << QStringLiteral("fout: ") + u.fout;
    doc = schemaAnnuiteitenLening(u, objectief).maak();
    return 0;
}

} // namespace

AflossingsSchema schemaAnnuiteitenLening(const AnnuiteitenLening &u, bool objectief)
{
    // Each formatter gives an empty text for a missing figure, and geheel cuts off the fraction.
    const auto bedrag = [](const std::optional<long double> &v) { return v ? AflossingsSchema::bedrag(*v) : QString(); };
    const auto procent = [&](const std::optional<long double> &v) { return v ? bedrag(v) + QStringLiteral(" %") : QString(); };
    const auto geheel = [](const std::optional<long double> &v) { return v ? QString::number(qint64(*v)) : QString(); };
    AflossingsSchema s;
    s.gegevens = {{QStringLiteral("Bedrag van de lening"), bedrag(u.bedrag)},
                  {QStringLiteral("Effectieve rente op jaarbasis"), procent(u.percentage)},
                  {QStringLiteral("Aantal termijnen per jaar"), geheel(u.termijnenJaar)},
                  {QStringLiteral("Totaal aantal termijnen"), geheel(u.termijnenTotaal)},
                  {QStringLiteral("Gemiddeld percentage waarover de rente afgetrokken mag worden"), procent(u.belastingPerc)},
                  {QStringLiteral("Annuiteit per termijn"), bedrag(objectief ? u.objAnnuiteit : u.bankAnnuiteit)},
                  {QStringLiteral("Totaal betaalde rente"), bedrag(objectief ? u.objRentetotaal : u.bankRentetotaal)},
                  {QStringLiteral("Gebruikte methode"),
                   objectief ? QStringLiteral("Objectieve methode") : QStringLiteral("Bankmethode")}};
    // Only the chosen method's annuity, interest and rows are shown.
    s.regels = objectief ? u.schemaObj : u.schemaBank;
    // The calculation's error comes first. Otherwise the hint appears only when the total number
    // of terms is absent, because testing the optional checks whether it holds a value, not
    // whether that value is nonzero.
    s.reden = !u.fout.isEmpty() ? u.fout
              : u.termijnenTotaal ? QString()
                                  : QStringLiteral("Er is geen aflossingsschema: vul het bedrag, de rente en de termijnen in.");
    return s;
}

Rekenmodule rekenmodule_AnnuiteitenLening()
{
    // No opslag is set, so client deletion and its overview skip this calculator.
    Rekenmodule m;
    m.naam = QStringLiteral("AnnuiteitenLening");
    m.titel = QStringLiteral("Berekening annuiteiten lening");
    m.helpPagina = QStringLiteral("financieel.html");
    m.paneel.tab = Rekenmodule::Tab::Financieel;
    m.paneel.kolom = 0;
    m.paneel.rij = 1;
    m.paneel.naam = QStringLiteral("PanelGoFinAnnuiteitenLening");
    m.paneel.tekst = QStringLiteral(" Annuïteiten lening");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcAnnuiteitenLening;
    // A non-empty options text lets PrintAdvies pass the options on to afdrukAnnuiteitenLening,
    // which checks them.
    m.afdrukken = {{QStringLiteral("annuiteitenlening"), QStringLiteral("[--methode objectief|bank]"), afdrukAnnuiteitenLening}};
    m.voorbeeld = QJsonObject{{QStringLiteral("calculator"), m.naam},       {QStringLiteral("bedrag"), QStringLiteral("100000")},
                              {QStringLiteral("percentage"), QStringLiteral("12")}, {QStringLiteral("termijnenJaar"), QStringLiteral("12")},
                              {QStringLiteral("termijnenTotaal"), QStringLiteral("12")}, {QStringLiteral("belastingPerc"), QStringLiteral("42")}};
    return m;
}
