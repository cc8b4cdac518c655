#include "advies/PrintAdvies.h"

#include "advies/AdviesAfdruk.h"
#include "advies/AdviesTabellen.h"
#include "advies/CalcAdvies.h"
#include "bijleenregeling/ppReportBijleenregeling.h"
#include "bvjanee/ppReportBVJaNee.h"
#include "hoelangmiljoen/ppReportHoeLangMiljoen.h"
#include "waardepu/ppReportWaardePU.h"
#include "waardevruchtgebruik/ppReportWaardeVruchtgebruik.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "reports/Lettertypen.h"
#include "reports/RapportTekenaar.h"

#include <QJsonArray>

namespace {

const QString Consulent = QStringLiteral("Consulent");
const QString Instellingen = QStringLiteral("Instellingen");
const QString Calculator = QStringLiteral("calculator");

int lijfrenteIndex(int jaar)
{
    const auto p = AdviesTabellen::lijfrenteParameters();
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].jaar == jaar)
            return int(i) + 1;
    return 0;
}

const QHash<QString, QString> &calculatorVan()
{
    static const QHash<QString, QString> h{{QStringLiteral("middeling"), QStringLiteral("Middeling")},
                                           {QStringLiteral("lijfrente-jaarruimte"), QStringLiteral("Lijfrente")},
                                           {QStringLiteral("lijfrente-resruimte"), QStringLiteral("Lijfrente")},
                                           {QStringLiteral("waardepu"), QStringLiteral("WaardePU")},
                                           {QStringLiteral("waardevruchtgebruik"), QStringLiteral("WaardeVruchtgebruik")},
                                           {QStringLiteral("bijleenregeling"), QStringLiteral("Bijleenregeling")},
                                           {QStringLiteral("miljoen"), QStringLiteral("HoeLangMiljoen")},
                                           {QStringLiteral("bvjanee"), QStringLiteral("BVJaNee")}};
    return h;
}

AdviesEngines::TBVJaNee bvUit(const QJsonObject &o)
{
    auto b = [&](const char *n) { return JsonRij::bedragUit(o.value(QLatin1String(n))).value_or(Currency()); };
    auto w = [&](const char *n) { return o.value(QLatin1String(n)).toBool(); };
    AdviesEngines::TBVJaNee r;
    r.jaar = o.value(QStringLiteral("jaar")).toInt();
    r.is65plus = w("is65plus");
    r.winst = b("winst");
    r.ibiszelfstaftr = w("ibiszelfstaftr");
    r.ibzelfstaftrek = b("ibzelfstaftrek");
    r.ibisstartaftr = w("ibisstartaftr");
    r.ibstartaftrek = b("ibstartaftrek");
    r.ibsubtotaal = b("ibsubtotaal");
    r.ibismkbwinstvr = w("ibismkbwinstvr");
    r.ibmkbwinstvr = b("ibmkbwinstvr");
    r.ibbelwinst = b("ibbelwinst");
    r.ibpvv = b("ibpvv");
    r.ibsaldo = b("ibsaldo");
    r.vbloondga = b("vbloondga");
    r.vbibpvvbox1 = b("vbibpvvbox1");
    r.vbbelwinst = b("vbbelwinst");
    r.vb = b("vb");
    r.vbsubtotaal = b("vbsubtotaal");
    r.vbibpvvbox2 = b("vbibpvvbox2");
    r.vbsaldo = b("vbsaldo");
    return r;
}

} // namespace

bool isAdviesPrintSoort(const QString &soort)
{
    return calculatorVan().contains(soort);
}

int PrintAdvies(const QJsonObject &invoer, const AdviesPrintOpdracht &o, QStringList &meldingen, QString &fout)
{
    const bool middeling = o.soort == QStringLiteral("middeling");
    const QString calculator = calculatorVan().value(o.soort);
    QJsonObject calc = invoer;
    if (calc.contains(Calculator) && calc.value(Calculator) != QJsonValue(calculator)) {
        fout = QStringLiteral("%1 drukt de berekening %2 af, niet %3")
                   .arg(o.soort, calculator, calc.value(Calculator).toVariant().toString());
        return 2;
    }
    calc.insert(Calculator, calculator);
    // The office and the settings are rows of their own tables, not input of the calculation.
    Rij consulent, instellingen;
    if (!JsonRij::leesRij(invoer, Consulent, consulent, fout) || !JsonRij::leesRij(invoer, Instellingen, instellingen, fout))
        return 2;
    calc.remove(Consulent);
    calc.remove(Instellingen);
    if (!Lettertypen::laad(fout))
        return 1;

    int code = 0;
    QJsonObject uit;
    if (calculator == QLatin1String("BVJaNee")) {
        if (!CalcAdvies(calc, uit, fout))
            return 2;
        AdviesBriefGegevens g;
        bool gelezen = Database::metGeheugenDatabase(
            [&](QSqlDatabase db) {
                if (!consulent.velden().isEmpty())
                    Database::voegToe(db, Consulent, consulent);
                if (!instellingen.velden().isEmpty())
                    Database::voegToe(db, Instellingen, instellingen);
                g = AdviesBriefGegevens::lees(db, 0, o.datum);
                return true;
            },
            fout);
        RapportDocument doc;
        if (!gelezen || !ppReportBVJaNee::maak(g, bvUit(uit.value(QStringLiteral("RecBVJaNee")).toObject()), doc, fout)
            || !RapportTekenaar::schrijfPdf(doc, o.pdf, fout))
            return 1;
        for (const QJsonValue &m : uit.value(QStringLiteral("meldingen")).toArray())
            meldingen << m[QStringLiteral("soort")].toString() + QStringLiteral(": ") + m[QStringLiteral("tekst")].toString();
        return 0;
    }
    const bool gerekend = CalcAdvies(calc, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
        if (!consulent.velden().isEmpty())
            Database::voegToe(db, Consulent, consulent);
        if (!instellingen.velden().isEmpty())
            Database::voegToe(db, Instellingen, instellingen);
        AdviesAfdruk afdruk(db, klantNr);
        afdruk.zetDatum(o.datum);
        RapportDocument doc;
        bool gemaakt = true;
        const int jaar = calc.value(QStringLiteral("jaar")).toInt(2014);
        if (calculator == QLatin1String("WaardePU"))
            gemaakt = ppReportWaardePU::maak(afdruk.brief(), ppReportWaardePU::Afdruk::lees(db, afdruk.brief(), jaar), doc, fout);
        else if (calculator == QLatin1String("WaardeVruchtgebruik"))
            gemaakt = ppReportWaardeVruchtgebruik::maak(
                afdruk.brief(), ppReportWaardeVruchtgebruik::Afdruk::lees(db, afdruk.brief(), jaar), doc, fout);
        else if (calculator == QLatin1String("Bijleenregeling"))
            gemaakt = ppReportBijleenregeling::maak(afdruk.brief(), ppReportBijleenregeling::Afdruk::lees(db, klantNr, jaar),
                                                    doc, fout);
        else if (calculator == QLatin1String("HoeLangMiljoen"))
            gemaakt = ppReportHoeLangMiljoen::maak(afdruk.brief(), ppReportHoeLangMiljoen::Afdruk::lees(db, klantNr), doc, fout);
        else if (middeling)
            gemaakt = afdruk.ppReportMiddeling(calc.value(QStringLiteral("periode")).toInt(11), doc, fout);
        else if (o.soort == QStringLiteral("lijfrente-jaarruimte"))
            gemaakt = afdruk.ppReportLijfrenteJaarruimte(lijfrenteIndex(calc.value(QStringLiteral("jaar")).toInt(2014)), doc, fout);
        else
            doc = afdruk.ppReportLijfrenteResRuimte(lijfrenteIndex(calc.value(QStringLiteral("jaar")).toInt(2014)));
        code = gemaakt && RapportTekenaar::schrijfPdf(doc, o.pdf, fout) ? 0 : 1;
    });
    if (!gerekend)
        return 2;
    for (const QJsonValue &m : uit.value(QStringLiteral("meldingen")).toArray())
        meldingen << m[QStringLiteral("soort")].toString() + QStringLiteral(": ") + m[QStringLiteral("tekst")].toString();
    return code;
}
