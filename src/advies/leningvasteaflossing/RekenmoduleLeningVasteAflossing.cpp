/*
 * The loan with a fixed repayment per term. It reads five text inputs and calculates the loan. It
 * returns the results as JSON, or as a printable repayment schedule. `schemaLeningVasteAflossing`
 * turns a result into labeled data lines plus the per-term lines. When there is no schedule, it
 * also gives the reason why.
 */
#include "advies/leningvasteaflossing/RekenmoduleLeningVasteAflossing.h"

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

// Returns false only when the inputs cannot be read. Calculation errors go into "meldingen" in the
// output and the call still succeeds.
bool calcLeningVasteAflossing(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QString t[5];
    if (!leesLeningTeksten(in, t, fout))
        return false;
    const LeningVasteAflossing r = BerekenLeningVasteAflossing(t[0], t[1], t[2], t[3], t[4]);
    const QString F = QStringLiteral("FinVasteAflos");
    // Every number goes through zes; the two net amounts and the schedule use plain names without
    // the FinVasteAflos prefix.
    uit = QJsonObject{{F + QStringLiteral("Bedrag"), zes(r.bedrag)},
                      {F + QStringLiteral("Percentage"), zes(r.percentage)},
                      {F + QStringLiteral("Termijnenjaar"), zes(r.termijnenJaar)},
                      {F + QStringLiteral("Termijnentotal"), zes(r.termijnenTotaal)},
                      {F + QStringLiteral("BelastingPerc"), zes(r.belastingPerc)},
                      {F + QStringLiteral("Aflossing"), zes(r.aflossing)},
                      {F + QStringLiteral("Rentetotaal"), zes(r.rentetotaal)},
                      {QStringLiteral("nettoEerste"), zes(r.nettoEerste)},
                      {QStringLiteral("nettoLaatste"), zes(r.nettoLaatste)},
                      {QStringLiteral("schema"), schema(r.schema)},
                      {QStringLiteral("meldingen"), foutMelding(r.fout)}};
    return true;
}

// `quira print advies vasteaflossing`: the schedule of the calculated loan.
int afdrukVasteAflossing(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &, RapportDocument &doc,
                         QStringList &meldingen, QString &fout)
{
    QString t[5];
    if (!leesLeningTeksten(invoer, t, fout))
        return 2;
    const LeningVasteAflossing u = BerekenLeningVasteAflossing(t[0], t[1], t[2], t[3], t[4]);
    if (!u.fout.isEmpty())
        meldingen << QStringLiteral("fout: ") + u.fout;
    doc = schemaLeningVasteAflossing(u).maak();
    return 0;
}

} // namespace

// An absent value becomes an empty string. Percentages get " %" after the amount format, and
// counts are cut to whole numbers, so 12.0 prints as "12".
AflossingsSchema schemaLeningVasteAflossing(const LeningVasteAflossing &u)
{
    const auto bedrag = [](const std::optional<long double> &v) { return v ? AflossingsSchema::bedrag(*v) : QString(); };
    const auto procent = [&](const std::optional<long double> &v) { return v ? bedrag(v) + QStringLiteral(" %") : QString(); };
    const auto geheel = [](const std::optional<long double> &v) { return v ? QString::number(qint64(*v)) : QString(); };
    AflossingsSchema s;
    s.gegevens = {{QStringLiteral("Bedrag van de lening"), bedrag(u.bedrag)},
                  {QStringLiteral("Effectieve rente op jaarbasis"), procent(u.percentage)},
                  {QStringLiteral("Aantal termijnen per jaar"), geheel(u.termijnenJaar)},
                  {QStringLiteral("Totaal aantal termijnen"), geheel(u.termijnenTotaal)},
                  {QStringLiteral("Gemiddeld percentage waarover de rente afgetrokken mag worden"), procent(u.belastingPerc)},
                  {QStringLiteral("Aflossing per termijn"), bedrag(u.aflossing)},
                  {QStringLiteral("Totaal betaalde rente"), bedrag(u.rentetotaal)}};
    s.regels = u.schema;
    // A calculation error is the reason first. Otherwise there is no reason when termijnenTotaal
    // has a value; when it has none, the user is told which inputs to fill in.
    s.reden = !u.fout.isEmpty() ? u.fout
              : u.termijnenTotaal ? QString()
                                  : QStringLiteral("Er is geen aflossingsschema: vul het bedrag, de rente en de termijnen in.");
    return s;
}

Rekenmodule rekenmodule_LeningVasteAflossing()
{
    Rekenmodule m;
    m.naam = QStringLiteral("LeningVasteAflossing");
    m.titel = QStringLiteral("Berekening lening met vaste aflossing");
    m.helpPagina = QStringLiteral("financieel.html");
    m.paneel.tab = Rekenmodule::Tab::Financieel;
    m.paneel.kolom = 0;
    m.paneel.rij = 2;
    m.paneel.naam = QStringLiteral("PanelGoFinLeningVastKapAflossing");
    m.paneel.tekst = QStringLiteral(" Lening met vaste aflossing");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcLeningVasteAflossing;
    // One print job, named "vasteaflossing".
    m.afdrukken = {{QStringLiteral("vasteaflossing"), {}, afdrukVasteAflossing}};
    // Sample input: 1000 at 12% a year, 12 terms a year, 3 terms in total, and 0% tax on the
    // interest.
    m.voorbeeld = QJsonObject{{QStringLiteral("calculator"), m.naam},       {QStringLiteral("bedrag"), QStringLiteral("1000")},
                              {QStringLiteral("percentage"), QStringLiteral("12")}, {QStringLiteral("termijnenJaar"), QStringLiteral("12")},
                              {QStringLiteral("termijnenTotaal"), QStringLiteral("3")}, {QStringLiteral("belastingPerc"), QStringLiteral("0")}};
    return m;
}
