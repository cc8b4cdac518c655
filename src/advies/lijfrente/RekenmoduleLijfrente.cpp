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

int lijfrenteIndex(int jaar)
{
    const auto p = AdviesTabellen::lijfrenteParameters();
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].jaar == jaar)
            return int(i) + 1;
    return 0;
}

bool calcLijfrente(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString T = QStringLiteral("Lijfrente");
    return eenRecord(
        in, T, Nummer::Met, 2014, true, [](int jaar) { return lijfrenteIndex(jaar) > 0; },
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::Lijfrente r;
            AdviesModule::CalcLijfrente(db, klant, lijfrenteIndex(jaar), m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec))},
                            {QStringLiteral("LijfrenteMaxResRuimte"), JsonRij::bedragWaarde(r.maxResRuimte)},
                            {QStringLiteral("LijfrenteWarning0"), r.uitkomst.warning0},
                            {QStringLiteral("LijfrenteWarning1"), r.uitkomst.warning1},
                            {QStringLiteral("LijfrenteWarning2"), r.uitkomst.warning2}};
        },
        uit, fout, daarna);
}

// The annuity letter ("Report Lijfrente jaarruimte") or the worksheet of the reservation room
// ("Report Lijfrente res.ruimte") of the calculated year.
int afdrukLijfrente(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                    QStringList &meldingen, QString &fout)
{
    bool gemaakt = false;
    QJsonObject uit;
    if (!calcLijfrente(invoer, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            const int index = lijfrenteIndex(invoer.value(QStringLiteral("jaar")).toInt(2014));
            if (o.soort == QLatin1String("lijfrente-jaarruimte")) {
                gemaakt = afdruk.ppReportLijfrenteJaarruimte(index, doc, fout);
            } else {
                doc = afdruk.ppReportLijfrenteResRuimte(index);
                gemaakt = true;
            }
        }))
        return 2;
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_Lijfrente()
{
    Rekenmodule m;
    m.naam = QStringLiteral("Lijfrente");
    m.titel = QStringLiteral("Lijfrente");
    m.helpPagina = QStringLiteral("lijfrente.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 3;
    m.paneel.naam = QStringLiteral("PanelGoLijfrente");
    m.paneel.tekst = QStringLiteral(" Lijfrente");
    m.paneel.klantNodig = true;
    m.paneel.controle = Rekenmodule::Controle::GeboortedatumSofinummer;
    m.paneel.eigenPagina = QStringLiteral("Lijfrente");
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("Lijfrente")}, QStringLiteral("Gegevens Lijfrente"), 2};
    m.keuze = Rekenmodule::Keuze::Jaar;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcLijfrente(i, u, f); };
    m.afdrukken = {{QStringLiteral("lijfrente-jaarruimte"), {}, afdrukLijfrente},
                   {QStringLiteral("lijfrente-resruimte"), {}, afdrukLijfrente}};
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // Figures that show the annuity notes and the conversion for entrepreneurs.
        Rij r;
        r.zet(QStringLiteral("KlantNr"), klantNr);
        r.zet(QStringLiteral("Jaar"), 2014);
        r.zet(QStringLiteral("PersoonlijkInkomen"), Currency::fromEuros(68500));
        r.zet(QStringLiteral("ToenameFOR"), Currency::fromEuros(4200));
        r.zet(QStringLiteral("PensioenGroeiDitJaar"), Currency::fromEuros(900));
        r.zet(QStringLiteral("JaarruimteNietBenut"), Currency::fromEuros(1500));
        r.zet(QStringLiteral("Reserveringsruimte"), Currency::fromEuros(20000));
        r.zet(QStringLiteral("OmzettingFOR"), Currency::fromEuros(15000));
        r.zet(QStringLiteral("SoortLijfrente"), QStringLiteral("1"));
        Database::voegToe(db, QStringLiteral("Lijfrente"), r);
    };
    return m;
}
