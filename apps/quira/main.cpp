// quira — the command line of Quira Advies 2015. `quira calc <name>` reads one JSON object on
// standard input, runs the same store and engine code as the windows, and writes one JSON
// object on standard output.
#include "db/JsonRij.h"
#include "fiscal/CalcFiscaal.h"
#include "schenking/CalcSchenkbelasting.h"
#include "successie/CalcErfbelasting.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

namespace {

using CalcFunctie = bool (*)(const QJsonObject &, QJsonObject &, QString &);

struct Berekening {
    const char *naam;
    CalcFunctie functie;
    const char *omschrijving;
};

const Berekening berekeningen[] = {
    {"fiscaal", CalcFiscaal, "fiscale parameters en functies van 2015"},
    {"erfbelasting", CalcErfbelasting, "saldo, berekening en aanslagen van een aangifte erfbelasting"},
    {"schenkbelasting", CalcSchenkbelasting, "berekening van een aangifte schenkbelasting"},
};

void toonHulp(QTextStream &out)
{
    out << "Gebruik: quira <opdracht> [argumenten]\n\n"
           "Opdrachten:\n"
           "  calc <naam>   leest een JSON-object van standaardinvoer en schrijft het resultaat\n"
           "                als JSON-object naar standaarduitvoer\n"
           "  --help        toont deze hulp\n\n"
           "Berekeningen voor calc:\n";
    for (const auto &b : berekeningen)
        out << "  " << QString::fromLatin1(b.naam).leftJustified(16) << b.omschrijving << "\n";
    out << "\nVoorbeeld:\n"
           "  echo '{\"functie\":\"CalcTeBetalenBelasting\",\"grondslag\":121296,\"tariefgroep\":1}' "
           "| quira calc fiscaal\n";
}

int fout(const QString &tekst)
{
    QTextStream err(stderr);
    err << tekst.simplified() << "\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 2 || args[1] == "--help" || args[1] == "-h" || args[1] == "help") {
        toonHulp(out);
        return args.size() < 2 ? 2 : 0;
    }
    if (args[1] != "calc")
        return fout(QStringLiteral("onbekende opdracht: %1 (zie quira --help)").arg(args[1]));
    if (args.size() < 3)
        return fout(QStringLiteral("calc verwacht de naam van een berekening (zie quira --help)"));
    const Berekening *gekozen = nullptr;
    for (const auto &b : berekeningen)
        if (args[2] == QLatin1String(b.naam))
            gekozen = &b;
    if (!gekozen)
        return fout(QStringLiteral("onbekende berekening: %1").arg(args[2]));

    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fout(QStringLiteral("standaardinvoer kan niet gelezen worden"));
    QJsonParseError parseFout;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseFout);
    if (parseFout.error != QJsonParseError::NoError)
        return fout(QStringLiteral("ongeldige JSON: %1 (positie %2)").arg(parseFout.errorString()).arg(parseFout.offset));
    if (!doc.isObject())
        return fout(QStringLiteral("ongeldige JSON: een object verwacht"));

    QJsonObject resultaat;
    QString reden;
    if (!gekozen->functie(doc.object(), resultaat, reden))
        return fout(reden);
    out << JsonRij::schrijf(resultaat) << "\n";
    return 0;
}
