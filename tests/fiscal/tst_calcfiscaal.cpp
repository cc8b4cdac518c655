/*
 * Runs the built program as `quira calc fiscaal`, writes one JSON object to its stdin and checks
 * the exit code, stdout and stderr for each data row. Each input names a calculation in "functie"
 * and passes its arguments as named fields. On success the exit code is 0, stdout holds the
 * compact result object and stderr is empty. On a refusal the exit code is 2, stdout is empty and
 * stderr holds one line. draaiQuira runs the program and returns its code, uit and fout; a last
 * case checks that --help names the command.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include "../QuiraProgramma.h"

#include <QProcess>
#include <QtTest>

// `quira calc fiscaal` as a caller sees it: the built program, JSON on stdin and stdout.
class TstCalcFiscaal : public QObject
{
    Q_OBJECT
private slots:
    void aanroep_data();
    void aanroep();
    void hulpNoemtOpdrachten();
};


// Rows with code 0 carry the exact expected stdout; every refusal row has code 2 and an empty
// expected result, which aanroep does not compare.
void TstCalcFiscaal::aanroep_data()
{
    QTest::addColumn<QByteArray>("invoer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("resultaat"); // compact JSON of {"resultaat": ...}, or empty

    // The same case as the unit test of the tariff: a base of 200000 in group 3 gives 67869.
    QTest::newRow("tariff") << QByteArray(R"({"functie":"CalcTeBetalenBelasting","grondslag":200000,"tariefgroep":3})")
                            << 0 << QByteArray(R"({"resultaat":67869})");
    // Stdout is compared byte for byte, so the record's fields must appear with these exact keys,
    // in this order, with no spaces.
    QTest::newRow("record") << QByteArray(R"({"functie":"GetSuccessieVars","Leeftijd":70,"Groep":1})") << 0
                            << QByteArray(R"({"resultaat":{"beltariefgroep":1,"pensioenimputatie":true,)"
                                          R"("pensioenpercmindering":50,"vrijstelling":633014,"vrijstelminim":163530}})");
    QTest::newRow("gift record") << QByteArray(R"({"functie":"GetSchenkingVars","Groep":4})") << 0
                                 << QByteArray(R"({"resultaat":{"beltariefgroep":0,"vrijstelling":0}})");
    // Born on 29 February 2012: on 1 March 2015 the birthday counts as passed, so the age is 3.
    QTest::newRow("dates") << QByteArray(R"({"functie":"LeeftijdOpDatum","peildatum":"2015-03-01","geboortedatum":"2012-02-29"})")
                           << 0 << QByteArray(R"({"resultaat":3})");
    QTest::newRow("boolean") << QByteArray(R"({"functie":"GeborenVoor","jaren":65,"maanden":3,"datum":"1950-03-14","peildatum":"2015-06-15"})")
                             << 0 << QByteArray(R"({"resultaat":true})");
    // The result keeps its four decimals as a plain JSON number, 1.9804, the same as the unit test
    // for 2 years at 2%.
    QTest::newRow("money exact") << QByteArray(R"({"functie":"BerekenOvereenkomendeRente","jaren":2,"percentage":2.00})")
                                 << 0 << QByteArray(R"({"resultaat":1.9804})");
    QTest::newRow("table") << QByteArray(R"({"functie":"OvereenkomendeRente","jaren":50,"index":8})") << 0
                           << QByteArray(R"({"resultaat":2.39})");
    QTest::newRow("text argument") << QByteArray(R"({"functie":"Levensverwachting","leeftijd":45,"geslacht":"V"})")
                                   << 0 << QByteArray(R"({"resultaat":38})");
    QTest::newRow("fixed term") << QByteArray(R"({"functie":"CalcPensioenImputatieBepTijd","Code":5,"Leeftijd":45,"Looptijd":12,"Pensioen":10000})")
                                << 0 << QByteArray(R"({"resultaat":79900})");

    // Input that is cut off, and a JSON array instead of an object, are refused before any
    // function is looked up.
    QTest::newRow("malformed json") << QByteArray(R"({"functie":"RenteIndex",)") << 2 << QByteArray();
    QTest::newRow("not an object") << QByteArray("[1,2]") << 2 << QByteArray();
    QTest::newRow("unknown function") << QByteArray(R"({"functie":"Bestaatniet"})") << 2 << QByteArray();
    QTest::newRow("missing argument") << QByteArray(R"({"functie":"RenteIndex"})") << 2 << QByteArray();
    // The required argument is there, yet the extra field "procent" alone is enough to refuse the
    // call.
    QTest::newRow("misspelt argument") << QByteArray(R"({"functie":"RenteIndex","percentage":4.25,"procent":1})") << 2 << QByteArray();
    // Four decimals is the most an amount may have: 4.25001 is refused rather than rounded.
    QTest::newRow("five decimals") << QByteArray(R"({"functie":"RenteIndex","percentage":4.25001})") << 2 << QByteArray();
    QTest::newRow("fraction for integer") << QByteArray(R"({"functie":"FactorVruchtgebruik","leeftijd":64.5})") << 2 << QByteArray();
    QTest::newRow("string for integer") << QByteArray(R"({"functie":"FactorVruchtgebruik","leeftijd":"64"})") << 2 << QByteArray();
    QTest::newRow("bad date") << QByteArray(R"({"functie":"LeeftijdOpDatum","peildatum":"2015-02-29","geboortedatum":"2000-01-01"})") << 2 << QByteArray();
    // The table has 50 rows of years. The unit test gets an empty Currency for 51, but the command
    // refuses it.
    QTest::newRow("table bounds") << QByteArray(R"({"functie":"OvereenkomendeRente","jaren":51,"index":8})") << 2 << QByteArray();
    // The result of this call is too large for a JSON number to carry exactly, so the command
    // exits with 2 and prints no result.
    QTest::newRow("result past exact JSON") << QByteArray(R"({"functie":"CalcPensioenImputatieBepTijd","Code":6,"Leeftijd":1,"Looptijd":2147483647,"Pensioen":999999999999})") << 2 << QByteArray();
    // The unit test gets a tax of 0 for group 4; the command refuses the group instead.
    QTest::newRow("unknown tariff group") << QByteArray(R"({"functie":"CalcTeBetalenBelasting","grondslag":1000,"tariefgroep":4})") << 2 << QByteArray();
}

void TstCalcFiscaal::aanroep()
{
    QFETCH(QByteArray, invoer);
    QFETCH(int, code);
    QFETCH(QByteArray, resultaat);
    const QuiraUitkomst u = draaiQuira({QStringLiteral("calc"), QStringLiteral("fiscaal")}, invoer);
    QCOMPARE(u.code, code);
    if (code == 0) {
        // Only a trailing newline is allowed around the result, because the output is trimmed
        // before it is compared.
        QCOMPARE(u.uit.trimmed(), resultaat);
        QVERIFY(u.fout.isEmpty());
    } else {
        // One line that says why, nothing on stdout.
        QVERIFY(u.uit.isEmpty());
        // Exactly one newline: the reason must fit on one line and nothing else may go to stderr.
        QCOMPARE(u.fout.count('\n'), 1);
        // More than five characters, so an empty line or a bare code does not count as a reason.
        QVERIFY(u.fout.trimmed().size() > 5);
    }
}

void TstCalcFiscaal::hulpNoemtOpdrachten()
{
    // Help must exit with 0 and name the command, so a caller can find `calc fiscaal` from it.
    const QuiraUitkomst u = draaiQuira({QStringLiteral("--help")});
    QCOMPARE(u.code, 0);
    QVERIFY(u.uit.contains("calc"));
    QVERIFY(u.uit.contains("fiscaal"));
}

// A QCoreApplication without a GUI is enough to start the child processes.
QTEST_GUILESS_MAIN(TstCalcFiscaal)
#include "tst_calcfiscaal.moc"
