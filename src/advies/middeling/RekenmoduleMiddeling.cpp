#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "advies/AdviesAfdruk.h"
#include "advies/AdviesTabellen.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

bool calcMiddeling(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString Middeling = QStringLiteral("Middeling");
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Klanten, Middeling, QStringLiteral("periode")}, fout))
        return false;
    int periode = 11;
    if (!leesOptie(in, QStringLiteral("periode"), 11, periode, fout))
        return false;
    if (periode < 0 || periode >= AdviesModule::AantalPeriodes) {
        fout = QStringLiteral("periode moet 0 tot en met 12 zijn");
        return false;
    }
    KlantInvoer k;
    QList<Rij> rijen;
    if (!leesKlant(in, k, fout) || !leesRijenUit(in, Middeling, rijen, fout))
        return false;
    if (rijen.size() > 3) {
        fout = QStringLiteral("Middeling heeft drie rijen, een per jaar van de periode");
        return false;
    }
    while (rijen.size() < 3)
        rijen << Rij();
    for (Rij &r : rijen)
        vulKlantNr(r, k);
    if (!vulNummers(rijen, fout))
        return false;
    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            const Klant klant = bewaarKlant(db, k, rijen[0].geheel(KlantNr));
            const auto t = AdviesTabellen::belastingSchijvenIB();
            for (int j = 0; j < 3; ++j) {
                rijen[j].zet(Jaar, t[periode + j].jaar);
                Database::voegToe(db, Middeling, rijen[j]);
            }
            OpnameMeldingen m;
            AdviesModule::Middeling r;
            AdviesModule::CalcMiddeling(db, klant, periode, m, r);
            QJsonArray jaren, aow, leeftijden, geheven, gehevenBuitenl;
            for (const Rij &rij : r.jaren)
                jaren.append(naarJson(Middeling, leesTerug(db, Middeling, rij)));
            for (int j = 0; j < 3; ++j) {
                aow.append(r.aow[j]);
                leeftijden.append(r.leeftijd[j]);
                geheven.append(r.uitkomst.tekenGeheven[j]);
                gehevenBuitenl.append(r.uitkomst.tekenGehevenBuitenl[j]);
            }
            uit = QJsonObject{
                {Middeling, jaren},
                {QStringLiteral("MiddelingTotaal"),
                 naarJson(QStringLiteral("MiddelingTotaal"), leesTerug(db, QStringLiteral("MiddelingTotaal"), r.totaal), Nummer::Zonder)},
                {QStringLiteral("MiddelingWarning7"), r.uitkomst.warning7},
                {QStringLiteral("MiddelingAOWLeeftJaar"), aow},
                {QStringLiteral("MiddelingLeeftijdJaar"), leeftijden},
                {QStringLiteral("tekens"),
                 QJsonObject{{QStringLiteral("geheven"), geheven}, {QStringLiteral("gehevenBuitenl"), gehevenBuitenl}}},
                {QStringLiteral("uitlegBuitenland"),
                 r.uitkomst.uitlegBuitenland ? QJsonValue(*r.uitkomst.uitlegBuitenland) : QJsonValue()},
                {QStringLiteral("meldingen"), JsonRij::meldingen(m)}};
            if (daarna)
                daarna(db, klant.klantNr);
            return true;
        },
        fout);
}

// "Report Middeling" of the calculated period, from the records the calculation stored.
int afdrukMiddeling(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                    QStringList &meldingen, QString &fout)
{
    bool gemaakt = false;
    QJsonObject uit;
    if (!calcMiddeling(invoer, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            gemaakt = afdruk.ppReportMiddeling(invoer.value(QStringLiteral("periode")).toInt(11), doc, fout);
        }))
        return 2;
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_Middeling()
{
    Rekenmodule m;
    m.naam = QStringLiteral("Middeling");
    m.titel = QStringLiteral("Middeling");
    m.helpPagina = QStringLiteral("middeling.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 2;
    m.paneel.naam = QStringLiteral("PanelGoMiddeling");
    m.paneel.tekst = QStringLiteral(" Middeling");
    m.paneel.klantNodig = true;
    m.paneel.controle = Rekenmodule::Controle::GeboortedatumSofinummer;
    m.paneel.eigenPagina = QStringLiteral("Middeling");
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("Middeling"), QStringLiteral("MiddelingTotaal")}, QStringLiteral("Gegevens Middeling"), 1};
    m.keuze = Rekenmodule::Keuze::Periode;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcMiddeling(i, u, f); };
    m.afdrukken = {{QStringLiteral("middeling"), {}, afdrukMiddeling}};
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // Figures that show the warnings and the explanation of foreign income.
        const qint64 inkomens[3] = {82000, 14000, 26000}, geheven[3] = {35000, 4600, 0}, buitenland[3] = {12000, 0, 0};
        for (int k = 0; k < 3; ++k) {
            Rij r;
            r.zet(QStringLiteral("KlantNr"), klantNr);
            r.zet(QStringLiteral("Jaar"), 2012 + k);
            r.zet(QStringLiteral("InkomenBox1"), Currency::fromEuros(inkomens[k]));
            r.zet(QStringLiteral("BelastingGeheven"), Currency::fromEuros(geheven[k]));
            r.zet(QStringLiteral("InkomenBox1Buitenland"), Currency::fromEuros(buitenland[k]));
            if (k == 0)
                r.zet(QStringLiteral("BelastingGehevenBuitenl"), Currency::fromEuros(20000));
            Database::voegToe(db, QStringLiteral("Middeling"), r);
        }
    };
    return m;
}
