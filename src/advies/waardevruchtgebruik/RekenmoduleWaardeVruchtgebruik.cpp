/*
 * Runs the box 3 valuation of usufruct and bare ownership outside the window and prints its
 * letter. calcWaarde values through CalcWaardeVruchtgebruik and returns the stored record with its
 * age correction. The print entry runs the same calculation and builds the letter in the
 * after-step. rekenmodule_WaardeVruchtgebruik registers it on the advice tab with its panel,
 * storage, print entry and sample record.
 */
#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "advies/AdviesAfdruk.h"
#include "advies/waardevruchtgebruik/ppReportWaardeVruchtgebruik.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "schema/Velden.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

bool calcWaarde(const QJsonObject &in, const QString &T, QJsonObject &uit, QString &fout,
                const NaBerekening &daarna = {})
{
    // Both calls in this file pass "WaardeVruchtgebruik", so pu is false: the record is numbered
    // with Nummer::Met and valued as usufruct.
    const bool pu = T == QLatin1String("WaardePU");
    return eenRecord(
        in, T, pu ? Nummer::Zonder : Nummer::Met, 2014, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::Waarde r;
            if (pu)
                AdviesModule::CalcWaardePU(db, klant, jaar, m, r);
            else
                AdviesModule::CalcWaardeVruchtgebruik(db, klant, jaar, m, r);
            // The result keys are the table name and that name plus "LeeftijdCorr", here
            // "WaardeVruchtgebruikLeeftijdCorr".
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec), pu ? Nummer::Zonder : Nummer::Met)}, {T + QStringLiteral("LeeftijdCorr"), r.leeftijdCorr}};
        },
        uit, fout, daarna);
}

// The letter of the calculated year, printed from the record the calculation stored.
int afdrukWaardeVruchtgebruik(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
              QStringList &meldingen, QString &fout)
{
    // Returns 2 when the calculation fails, 1 when it ran but gave no letter (also when the
    // after-step never ran), and 0 when the letter is made.
    bool gemaakt = false;
    QJsonObject uit;
    if (!calcWaarde(invoer, QStringLiteral("WaardeVruchtgebruik"), uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            const AdviesBriefGegevens g = afdruk.brief();
            // Without a numeric "jaar" in the input, the letter is for 2014.
            const int jaar = invoer.value(QStringLiteral("jaar")).toInt(2014);
            gemaakt = ppReportWaardeVruchtgebruik::maak(g, ppReportWaardeVruchtgebruik::Afdruk::lees(db, g, jaar), doc, fout);
        }))
        return 2;
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_WaardeVruchtgebruik()
{
    Rekenmodule m;
    m.naam = QStringLiteral("WaardeVruchtgebruik");
    m.titel = QStringLiteral("Waarde bloot eigendom / vruchtgebruik");
    m.helpPagina = QStringLiteral("vruchtgebruik.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    m.paneel.rij = 6;
    m.paneel.naam = QStringLiteral("PanelGoBlootEigendom");
    m.paneel.tekst = QStringLiteral(" Bl.eigendom / Vr.gebruik Box 3");
    m.paneel.klantNodig = true;
    m.paneel.controle = Rekenmodule::Controle::GeboortedatumGeslachtSofinummer;
    m.paneel.naarOverzicht = true;
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("WaardeVruchtgebruik")}, QStringLiteral("Gegevens Vruchtgebruik Box 3"), 4};
    m.keuze = Rekenmodule::Keuze::Jaar;
    m.afdrukken = {{QStringLiteral("waardevruchtgebruik"), {}, afdrukWaardeVruchtgebruik}};
    m.bereken = [](auto &i, auto &u, auto &f) { return calcWaarde(i, QStringLiteral("WaardeVruchtgebruik"), u, f); };
    // The sample has code 1 on the client's own age, a house of 350000 euros and two bare owners,
    // so the letter will also show the per-owner value.
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // The client's usufruct of a house that two children own.
        namespace W = Veld::WaardeVruchtgebruik;
        Rij r(Tabellen::WaardeVruchtgebruik);
        r.zet(W::KlantNr, klantNr);
        r.zet(W::Jaar, 2014);
        r.zet(W::Code, 1);
        r.zet(W::WaardeWoning, Currency::fromEuros(350000));
        r.zet(W::AantalBlootEigenaren, 2);
        Database::voegToe(db, QStringLiteral("WaardeVruchtgebruik"), r);
    };
    return m;
}
