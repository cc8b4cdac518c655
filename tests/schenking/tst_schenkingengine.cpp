// The gift tax of one return on plain rows: exemptions, base, tax with and without gross-up,
// the transfer-tax offset and tax already paid, and the net-to-gross calculator.
#include "RijHulp.h"
#include "schenking/SchenkingEngine.h"

#include <QtTest>

using namespace SchenkingEngine;


// Data-driven tests of the engine's free functions. QtTest runs each row of a _data slot's table
// through the slot of the same name without the suffix; totalen stands alone.
class TstSchenkingEngine : public QObject
{
    Q_OBJECT
private slots:
    void belasting_data();
    void belasting();
    void totalen();
    void buitenBereik_data();
    void buitenBereik();
    void nettoBruto_data();
    void nettoBruto();
};

// Each row gives the input as "Field=value" strings and the expected outcome: the exemption and
// base in whole euros, the two tax amounts as text so they can carry cents, the correction reason,
// and the net and gross gift.
void TstSchenkingEngine::belasting_data()
{
    QTest::addColumn<QStringList>("invoer");
    QTest::addColumn<qint64>("vrijstelling");
    QTest::addColumn<qint64>("grondslag");
    QTest::addColumn<QString>("teBetalen");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("reden");
    QTest::addColumn<qint64>("netto");
    QTest::addColumn<qint64>("bruto");

    // The reasons come from the engine's own constants, so a row expects the exact text the engine
    // sets. An empty string means no correction.
    const QString ovb = RedenOverdrachtsbelasting, betaald = RedenReedsBetaald;
    const QStringList kind{"VerkGroep=2", "WieBetaaldSchenkingsrecht=2", "Subtotaal=100000"};
    // The base is 100 000 - 5 277 = 94 723. 10% of that is 9 472.3, kept as 9 472. Nothing is
    // offset, so the corrected tax equals it, and gross is net plus tax: 109 472.
    QTest::newRow("kind, verkrijger betaalt") << kind << 5277LL << 94723LL << "9472" << "9472" << "" << 100000LL << 109472LL;
    // When the giver pays, the tax is part of the gift: base = 100 000 + tax - 5 277, and tax =
    // 10% of base. With a tax of 10 524 the base is 105 247, whose 10% is 10 524.7 with the cents
    // dropped, so the pair agrees.
    QTest::newRow("kind, schenker betaalt: gross-up")
        << QStringList{"VerkGroep=2", "WieBetaaldSchenkingsrecht=1", "Subtotaal=100000"} << 5277LL << 105247LL
        << "10524" << "10524" << "" << 100000LL << 110524LL;
    // 100 000.5 lies halfway and goes to the even 100 000, which gives the same figures as the
    // first row.
    QTest::newRow("subtotaal halve euro naar even") << QStringList{"VerkGroep=2", "WieBetaaldSchenkingsrecht=2", "Subtotaal=100000.5"}
                                                    << 5277LL << 94723LL << "9472" << "9472" << "" << 100000LL << 109472LL;

    // The one-off raised exemption for a child, every row of its table.
    const QStringList eenmalig = kind + QStringList{"VrijstEenmaligVerhoogd=J"};
    // These rows differ only in their flags. Home after earlier use gives 27 432, home gives 52
    // 752 (also with study set), study after earlier use gives nothing, study gives 52 752, and no
    // purpose gives 25 322. Each base is 100 000 minus that exemption.
    QTest::newRow("eenmalig: woning na eerder gebruik")
        << eenmalig + QStringList{"VrijstEenmVerhWoning=J", "VrijstEenmVerhEerder=J"} << 27432LL << 72568LL << "7256"
        << "7256" << "" << 100000LL << 107256LL;
    QTest::newRow("eenmalig: woning") << eenmalig + QStringList{"VrijstEenmVerhWoning=J", "VrijstEenmVerhStudie=J", "VrijstEenmVerhEerder=N"}
                                      << 52752LL << 47248LL << "4724" << "4724" << "" << 100000LL << 104724LL;
    // With an exemption of 0 the whole 100 000 is taxed at 10%: 10 000.
    QTest::newRow("eenmalig: studie na eerder gebruik") << eenmalig + QStringList{"VrijstEenmVerhStudie=J", "VrijstEenmVerhEerder=J"}
                                                        << 0LL << 100000LL << "10000" << "10000" << "" << 100000LL << 110000LL;
    QTest::newRow("eenmalig: studie") << eenmalig + QStringList{"VrijstEenmVerhWoning=N", "VrijstEenmVerhStudie=J"} << 52752LL
                                      << 47248LL << "4724" << "4724" << "" << 100000LL << 104724LL;
    QTest::newRow("eenmalig: gewoon") << eenmalig + QStringList{"VrijstEenmVerhEerder=J"} << 25322LL << 74678LL << "7467"
                                      << "7467" << "" << 100000LL << 107467LL;
    // Group 5 ignores the raised-exemption flag and keeps 2 111. 30% of 7 889 is 2 366.7, stored
    // as 2 366.
    QTest::newRow("eenmalig alleen voor kinderen")
        << QStringList{"VerkGroep=5", "WieBetaaldSchenkingsrecht=2", "Subtotaal=10000", "VrijstEenmaligVerhoogd=J"} << 2111LL
        << 7889LL << "2366" << "2366" << "" << 10000LL << 12366LL;
    // 1 000.5 counts as 1 000, so the exemption is 5 277 + 1 000 = 6 277 and the base is 93 723.
    QTest::newRow("andere vrijstelling in hele euro's")
        << kind + QStringList{"VrijstAndereBijzondere=J", "VrijstAndereBedrag=1000.5"} << 6277LL << 93723LL << "9372"
        << "9372" << "" << 100000LL << 109372LL;
    // Without J the amount is ignored, even though it is filled in.
    QTest::newRow("andere vrijstelling zonder J telt niet")
        << kind + QStringList{"VrijstAndereBijzondere=N", "VrijstAndereBedrag=1000"} << 5277LL << 94723LL << "9472"
        << "9472" << "" << 100000LL << 109472LL;

    // Transfer tax: (300 000 - 5 277) x 2% = 5 894.46, truncated.
    const QStringList woning{"VerkGroep=2", "WieBetaaldSchenkingsrecht=2", "TotaalWOZ=300000", "PercOverdrBel=2"};
    // The tax on 294 723 is 12 129 over the first 121 296, plus 20% of 173 427 (34 685.4): 46 814
    // in all. Less the 5 894 offset, that leaves 40 920.
    QTest::newRow("overdrachtsbelasting verrekend") << woning + QStringList{"Subtotaal=300000"} << 5277LL << 294723LL
                                                    << "46814" << "40920" << ovb << 300000LL << 346814LL;
    // Transfer tax already paid shrinks the offset: 5 894 - 894 = 5 000, so 46 814 - 5 000 = 41
    // 814.
    QTest::newRow("overdrachtsbelasting min eerder betaald")
        << woning + QStringList{"Subtotaal=300000", "BedragEerderBetOverdrBel=894"} << 5277LL << 294723LL << "46814"
        << "41814" << ovb << 300000LL << 346814LL;
    // The 5 894 offset exceeds the 472 tax. The corrected amount stops at 0 instead of going
    // negative, and the reason is still given.
    QTest::newRow("overdrachtsbelasting groter dan belasting") << woning + QStringList{"Subtotaal=10000"} << 5277LL << 4723LL
                                                               << "472" << "0" << ovb << 10000LL << 10472LL;
    // 5 000 lies under the exemption, so base and tax are 0. No offset or reason is recorded,
    // although a WOZ value is set.
    QTest::newRow("overdrachtsbelasting zonder belasting") << woning + QStringList{"Subtotaal=5000"} << 5277LL << 0LL << "0"
                                                           << "0" << "" << 5000LL << 5000LL;

    // Earlier gifts of the year count in the value, the tax paid on them comes off, even below 0.
    QTest::newRow("reeds betaald maakt negatief")
        << QStringList{"VerkGroep=2", "WieBetaaldSchenkingsrecht=2", "Subtotaal=10000", "MeerdereSchDitJaar=J",
                       "EerdereSchBedrag=20000", "EerdereSchBetaald=3000.25"}
        << 5277LL << 24723LL << "2472" << "-528.25" << betaald << 30000LL << 32472LL;
    // In the row above, J adds the 20 000 earlier value (30 000, base 24 723, tax 2 472), and the
    // 3 000.25 paid gives -528.25, which is not stopped at 0. With N both are ignored.
    QTest::newRow("eerdere schenkingen zonder J tellen niet")
        << QStringList{"VerkGroep=2", "WieBetaaldSchenkingsrecht=2", "Subtotaal=10000", "MeerdereSchDitJaar=N",
                       "EerdereSchBedrag=20000", "EerdereSchBetaald=3000"}
        << 5277LL << 4723LL << "472" << "472" << "" << 10000LL << 10472LL;
    // The earlier value of 0.4 vanishes when the value is rounded to whole euros (net stays 300
    // 000). The 100 paid comes off 40 920, giving 40 820, and its reason replaces the transfer-tax
    // one.
    QTest::newRow("reeds betaald vervangt reden overdrachtsbelasting")
        << woning + QStringList{"Subtotaal=300000", "MeerdereSchDitJaar=J", "EerdereSchBedrag=0.4", "EerdereSchBetaald=100"}
        << 5277LL << 294723LL << "46814" << "40820" << betaald << 300000LL << 346814LL;

    // Group 4 has no exemption and no tax, so even with the giver paying there is no gross-up and
    // gross equals net.
    QTest::newRow("algemeen nut betaalt nooit")
        << QStringList{"VerkGroep=4", "WieBetaaldSchenkingsrecht=1", "Subtotaal=1000000"} << 0LL << 1000000LL << "0" << "0"
        << "" << 1000000LL << 1000000LL;
}

// Runs the engine on the row, which must report success, then checks every field of the outcome.
// QTEST takes the expected value from the column it names.
void TstSchenkingEngine::belasting()
{
    QFETCH(QStringList, invoer);
    Uitkomst u;
    QVERIFY(CalcSchenkbelasting(rij(invoer), u));
    QTEST(u.vrijstelling, "vrijstelling");
    QTEST(u.belastinggrondslag, "grondslag");
    QFETCH(QString, teBetalen);
    QFETCH(QString, correct);
    // The tax amounts are parsed with eur, which keeps cents such as the -528.25 above.
    QCOMPARE(u.totaalTeBetalen, eur(teBetalen));
    QCOMPARE(u.correctTeBetalen, eur(correct));
    QTEST(u.correctieReden, "reden");
    QTEST(u.totaalSchenkingNetto, "netto");
    QTEST(u.totaalSchenkingBruto, "bruto");
}

// Sums the three lists separately. The first goes into the home total, the second into the earlier
// gifts' value and tax paid, and the third by Categorie n into totaalCat[n-1]. The subtotal is the
// home total plus all categories.
void TstSchenkingEngine::totalen()
{
    // No rows, or rows without an amount: the sums stay empty, the subtotal is 0.
    const Totalen leeg = berekenTotalen({}, {rij({"Omschrijving=x"})}, {rij({"Categorie=1"})});
    // Sums with nothing to add test false, so they stay empty rather than 0, while the subtotal is
    // a default Currency.
    QVERIFY(!leeg.eerdereSchBedrag && !leeg.eerdereSchBetaald && !leeg.totaalWoning && !leeg.totaalCat[0]);
    QCOMPARE(leeg.subtotaal, Currency());

    // Amounts keep four decimals and are not rounded, negative ones count, and category 2 gets
    // nothing: 250 000.0001 + 1 000.5 + 20 - 5 = 251 015.5001.
    const Totalen t = berekenTotalen({rij({"Bedrag=250000"}), rij({"Bedrag=0.0001"})},
                                     {rij({"Bedrag=100", "Betaald=10"}), rij({"Bedrag=50"})},
                                     {rij({"Categorie=1", "Bedrag=1000"}), rij({"Categorie=1", "Bedrag=0.5"}),
                                      rij({"Categorie=7", "Bedrag=20"}), rij({"Categorie=3", "Bedrag=-5"})});
    QCOMPARE(t.eerdereSchBedrag, eur("150"));
    QCOMPARE(t.eerdereSchBetaald, eur("10"));
    QCOMPARE(t.totaalWoning, eur("250000.0001"));
    QCOMPARE(t.totaalCat[0], eur("1000.5"));
    QCOMPARE(t.totaalCat[2], eur("-5"));
    QCOMPARE(t.totaalCat[6], eur("20"));
    QVERIFY(!t.totaalCat[1]);
    QCOMPARE(t.subtotaal, eur("251015.5001")); // earlier gifts are not part of this gift's value
}

// Amounts past what a money field holds must stop the calculation, never wrap round into a
// plausible-looking (even negative) tax that is then stored as a success. Single amounts are
// limited on input; sums of many rows are not.
void TstSchenkingEngine::buitenBereik_data()
{
    // Each row gives a return that must make the engine throw. groot names a field to set beyond
    // input limits, or is empty.
    QTest::addColumn<QStringList>("invoer");
    QTest::addColumn<QString>("groot"); // field set to 900 000 000 000 000, a sum of many rows

    const QStringList overige{"VerkGroep=5", "WieBetaaldSchenkingsrecht=2"};
    // Two fields and no groot select the branch that sums eleven item rows of 90 000 000 000 000
    // each, 990 000 000 000 000 in all.
    QTest::newRow("som van de gegevens") << overige << "";
    // The product of the WOZ value and a percentage of 2 000 000 000 is beyond range. groot is
    // empty here, but the extra fields send it to CalcSchenkbelasting.
    QTest::newRow("WOZ maal percentage") << overige + QStringList{"Subtotaal=1000", "TotaalWOZ=90000000000000", "PercOverdrBel=2000000000"} << "";
    // A subtotal of 900 000 000 000 000 plus 90 000 000 000 000 of earlier gifts is beyond range.
    QTest::newRow("waarde met eerdere schenkingen") << overige + QStringList{"MeerdereSchDitJaar=J", "EerdereSchBedrag=90000000000000"} << "Subtotaal";
    // With the giver paying, the huge subtotal is grossed up.
    QTest::newRow("bruto na gross-up") << QStringList{"VerkGroep=5", "WieBetaaldSchenkingsrecht=1"} << "Subtotaal";
    // The huge net amount goes to CalcNettoBruto instead.
    QTest::newRow("netto naar bruto") << overige << "NettoSchenking";
}

// Picks the call from the row: the bare two-field row tests berekenTotalen, the NettoSchenking row
// tests CalcNettoBruto, and all others test CalcSchenkbelasting. Any std::exception passes.
void TstSchenkingEngine::buitenBereik()
{
    QFETCH(QStringList, invoer);
    QFETCH(QString, groot);
    Rij alg = rij(invoer);
    Uitkomst u;
    NettoBruto nb;
    if (!groot.isEmpty())
        alg.zet(groot, Currency::fromEuros(900'000'000'000'000));
    if (invoer.size() == 2 && groot.isEmpty())
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 berekenTotalen({}, {}, QList<Rij>(11, rij({"Categorie=1", "Bedrag=90000000000000"}))));
    else if (groot == "NettoSchenking")
        QVERIFY_THROWS_EXCEPTION(std::exception, CalcNettoBruto(alg, nb));
    else
        QVERIFY_THROWS_EXCEPTION(std::exception, CalcSchenkbelasting(alg, u));
}

void TstSchenkingEngine::nettoBruto_data()
{
    QTest::addColumn<QStringList>("invoer");
    QTest::addColumn<QString>("belasting");
    QTest::addColumn<QString>("grondslag");
    QTest::addColumn<QString>("vrijstelling");
    QTest::addColumn<QString>("bruto");

    // Grossed up whoever pays.
    QTest::newRow("kind") << QStringList{"VerkGroep=2", "WieBetaaldSchenkingsrecht=2", "NettoSchenking=100000"} << "10524"
                          << "105247" << "5277" << "110524";
    // Group 5 without a payer field: gross 13 380 minus 2 111 is a base of 11 269. 30% of that is
    // 3 380.7, kept as 3 380.
    QTest::newRow("overige") << QStringList{"VerkGroep=5", "NettoSchenking=10000"} << "3380" << "11269" << "2111" << "13380";
    // A net gift equal to the exemption it gets leaves base and tax at 0, so gross equals net.
    QTest::newRow("eenmalig verhoogd") << QStringList{"VerkGroep=2", "VrijstEenmaligVerhoogd=J", "NettoSchenking=25322"}
                                       << "0" << "0" << "25322" << "25322";
    // With no net amount everything is 0 except the exemption, which is still reported.
    QTest::newRow("leeg netto") << QStringList{"VerkGroep=2"} << "0" << "0" << "5277" << "0";
    // Group 4 has no exemption, its base equals net, and there is no tax.
    QTest::newRow("algemeen nut") << QStringList{"VerkGroep=4", "NettoSchenking=50000"} << "0" << "50000" << "0" << "50000";
}

void TstSchenkingEngine::nettoBruto()
{
    QFETCH(QStringList, invoer);
    NettoBruto nb;
    QVERIFY(CalcNettoBruto(rij(invoer), nb));
    QFETCH(QString, belasting);
    QFETCH(QString, grondslag);
    QFETCH(QString, vrijstelling);
    QFETCH(QString, bruto);
    QCOMPARE(nb.nettoTeBetalen, eur(belasting));
    QCOMPARE(nb.nettoBelastinggrondslag, eur(grondslag));
    QCOMPARE(nb.nettoVrijstelling, eur(vrijstelling));
    QCOMPARE(nb.brutoSchenking, eur(bruto));
}

QTEST_GUILESS_MAIN(TstSchenkingEngine)
#include "tst_schenkingengine.moc"
