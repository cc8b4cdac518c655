#include "advies/PrintAdvies.h"

#include "advies/AdviesAfdruk.h"
#include "advies/AdviesTabellen.h"
#include "advies/CalcAdvies.h"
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

} // namespace

bool isAdviesPrintSoort(const QString &soort)
{
    return soort == QStringLiteral("middeling") || soort == QStringLiteral("lijfrente-jaarruimte")
        || soort == QStringLiteral("lijfrente-resruimte");
}

int PrintAdvies(const QJsonObject &invoer, const AdviesPrintOpdracht &o, QStringList &meldingen, QString &fout)
{
    const bool middeling = o.soort == QStringLiteral("middeling");
    const QString calculator = middeling ? QStringLiteral("Middeling") : QStringLiteral("Lijfrente");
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
    const bool gerekend = CalcAdvies(calc, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
        if (!consulent.velden().isEmpty())
            Database::voegToe(db, Consulent, consulent);
        if (!instellingen.velden().isEmpty())
            Database::voegToe(db, Instellingen, instellingen);
        AdviesAfdruk afdruk(db, klantNr);
        afdruk.zetDatum(o.datum);
        RapportDocument doc;
        bool gemaakt = true;
        if (middeling)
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
