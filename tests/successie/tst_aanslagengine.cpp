/*
 * Unit tests of the AanslagEngine steps that fill a SuccessieGegevens with assessment figures:
 * legacies free of duty, inheritance shares, usufruct, legacies, fictitious acquisitions, burdens,
 * share corrections, tax per recipient, and the estate's own booking row. Helpers in the anonymous
 * namespace build a declaration for client 7 and recipients as Rij rows, with fields set by name
 * through zet. Each test calls the steps it needs in the order the module uses them, for example
 * CalcErfdelen before CalcVruchtgebruik, because the later figures build on the earlier ones.
 * Results are compared as Currency or as whole euros after truncation.
 */
#include "successie/AanslagEngine.h"

#include <QTest>

using namespace AanslagEngine;

namespace {

// The date of death. The birth dates below are chosen so that the ages on this date are whole
// years.
const QDate Overlijden(2015, 6, 1);
const QDate Zeventig(1945, 1, 1);    // 70 on the date of death
const QDate Veertig(1975, 1, 1);     // 40
const QDate VijfenVeertig(1970, 1, 1); // 45

// Converts whole euros to Currency. Amounts with a fraction are built with fromRaw, where one raw
// unit is a ten-thousandth, so 15000 is 1.5.
Currency eur(qint64 e) { return Currency::fromEuros(e); }
// Truncates to whole euros, so a result with a fraction can be compared with the whole-euro values
// in the tables.
qint64 heel(Currency c) { return c.euros(Rounding::TruncEuro); }

// A minimal declaration: client 7 with a name and the date of death, plus one general row and one
// total row that both point at client 7. Tests put their amounts in totaal[0] and set erfgenamen
// themselves.
SuccessieGegevens aangifte()
{
    SuccessieGegevens g;
    g.klant.zet("Klantnr", 7);
    g.klant.zet("Achternaam", "Jansen");
    g.klant.zet("Voorletters", "J.");
    g.klant.zet("Tussenvoegsel", "van");
    g.klant.zet("Overlijdensdatum", Overlijden);
    g.algemeen.zet("KlantNr", 7);
    g.totaal.append(Rij());
    g.totaal[0].zet("KlantNr", 7);
    return g;
}

// nr is both the row id and, when it is not zero, the Nr field. Leaving it at 0 builds a row that
// is not yet stored.
Rij verkrijger(const char *naam, int groep, const QDate &geboren, qint64 nr = 0)
{
    Rij r;
    r.zetRowid(nr);
    if (nr)
        r.zet("Nr", nr);
    r.zet("KlantNr", 7);
    r.zet("Naam", naam);
    r.zet("Groep", groep);
    r.zet("Geboortedatum", geboren);
    return r;
}

// An heir is a recipient with IsErfgenaam and a share teller/noemer. A noemer of 0 is stored as
// given, so CalcErfdelen can reject it.
Rij erfgenaam(const char *naam, int groep, const QDate &geboren, int teller, int noemer, qint64 nr = 0)
{
    Rij r = verkrijger(naam, groep, geboren, nr);
    r.zet("IsErfgenaam", true);
    r.zet("ErfdeelTeller", teller);
    r.zet("ErfdeelNoemer", noemer);
    return r;
}

// Partner aged 70 and two children, each heir of a third, all under the partner's usufruct.
SuccessieGegevens partnerMetKinderen(qint64 totaleVerkrijging)
{
    SuccessieGegevens g = aangifte();
    g.algemeen.zet("TestamentGemaakt", "J");
    g.algemeen.zet("VruchtgebrLangstlevende", "J");
    // An empty percentage, so no interest rate is used unless a test sets one.
    g.algemeen.zet("PercVruchtgebRentClausule", Currency());
    g.algemeen.zet("PercVrGebSamengesteld", "J");
    g.totaal[0].zet("TotaleVerkrijgErfgenamen", eur(totaleVerkrijging));
    Rij partner = erfgenaam("Partner", 1, Zeventig, 1, 3, 1);
    partner.zet("Geslacht", "V");
    // The row ids are 1, 2 and 3, with the partner at index 0. Several tests rely on that order or
    // change it on purpose.
    g.erfgenamen = {partner, erfgenaam("Kind A", 2, Veertig, 1, 3, 2), erfgenaam("Kind B", 2, Veertig, 1, 3, 3)};
    return g;
}

// Sums one amount field over every recipient row. It is used to show that the usufruct only moves
// value between heirs.
Currency som(const SuccessieGegevens &g, const char *veld)
{
    Currency s;
    for (const Rij &r : g.erfgenamen)
        s += r.bedrag(veld);
    return s;
}

} // namespace

class TestAanslagEngine : public QObject
{
    Q_OBJECT

private slots:
    void legatenVrijVanRecht_data();
    void legatenVrijVanRecht();
    void erfdelen();
    void erfdeelZonderNoemerIsEenFout();
    void afkappenZonderAfronding();
    void vruchtgebruikPartner_data();
    void vruchtgebruikPartner();
    void renteclausuleBewaartContanteWaarde();
    void wettelijkeVerdelingZonderTestament();
    void eersteRijGeenErfgenaam();
    void zonderVerkrijgers();
    void legaatVanVruchtgebruik_data();
    void legaatVanVruchtgebruik();
    void verkrijgingenTellenOp();
    void pensioenImputatie_data();
    void pensioenImputatie();
    void belastingEnTeBetalen_data();
    void belastingEnTeBetalen();
    void bedrijfsopvolging_data();
    void bedrijfsopvolging();
    void bedrijfsopvolgingZonderOndernemingswaarde();
    void bedrijfsopvolgingKleineTotaleWaarde();
    void rijVanDeNalatenschap();
    void volledigeRunHerhaalt();
};

void TestAanslagEngine::legatenVrijVanRecht_data()
{
    QTest::addColumn<int>("groep");
    QTest::addColumn<int>("teller"); // 0: not an heir
    QTest::addColumn<qint64>("zuiver");
    QTest::addColumn<qint64>("legaat");
    QTest::addColumn<bool>("nietAanvaard");
    QTest::addColumn<qint64>("grondslag");
    QTest::addColumn<qint64>("belasting");
    QTest::addColumn<qint64>("vrijstelling");
    QTest::addColumn<qint64>("erfdeel");
    QTest::addColumn<qint64>("gecombineerd");

    // Netto legacies are 10,000 throughout, so the heirs share zuiver - 10,000.
    QTest::newRow("niet-erfgenaam groep 7") << 7 << 0 << qint64(110000) << qint64(10000) << false
                                            << qint64(7889) << qint64(3380) << qint64(2111) << qint64(0) << qint64(3380);
    // Child heir of 1/2: the share is 50,000, half of 110,000 less 10,000. The base 39,953 plus
    // the exemption 20,047 equals legacy plus share, 60,000.
    QTest::newRow("kind erfgenaam van 1/2") << 2 << 1 << qint64(110000) << qint64(10000) << false
                                            << qint64(39953) << qint64(739) << qint64(20047) << qint64(50000) << qint64(4439);
    // An unaccepted legacy yields zero in every result field, including the exemption.
    QTest::newRow("niet aanvaard") << 7 << 0 << qint64(110000) << qint64(10000) << true
                                   << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    // A balance of 5,000 under legacies of 10,000 would give a negative share. The share is held
    // at 0, so this heir gets the same figures as the non-heir above.
    QTest::newRow("legaten boven saldo: erfdeel 0") << 7 << 1 << qint64(5000) << qint64(10000) << false
                                                    << qint64(7889) << qint64(3380) << qint64(2111) << qint64(0) << qint64(3380);
    // No share and no legacy: nothing to divide the tax over, and no fault either.
    QTest::newRow("erfgenaam zonder erfdeel en legaat") << 2 << 1 << qint64(10000) << qint64(0) << false
                                                        << qint64(0) << qint64(0) << qint64(20047) << qint64(0) << qint64(0);
}

void TestAanslagEngine::legatenVrijVanRecht()
{
    QFETCH(int, groep);
    QFETCH(int, teller);
    QFETCH(qint64, zuiver);
    QFETCH(qint64, legaat);
    QFETCH(bool, nietAanvaard);

    SuccessieGegevens g = aangifte();
    // These two totals alone feed the fictitious share, which is the heir's teller/2 of their
    // difference.
    g.totaal[0].zet("ZuiverSaldoNalatenschap", eur(zuiver));
    g.totaal[0].zet("TotaalWaardeLegatenNetto", eur(10000));
    // teller 0 builds a non-heir. Otherwise an heir of teller/2 in the given group is built.
    // Either way the recipient is aged 40.
    Rij r = teller ? erfgenaam("L", groep, Veertig, teller, 2) : verkrijger("L", groep, Veertig);
    r.zet("IsLegataris", true);
    r.zet("LegaatVrijVanRecht", true);
    r.zet("LegaatNietAanvaard", nietAanvaard);
    r.zet("LegaatWaarde", eur(legaat));
    // A plain legacy beside it is left with zeros, not with what it held before.
    Rij gewoon = verkrijger("Gewoon", 7, Veertig);
    gewoon.zet("IsLegataris", true);
    gewoon.zet("LegaatWaarde", eur(5000));
    gewoon.zet("LegaatBelastingVVR", eur(99));
    g.erfgenamen = {r, gewoon};

    // Only the legacies marked free of duty are computed, but every legacy row is written.
    QVERIFY(CalcLegatenVrijVanRecht(g));
    const Rij &uit = g.erfgenamen[0];
    QFETCH(qint64, grondslag);
    QFETCH(qint64, belasting);
    QFETCH(qint64, vrijstelling);
    QFETCH(qint64, erfdeel);
    QFETCH(qint64, gecombineerd);
    QCOMPARE(uit.bedrag("LegaatGrondslagVVR"), eur(grondslag));
    QCOMPARE(uit.bedrag("LegaatBelastingVVR"), eur(belasting));
    QCOMPARE(uit.bedrag("LegaatVrijstellingVVR"), eur(vrijstelling));
    QCOMPARE(uit.bedrag("LegaatVVRFictErfdeel"), eur(erfdeel));
    QCOMPARE(uit.bedrag("LegaatVVRBelastCombTotaal"), eur(gecombineerd));
    QCOMPARE(g.erfgenamen[1].bedrag("LegaatBelastingVVR"), Currency());
}

void TestAanslagEngine::erfdelen()
{
    SuccessieGegevens g = aangifte();
    g.totaal[0].zet("TotaleVerkrijgErfgenamen", eur(100000));
    Rij legataris = verkrijger("Alleen legaat", 7, Veertig);
    legataris.zet("IsLegataris", true);
    legataris.zet("LegaatWaarde", eur(5000));
    legataris.zet("TotaalVerkrijging", eur(12345)); // left over from an earlier run
    g.erfgenamen = {erfgenaam("Een derde", 2, Veertig, 1, 3), erfgenaam("Twee derde", 2, Veertig, 2, 3), legataris};

    QVERIFY(CalcErfdelen(g));
    // 100,000 x 1/3 truncates to 33,333 and 2/3 to 66,666. The parts are whole euros cut down, not
    // rounded, and sum to 99,999.
    QCOMPARE(g.erfgenamen[0].bedrag("Verkrijging"), eur(33333));
    QCOMPARE(g.erfgenamen[0].bedrag("TotaalVerkrijging"), eur(33333));
    QCOMPARE(g.erfgenamen[1].bedrag("Verkrijging"), eur(66666));
    // A pure legatee has no share, so both its Verkrijging and its stale TotaalVerkrijging read 0.
    QCOMPARE(g.erfgenamen[2].bedrag("Verkrijging"), Currency());
    QCOMPARE(g.erfgenamen[2].bedrag("TotaalVerkrijging"), Currency());
}

void TestAanslagEngine::erfdeelZonderNoemerIsEenFout()
{
    SuccessieGegevens g = aangifte();
    g.totaal[0].zet("TotaleVerkrijgErfgenamen", eur(100000));
    // A share of 1/0 must make CalcErfdelen throw BerekeningsFout, not return false. The message
    // names the heir.
    g.erfgenamen = {erfgenaam("Piet", 2, Veertig, 1, 0)};
    try {
        CalcErfdelen(g);
        // Reached only if no exception was thrown.
        QFAIL("a share over 0 was accepted");
    } catch (const BerekeningsFout &f) {
        QCOMPARE(f.tekst(), QStringLiteral("Bij erfgenaam Piet\nis het erfdeel niet correct ingevuld."));
    }
}

void TestAanslagEngine::afkappenZonderAfronding()
{
    // Truncation takes the exact quotient: a value a few hundred-thousandths of a euro under
    // a whole euro stays under it, however large the amount.
    const Currency bijna = Currency::fromRaw(2000019999); // 200,001.9999

    // Half of 200,001.9999 is 100,000.99995: 100,000.
    SuccessieGegevens g = aangifte();
    // Both totals hold the same 200,001.9999, so the fictitious share and the plain shares are cut
    // from one value.
    g.totaal[0].zet("TotaleVerkrijgErfgenamen", bijna);
    g.totaal[0].zet("ZuiverSaldoNalatenschap", bijna);
    Rij kind = erfgenaam("Kind", 2, Veertig, 1, 2);
    kind.zet("IsLegataris", true);
    kind.zet("LegaatVrijVanRecht", true);
    kind.zet("LegaatWaarde", eur(1000));
    g.erfgenamen = {kind, erfgenaam("Ander kind", 2, Veertig, 1, 2)};
    QVERIFY(CalcLegatenVrijVanRecht(g));
    QCOMPARE(g.erfgenamen[0].bedrag("LegaatVVRFictErfdeel"), eur(100000));
    // CalcErfdelen on the same data cuts each half to 100,000 as well.
    QVERIFY(CalcErfdelen(g));
    QCOMPARE(g.erfgenamen[0].bedrag("Verkrijging"), eur(100000));
    QCOMPARE(g.erfgenamen[1].bedrag("Verkrijging"), eur(100000));

    // Partner of 68 (factor 8), compound 1.3882 %, R = 225,241 - 75,080 = 150,161:
    // U = 4.6118 x 8 / 100 x 150,161 = 55,400.999984, so 55,400.
    g = partnerMetKinderen(225241);
    g.erfgenamen[0].zet("Geboortedatum", QDate(1947, 1, 1));
    g.algemeen.zet("PercVruchtgebRentClausule", Currency::fromRaw(13882));
    QVERIFY(CalcErfdelen(g));
    QVERIFY(CalcVruchtgebruik(g));
    // Factor 8 at age 68 gives U = (6 - 1.3882) x 8 / 100 x R. The same formula is traced for the
    // rows of vruchtgebruikPartner.
    QCOMPARE(g.algemeen.geheel("VrGbrLeeftijdFactor"), 8);
    QCOMPARE(g.totaal[0].bedrag("VrGbrRestantVerkrijging"), eur(150161));
    QCOMPARE(g.totaal[0].bedrag("VrGbrBerekendeWaarde"), eur(55400));
}

void TestAanslagEngine::vruchtgebruikPartner_data()
{
    QTest::addColumn<QDate>("geboren");
    QTest::addColumn<QString>("geslacht");
    QTest::addColumn<Currency>("percentage");
    QTest::addColumn<QString>("samengesteld");
    QTest::addColumn<int>("leeftijd");
    QTest::addColumn<int>("factor");
    QTest::addColumn<Currency>("gebruiktPercentage");
    QTest::addColumn<qint64>("waarde");

    // With no percentage the value is (6 - 0) x 7 / 100 x 300,000, the children's inheritance,
    // which is 126,000.
    QTest::newRow("70 jaar, geen percentage") << Zeventig << "V" << Currency() << "J" << 70 << 7 << Currency() << qint64(126000);
    // At exactly 6 percent the difference 6 - 6 is 0, so the value is 0.
    QTest::newRow("percentage 6: niets") << Zeventig << "V" << eur(6) << "J" << 70 << 7 << eur(6) << qint64(0);
    // Above 6 percent the difference would be negative, and the value is held at 0.
    QTest::newRow("percentage boven 6: niet negatief") << Zeventig << "V" << eur(8) << "J" << 70 << 7 << eur(8) << qint64(0);
    // A man of 75 has 10 years to live: the simple 2 % becomes the compound 1.84 %.
    QTest::newRow("enkelvoudig 2% over 10 jaar") << QDate(1940, 1, 1) << "M" << eur(2) << "N" << 75 << 5
                                                 << Currency::fromRaw(18400) << qint64(62400);
}

void TestAanslagEngine::vruchtgebruikPartner()
{
    QFETCH(QDate, geboren);
    QFETCH(QString, geslacht);
    QFETCH(Currency, percentage);
    QFETCH(QString, samengesteld);
    QFETCH(qint64, waarde);

    SuccessieGegevens g = partnerMetKinderen(450000);
    g.erfgenamen[0].zet("Geboortedatum", geboren);
    g.erfgenamen[0].zet("Geslacht", geslacht);
    g.algemeen.zet("PercVruchtgebRentClausule", percentage);
    g.algemeen.zet("PercVrGebSamengesteld", samengesteld);
    QVERIFY(CalcErfdelen(g));
    QVERIFY(CalcVruchtgebruik(g));

    // QTEST compares against the row's column of that name, so each row checks age, factor and the
    // percentage used.
    QTEST(int(g.algemeen.geheel("VrGbrLeeftijd")), "leeftijd");
    QTEST(int(g.algemeen.geheel("VrGbrLeeftijdFactor")), "factor");
    QTEST(g.algemeen.bedrag("VrGbrOvereenkPercSamengst"), "gebruiktPercentage");
    QVERIFY(g.algemeen.isLeeg("VruchtgebrGeenTestament")); // a will without statutory division
    QCOMPARE(g.totaal[0].bedrag("VrGbrBerekendeWaarde"), eur(waarde));
    // The remainder is the total of 450,000 less the partner's third of 150,000.
    QCOMPARE(g.totaal[0].bedrag("VrGbrRestantVerkrijging"), eur(300000));
    // 0 here, because the division has no interest clause. renteclausuleBewaartContanteWaarde
    // covers the case that fills it.
    QCOMPARE(g.totaal[0].bedrag("VrGbrContanteWaarde"), Currency());

    // The partner gains the whole value on top of a 150,000 share and each child loses half of it.
    // With 126,000 the partner has 276,000 and each child 87,000, still 450,000 in all.
    QCOMPARE(g.erfgenamen[0].bedrag("WaardeVruchtgebrContanteW"), eur(waarde));
    QCOMPARE(g.erfgenamen[0].bedrag("TotaalVerkrijging"), eur(150000 + waarde));
    for (int i : {1, 2}) {
        QCOMPARE(g.erfgenamen[i].bedrag("WaardeVruchtgebrContanteW"), eur(waarde / 2));
        QCOMPARE(g.erfgenamen[i].bedrag("TotaalVerkrijging"), eur(150000 - waarde / 2));
    }
    QCOMPARE(som(g, "TotaalVerkrijging"), eur(450000));
}

void TestAanslagEngine::renteclausuleBewaartContanteWaarde()
{
    SuccessieGegevens g = partnerMetKinderen(450000);
    g.algemeen.zet("VruchtgebrLangstlevende", "N");
    g.algemeen.zet("BoedelverdMetRenteclausul", "J");
    QVERIFY(CalcErfdelen(g));
    QVERIFY(CalcVruchtgebruik(g));
    // Without usufruct for the survivor but with an interest clause, the same 126,000 is computed
    // and kept as the cash value.
    QCOMPARE(g.totaal[0].bedrag("VrGbrContanteWaarde"), eur(126000));
    // A child ends at 150,000 - 63,000 = 87,000, as with usufruct.
    QCOMPARE(g.erfgenamen[1].bedrag("TotaalVerkrijging"), eur(87000));
}

void TestAanslagEngine::wettelijkeVerdelingZonderTestament()
{
    // Without a will the partner entered first next to a child heir gets the usufruct; with
    // the child entered first there is no partner to give it to.
    for (bool partnerEerst : {true, false}) {
        SuccessieGegevens g = partnerMetKinderen(450000);
        g.algemeen.zet("TestamentGemaakt", "N");
        g.algemeen.zet("VruchtgebrLangstlevende", "N");
        if (!partnerEerst)
            g.erfgenamen.move(0, 2);
        QVERIFY(CalcErfdelen(g));
        QVERIFY(CalcVruchtgebruik(g));
        QCOMPARE(g.algemeen.tekst("VruchtgebrGeenTestament"), QString(partnerEerst ? "J" : "N"));
        QCOMPARE(g.totaal[0].bedrag("VrGbrBerekendeWaarde"), partnerEerst ? eur(126000) : Currency());
        // 252,000 is 126,000 for the partner plus 63,000 for each child, because the children's
        // reductions are stored as positive amounts too.
        QCOMPARE(som(g, "WaardeVruchtgebrContanteW"), partnerEerst ? eur(252000) : Currency());
    }
}

void TestAanslagEngine::eersteRijGeenErfgenaam()
{
    // The estate's own row from an earlier run sits first in the table: it is not the partner.
    // The partner who is no heir gets nothing, the heirs after it are still reduced.
    SuccessieGegevens g = partnerMetKinderen(300000);
    g.erfgenamen[0].zet("IsErfgenaam", false);
    g.erfgenamen[1].zet("ErfdeelNoemer", 2);
    g.erfgenamen[2].zet("ErfdeelNoemer", 2);
    // The estate row, group 99 with no birth date and row id 40, is placed before the partner.
    g.erfgenamen.prepend(verkrijger("De erven van Jansen", 99, QDate(), 40));
    QVERIFY(CalcErfdelen(g));
    QVERIFY(CalcVruchtgebruik(g));
    // Age 70 shows that the partner at index 1 was taken as the usufructuary, not the estate row
    // at index 0.
    QCOMPARE(g.algemeen.geheel("VrGbrLeeftijd"), 70);
    QCOMPARE(g.totaal[0].bedrag("VrGbrBerekendeWaarde"), eur(126000));
    QCOMPARE(g.erfgenamen[1].bedrag("TotaalVerkrijging"), Currency());
    QCOMPARE(g.erfgenamen[1].bedrag("WaardeVruchtgebrContanteW"), Currency());
    // 300,000 is split over two children at 150,000 each. Less half of 126,000, each has 87,000.
    QCOMPARE(g.erfgenamen[2].bedrag("TotaalVerkrijging"), eur(87000));
    QCOMPARE(g.erfgenamen[3].bedrag("WaardeVruchtgebrContanteW"), eur(63000));
}

void TestAanslagEngine::zonderVerkrijgers()
{
    // No recipient at all: the usufructuary's fields read empty, so the age is taken from the
    // zero date 30-12-1899, and nothing is valued.
    SuccessieGegevens g = aangifte();
    g.algemeen.zet("TestamentGemaakt", "N");
    g.totaal[0].zet("TotaleVerkrijgErfgenamen", eur(1000));
    QVERIFY(CalcVruchtgebruik(g));
    QCOMPARE(g.algemeen.tekst("VruchtgebrGeenTestament"), QStringLiteral("N"));
    QCOMPARE(g.algemeen.geheel("VrGbrLeeftijd"), 115);
    // Life expectancy and factor are 0 at age 115, so no value is computed even though 1,000
    // remains.
    QCOMPARE(g.algemeen.geheel("VrGbrLevensverwachting"), 0);
    QCOMPARE(g.algemeen.geheel("VrGbrLeeftijdFactor"), 0);
    // With no recipients, the whole 1,000 counts as remaining.
    QCOMPARE(g.totaal[0].bedrag("VrGbrRestantVerkrijging"), eur(1000));
    QCOMPARE(g.totaal[0].bedrag("VrGbrBerekendeWaarde"), Currency());
}

void TestAanslagEngine::legaatVanVruchtgebruik_data()
{
    QTest::addColumn<int>("tellerVruchtgebruiker"); // heir share n/4 of the usufructuary; 0: no heir
    QTest::addColumn<qint64>("totaleVerkrijging");
    QTest::addColumn<qint64>("mindering"); // each other heir's reduction

    // Heir of 1/2: the others hold the other half, their reduction is doubled to total U.
    QTest::newRow("vruchtgebruiker erft 1/2") << 2 << qint64(400000) << qint64(42000);
    // Not an heir: the children together hold only half of the total, so each is reduced by its
    // own quarter of 84,000, which is 21,000. In general the reduction is 84,000 x 1/4 / (1 - the
    // usufructuary's share).
    QTest::newRow("vruchtgebruiker geen erfgenaam") << 0 << qint64(400000) << qint64(21000);
    // Nothing left to the others to reduce: no division by zero.
    QTest::newRow("vruchtgebruiker erft alles") << 4 << qint64(400000) << qint64(0);
    // A total of 0 leaves the children nothing, so their reduction is 0.
    QTest::newRow("niets te verdelen") << 2 << qint64(0) << qint64(0);
}

void TestAanslagEngine::legaatVanVruchtgebruik()
{
    QFETCH(int, tellerVruchtgebruiker);
    QFETCH(qint64, totaleVerkrijging);
    QFETCH(qint64, mindering);

    SuccessieGegevens g = aangifte();
    g.algemeen.zet("TestamentGemaakt", "J");
    g.algemeen.zet("LegaatVanVruchtgebr", "J");
    g.algemeen.zet("PercVrGebSamengesteld", "J");
    g.totaal[0].zet("TotaleVerkrijgErfgenamen", eur(totaleVerkrijging));
    g.totaal[0].zet("TotaalLegaatVanVruchtgebr", eur(200000));
    Rij vg = tellerVruchtgebruiker ? erfgenaam("Vruchtgebruiker", 1, Zeventig, tellerVruchtgebruiker, 4)
                                   : verkrijger("Vruchtgebruiker", 1, Zeventig);
    vg.zet("Geslacht", "V");
    vg.zet("LegaatVanVruchtgebr", eur(200000));
    g.erfgenamen = {vg, erfgenaam("Kind A", 2, Veertig, 1, 4), erfgenaam("Kind B", 2, Veertig, 1, 4)};
    QVERIFY(CalcErfdelen(g));
    const Currency voor = g.erfgenamen[0].bedrag("TotaalVerkrijging");
    QVERIFY(CalcVruchtgebruik(g));

    QCOMPARE(g.totaal[0].bedrag("VrGbrBerekendeWaarde"), eur(84000)); // 6 x 7 % of 200,000
    // The remainder is the whole total here, unlike the survivor's usufruct, where the
    // usufructuary's own share is taken off.
    QCOMPARE(g.totaal[0].bedrag("VrGbrRestantVerkrijging"), eur(totaleVerkrijging));
    // The usufructuary's total rises by exactly the value computed on top of what CalcErfdelen
    // left.
    QCOMPARE(g.erfgenamen[0].bedrag("TotaalVerkrijging"), voor + eur(84000));
    for (int i : {1, 2}) {
        QCOMPARE(g.erfgenamen[i].bedrag("WaardeVruchtgebrContanteW"), eur(mindering));
        // Each child has a quarter of the total less its reduction. For example, 100,000 - 42,000
        // = 58,000.
        QCOMPARE(g.erfgenamen[i].bedrag("TotaalVerkrijging"), eur(totaleVerkrijging / 4 - mindering));
    }
}

void TestAanslagEngine::verkrijgingenTellenOp()
{
    SuccessieGegevens g = aangifte();
    Rij a = erfgenaam("A", 2, Veertig, 1, 1);
    a.zet("TotaalVerkrijging", eur(50000)); // inheritance share, outside NietteConsWaarde
    a.zet("IsLegataris", true);
    a.zet("LegaatWaarde", eur(10000));
    a.zet("LegaatBelastingVVR", eur(739));
    a.zet("FicVerWrdRechtOpUitkering", eur(20000));
    a.zet("FicVerWrdSchenkingGedaan", Currency::fromRaw(15000)); // 1.5
    a.zet("LastbevoordelingWaarde", eur(3000));
    a.zet("ErfdeelCorrectieWaarde", -eur(4000));
    Rij b = verkrijger("B", 7, Veertig);
    b.zet("IsLegataris", true);
    b.zet("LegaatNietAanvaard", true);
    b.zet("LegaatWaarde", eur(8000));
    b.zet("FicVerWrdVergunAanspraak", eur(1000));
    g.erfgenamen = {a, b};

    // The four steps run in module order, each adding its part to NietteConsWaarde and
    // TotaalVerkrijging.
    QVERIFY(CalcLegaten(g));
    QVERIFY(CalcFictieveVerkrijgingen(g));
    QVERIFY(CalcLastbevoordelingen(g));
    QVERIFY(CalcErfdeelCorrecties(g));

    // Legacy 10,000 plus its tax of 739, the right to a payment of 20,000, the burden of 3,000,
    // the correction of -4,000 and 1.5 from the gift.
    const Currency nietCons = eur(10739 + 20000 + 3000 - 4000) + Currency::fromRaw(15000);
    // 20,000 + 1.5 = 20,001.5, written as whole euros plus 5000 raw.
    QCOMPARE(g.erfgenamen[0].bedrag("FicVerWrdTotaal"), eur(20001) + Currency::fromRaw(5000));
    QCOMPARE(g.erfgenamen[0].bedrag("NietteConsWaarde"), nietCons);
    QCOMPARE(g.erfgenamen[0].bedrag("TotaalVerkrijging"), eur(50000) + nietCons);
    // A legacy that was not accepted adds nothing.
    QCOMPARE(g.erfgenamen[1].bedrag("TotaalVerkrijging"), eur(1000));
    // B's only value is the entitlement of 1,000, counted as not consumed.
    QCOMPARE(g.erfgenamen[1].bedrag("NietteConsWaarde"), eur(1000));
}

// One pension row for the table. Aggregate initialisation such as {1, 10000} leaves the term,
// premium and ages at 0.
struct Pensioen {
    int code;
    qint64 jaarlijks;
    int looptijd = 0;
    qint64 premie = 0;
    int jongste = 0;
    int oudste = 0;
};
// Lets a QList of pensions be a QTest column.
Q_DECLARE_METATYPE(QList<Pensioen>)

void TestAanslagEngine::pensioenImputatie_data()
{
    QTest::addColumn<int>("groep");
    QTest::addColumn<bool>("mantelzorger");
    QTest::addColumn<QDate>("geboren");
    QTest::addColumn<QList<Pensioen>>("pensioenen");
    QTest::addColumn<qint64>("correctie");
    QTest::addColumn<qint64>("vrijstelling");

    // 10,000 x factor 7 x 50 % = 35,000, less the 30 % latent income tax.
    QTest::newRow("partner 70, levenslang") << 1 << false << Zeventig << QList<Pensioen>{{1, 10000}}
                                            << qint64(24500) << qint64(608514);
    // The premium of 4,500 comes off the 24,500, giving a correction of 20,000 and an exemption of
    // 633,014 - 20,000 = 613,014.
    QTest::newRow("premie gaat eraf") << 1 << false << Zeventig << QList<Pensioen>{{1, 10000, 0, 4500}}
                                      << qint64(20000) << qint64(613014);
    // A correction of 595,000 would bring the exemption down to 38,014, but it stops at 163,530.
    QTest::newRow("tot het minimum") << 1 << false << Zeventig << QList<Pensioen>{{2, 100000}}
                                     << qint64(595000) << qint64(163530);
    // Fixed term: 79,900 over 12 years, but the life-long 65,000 is lower.
    QTest::newRow("partner 45, code 5 over 12 jaar") << 1 << false << VijfenVeertig
                                                     << QList<Pensioen>{{5, 10000, 12}} << qint64(45500) << qint64(587514);
    // No life: 15,300 over 40 years stays under 17 x 1,000.
    QTest::newRow("code 6 over 40 jaar") << 1 << false << VijfenVeertig << QList<Pensioen>{{6, 1000, 40}}
                                         << qint64(10710) << qint64(622304);
    // The youngest of 3 counts as 0 (factor 16), the oldest of 65 as 70 (factor 7).
    QTest::newRow("codes 3 en 4") << 1 << false << Veertig
                                  << QList<Pensioen>{{3, 10000, 0, 0, 3}, {4, 10000, 0, 0, 0, 65}}
                                  << qint64(56000 + 24500) << qint64(633014 - 80500);
    QTest::newRow("mantelzorger kind: geen imputatie") << 2 << true << Veertig << QList<Pensioen>{{1, 10000}}
                                                       << qint64(0) << qint64(633014);
}

void TestAanslagEngine::pensioenImputatie()
{
    QFETCH(int, groep);
    QFETCH(bool, mantelzorger);
    QFETCH(QDate, geboren);
    QFETCH(QList<Pensioen>, pensioenen);
    QFETCH(qint64, correctie);
    QFETCH(qint64, vrijstelling);

    SuccessieGegevens g = aangifte();
    // Row id 12 ties this recipient to its pensions through NrX. The second heir, row 13, owns
    // none.
    Rij r = erfgenaam("P", groep, geboren, 1, 1, 12);
    r.zet("Mantelzorger", mantelzorger);
    g.erfgenamen = {r, erfgenaam("Ander", 1, geboren, 1, 1, 13)};
    for (const Pensioen &p : pensioenen) {
        Rij rij;
        // NrX holds the row id of the recipient the pension belongs to.
        rij.zet("NrX", 12);
        rij.zet("PensioenCode", p.code);
        rij.zet("PensioenJaarlijks", eur(p.jaarlijks));
        rij.zet("PensioenLooptijd", p.looptijd);
        rij.zet("PensioenPremie", eur(p.premie));
        rij.zet("PensioenLeeftijdJongste", p.jongste);
        rij.zet("PensioenLeeftijdOudste", p.oudste);
        g.pensioen.append(rij);
    }

    QVERIFY(CalcBelastingVerkrijgers(g));
    const Rij &uit = g.erfgenamen[0];
    // The original exemption is 633,014 for group 1 and for a carer, and 20,047 for the other
    // child.
    QCOMPARE(uit.bedrag("VrijstellingOrg"), eur(mantelzorger || groep == 1 ? 633014 : 20047));
    QCOMPARE(uit.bedrag("VrijstCorrPensioenImp"), eur(correctie));
    QCOMPARE(uit.bedrag("Vrijstelling"), eur(vrijstelling));
    // The pensions belong to recipient 12 only.
    QCOMPARE(g.erfgenamen[1].bedrag("VrijstCorrPensioenImp"), Currency());
}

void TestAanslagEngine::belastingEnTeBetalen_data()
{
    QTest::addColumn<int>("groep");
    QTest::addColumn<qint64>("verkrijging");
    QTest::addColumn<qint64>("betaald");
    QTest::addColumn<qint64>("legaatBelasting");
    QTest::addColumn<qint64>("voorlopig");
    QTest::addColumn<qint64>("vrijstelling");
    QTest::addColumn<qint64>("grondslag");
    QTest::addColumn<qint64>("berekend");
    QTest::addColumn<qint64>("teBetalen");

    // 100,000 less the exemption of 20,047 gives a base of 79,953 and a tax of 7,995.
    QTest::newRow("kind") << 2 << qint64(100000) << qint64(0) << qint64(0) << qint64(0)
                          << qint64(20047) << qint64(79953) << qint64(7995) << qint64(7995);
    // The estate pays the legacy tax, so it comes off what is due: 7,995 - 739 = 7,256.
    QTest::newRow("legaatbelasting betaalt de boedel") << 2 << qint64(100000) << qint64(0) << qint64(739) << qint64(0)
                                                       << qint64(20047) << qint64(79953) << qint64(7995) << qint64(7256);
    // A provisional assessment above the tax gives a negative amount: 7,995 - 10,000 = -2,005.
    QTest::newRow("voorlopige aanslag groter") << 2 << qint64(100000) << qint64(0) << qint64(0) << qint64(10000)
                                               << qint64(20047) << qint64(79953) << qint64(7995) << qint64(-2005);
    // The expected -1,000 equals 7,995 less at most 7,995 of the 9,000 already paid, less the
    // provisional 1,000.
    QTest::newRow("al betaald groter") << 2 << qint64(100000) << qint64(9000) << qint64(0) << qint64(1000)
                                       << qint64(20047) << qint64(79953) << qint64(7995) << qint64(-1000);
    // Group 6 has no exemption and owes nothing on a base of 100,000.
    QTest::newRow("groep 6 betaalt niets") << 6 << qint64(100000) << qint64(0) << qint64(0) << qint64(0)
                                           << qint64(0) << qint64(100000) << qint64(0) << qint64(0);
    // Group 99 has no exemption: the base is 10,000 and the tax 3,000.
    QTest::newRow("groep 99 zonder vrijstelling") << 99 << qint64(10000) << qint64(0) << qint64(0) << qint64(0)
                                                  << qint64(0) << qint64(10000) << qint64(3000) << qint64(3000);
    // 2,000 is under the 2,111 exemption, so the base is held at 0, not negative.
    QTest::newRow("onder de vrijstelling") << 7 << qint64(2000) << qint64(0) << qint64(0) << qint64(0)
                                           << qint64(2111) << qint64(0) << qint64(0) << qint64(0);
}

void TestAanslagEngine::belastingEnTeBetalen()
{
    QFETCH(int, groep);
    QFETCH(qint64, verkrijging);
    QFETCH(qint64, betaald);
    QFETCH(qint64, legaatBelasting);
    QFETCH(qint64, voorlopig);

    SuccessieGegevens g = aangifte();
    // Group 6 bodies and the estate's own row have no birth date: an age from the zero date.
    Rij r = verkrijger("V", groep, groep == 2 || groep == 7 ? Veertig : QDate());
    r.zet("TotaalVerkrijging", eur(verkrijging) + Currency::fromRaw(4999)); // rounds down to whole euros
    r.zet("FicVerBelSchenkingGedaan", eur(betaald));
    r.zet("LegaatBelastingVVR", eur(legaatBelasting));
    r.zet("VoorlopigeAanslag", eur(voorlopig));
    g.erfgenamen = {r};

    QVERIFY(CalcBelastingVerkrijgers(g));
    const Rij &uit = g.erfgenamen[0];
    QTEST(heel(uit.bedrag("Vrijstelling")), "vrijstelling");
    QTEST(heel(uit.bedrag("Belastinggrondslag")), "grondslag");
    QTEST(heel(uit.bedrag("TotaalBerekend")), "berekend");
    QTEST(heel(uit.bedrag("TotaalTeBetalen")), "teBetalen");
    // FicVerBelTotaal reports the full amount paid in every row, even the 9,000 that is more than
    // the tax.
    QCOMPARE(uit.bedrag("FicVerBelTotaal"), eur(betaald));
}

void TestAanslagEngine::bedrijfsopvolging_data()
{
    QTest::addColumn<bool>("uitstel");
    QTest::addColumn<qint64>("nietCons");
    QTest::addColumn<qint64>("onbelast");
    QTest::addColumn<qint64>("uitgesteld");
    QTest::addColumn<qint64>("vrijgesteldeBel");
    QTest::addColumn<qint64>("uitgesteldeBel");
    QTest::addColumn<qint64>("teBetalen");

    // Share 1,000,000 of 2,000,000: Q = 0.5, fully exempt 527,511, then 83 % of the rest.
    QTest::newRow("kwijtschelding") << false << qint64(0) << qint64(919677) << qint64(0)
                                    << qint64(183935) << qint64(0) << qint64(99925);
    // The rest of the share, 1,000,000 - 919,677 = 80,323, is deferred with its tax of 16,065,
    // which leaves 283,860 - 183,935 - 16,065 = 83,860 to pay.
    QTest::newRow("uitstel") << true << qint64(0) << qint64(919677) << qint64(80323)
                             << qint64(183935) << qint64(16065) << qint64(83860);
    // The ordinary part must cover the 550,000 outside the businesses: it takes 50,000 back
    // from the deferred part, and exempt + deferred + taxed is still the acquisition.
    QTest::newRow("uitstel, buiten de onderneming") << true << qint64(550000) << qint64(919677) << qint64(30323)
                                                    << qint64(183935) << qint64(6065) << qint64(93860);
    // The exemption never covers what lies outside the businesses.
    QTest::newRow("kwijtschelding begrensd") << false << qint64(600000) << qint64(900000) << qint64(0)
                                             << qint64(283860 - 103860) << qint64(0) << qint64(103860);
}

void TestAanslagEngine::bedrijfsopvolging()
{
    QFETCH(bool, uitstel);
    QFETCH(qint64, nietCons);
    QFETCH(qint64, onbelast);
    QFETCH(qint64, uitgesteld);

    SuccessieGegevens g = aangifte();
    g.algemeen.zet("FicVerBewaardeRoerendeZak", eur(2000000));
    g.algemeen.zet("FicVerSchuldigErkend", Currency());
    Rij r = erfgenaam("Opvolger", 2, Veertig, 1, 1);
    r.zet("TotaalVerkrijging", eur(1500000));
    r.zet("NietteConsWaarde", eur(nietCons));
    r.zet("BedrijfsopvAandeel", eur(1000000));
    // Each row sets exactly one facility flag: deferral or remission.
    r.zet(uitstel ? "BedrijfsopvFacUitstel" : "BedrijfsopvFacKwijtsch", true);
    g.erfgenamen = {r};

    QVERIFY(CalcBelastingVerkrijgers(g));
    const Rij &uit = g.erfgenamen[0];
    QCOMPARE(uit.bedrag("TotaalBerekend"), eur(283860));
    QCOMPARE(uit.bedrag("OnbelastGeconsWaarde"), eur(onbelast));
    QCOMPARE(uit.bedrag("BelastGeconsWaarde"), eur(uitgesteld));
    QTEST(heel(uit.bedrag("OnbelastGeconsBel")), "vrijgesteldeBel");
    QTEST(heel(uit.bedrag("BelastGeconsBel")), "uitgesteldeBel");
    QTEST(heel(uit.bedrag("TotaalTeBetalen")), "teBetalen");
    // What stays taxed, the acquisition less the exempt and deferred values, must cover the value
    // outside the businesses.
    const qint64 belast = 1500000 - onbelast - uitgesteld;
    QVERIFY(belast >= nietCons);
}

void TestAanslagEngine::bedrijfsopvolgingZonderOndernemingswaarde()
{
    SuccessieGegevens g = aangifte();
    g.algemeen.zet("FicVerBewaardeRoerendeZak", Currency::fromRaw(4999)); // 0 as whole euros
    Rij r = erfgenaam("Opvolger", 2, Veertig, 1, 1);
    r.zet("TotaalVerkrijging", eur(100000));
    r.zet("BedrijfsopvAandeel", eur(50000));
    r.zet("BedrijfsopvFacKwijtsch", true);
    g.erfgenamen = {r};
    try {
        CalcBelastingVerkrijgers(g);
        // Reached only if no exception was thrown.
        QFAIL("a business share of a total of 0 was accepted");
    } catch (const BerekeningsFout &f) {
        QCOMPARE(f.tekst(), QStringLiteral("Bij verkrijger Opvolger\nis om bedrijfsopvolgingsfaciliteiten gevraagd, "
                                           "maar de totale waarde van de ondernemingen en aanmerkelijkbelangaandelen is 0."));
    }
}

// A share of billions in a total business value of a few euros makes Q huge: the recipient's
// part of the fully exempt amount is then far beyond any share, so the whole share is exempt.
void TestAanslagEngine::bedrijfsopvolgingKleineTotaleWaarde()
{
    SuccessieGegevens g = aangifte();
    // These 3 and 2 euros set the small total business value against a share of 5,000,000,000.
    g.algemeen.zet("FicVerBewaardeRoerendeZak", eur(3));
    g.algemeen.zet("FicVerSchuldigErkend", eur(2));
    Rij r = erfgenaam("Opvolger", 2, Veertig, 1, 1);
    r.zet("TotaalVerkrijging", eur(5000000000));
    r.zet("BedrijfsopvAandeel", eur(5000000000));
    r.zet("BedrijfsopvFacKwijtsch", true);
    g.erfgenamen = {r};

    QVERIFY(CalcBelastingVerkrijgers(g));
    const Rij &uit = g.erfgenamen[0];
    QCOMPARE(uit.bedrag("OnbelastGeconsWaarde"), eur(5000000000));
    // All computed tax falls in the exempt part, so nothing is due.
    QCOMPARE(uit.bedrag("OnbelastGeconsBel"), uit.bedrag("TotaalBerekend"));
    QCOMPARE(uit.bedrag("TotaalTeBetalen"), Currency());
}

void TestAanslagEngine::rijVanDeNalatenschap()
{
    SuccessieGegevens g = aangifte();
    Rij a = verkrijger("A", 7, Veertig, 1);
    a.zet("LegaatBelastingVVR", eur(3380));
    Rij b = erfgenaam("B", 2, Veertig, 1, 2, 2);
    b.zet("LegaatBelastingVVR", eur(739));
    g.erfgenamen = {a, b};

    // An estate row is appended to pay the legacy tax of all recipients, 3,380 + 739 = 4,119. Its
    // row id is 0, meaning not stored, and its group is 99.
    QVERIFY(BoekBelastingLegatenVrijVanRecht(g));
    QCOMPARE(g.erfgenamen.size(), 3);
    const Rij &boedel = g.erfgenamen[2];
    QCOMPARE(boedel.rowid(), 0);
    QCOMPARE(boedel.geheel("Groep"), 99);
    QCOMPARE(boedel.geheel("KlantNr"), 7);
    // The estate row's name is built from the declaration's surname, initials and prefix.
    QCOMPARE(boedel.tekst("Naam"), QStringLiteral("De erven van Jansen, J. van"));
    QCOMPARE(boedel.bedrag("TotaalTeBetalen"), eur(4119));

    // A stored row is kept where it is and brought up to date, not doubled.
    g.erfgenamen[2].zetRowid(30);
    // Moved to the front, the stored row must still be updated where it stands.
    g.erfgenamen.move(2, 0);
    // Clearing B's legacy tax leaves only A's 3,380.
    g.erfgenamen[2].zet("LegaatBelastingVVR", Currency());
    QVERIFY(BoekBelastingLegatenVrijVanRecht(g));
    QCOMPARE(g.erfgenamen.size(), 3);
    QCOMPARE(g.erfgenamen[0].rowid(), 30);
    QCOMPARE(g.erfgenamen[0].bedrag("TotaalTeBetalen"), eur(3380));

    // No legacy tax left: the row goes.
    g.erfgenamen[1].zet("LegaatBelastingVVR", Currency());
    QVERIFY(BoekBelastingLegatenVrijVanRecht(g));
    QCOMPARE(g.erfgenamen.size(), 2);
    // Removing the estate row leaves A first.
    QCOMPARE(g.erfgenamen[0].tekst("Naam"), QStringLiteral("A"));
}

void TestAanslagEngine::volledigeRunHerhaalt()
{
    // Partner with a usufruct and a pension, a child, and a legacy free of duty to a friend;
    // run twice the way the module runs it, the second run must not build on the first.
    SuccessieGegevens g = partnerMetKinderen(0);
    g.totaal[0].zet("ZuiverSaldoNalatenschap", eur(460000));
    g.totaal[0].zet("TotaalWaardeLegatenNetto", eur(10000));
    g.totaal[0].zet("TotaleVerkrijgErfgenamen", eur(446620)); // 450,000 less the friend's tax
    Rij vriend = verkrijger("Vriend", 7, Veertig, 4);
    vriend.zet("IsLegataris", true);
    vriend.zet("LegaatVrijVanRecht", true);
    vriend.zet("LegaatWaarde", eur(10000));
    g.erfgenamen.append(vriend);
    Rij pensioen;
    pensioen.zet("NrX", 1);
    pensioen.zet("PensioenCode", 1);
    pensioen.zet("PensioenJaarlijks", eur(10000));
    g.pensioen = {pensioen};

    // Each run starts with ResetAanslagen and then calls the steps in the same order.
    auto run = [&] {
        QVERIFY(ResetAanslagen(g));
        QVERIFY(CalcLegatenVrijVanRecht(g));
        // The steps are plain functions of g. A failing QVERIFY inside the lambda returns from the
        // lambda only, not from the test.
        for (auto stap : {CalcErfdelen, CalcVruchtgebruik, CalcLegaten, CalcFictieveVerkrijgingen,
                          CalcLastbevoordelingen, CalcErfdeelCorrecties, CalcBelastingVerkrijgers,
                          BoekBelastingLegatenVrijVanRecht})
            QVERIFY(stap(g));
    };
    run();
    // A copy of the first run's results, to compare with the second run.
    const SuccessieGegevens eerste = g;
    g.erfgenamen.last().zetRowid(5); // the estate's row as the store now holds it
    run();

    // Four recipients plus the estate row: the second run updated row 5 and did not add another.
    QCOMPARE(g.erfgenamen.size(), 5);
    for (int i = 0; i < 4; ++i)
        for (const char *veld : {"TotaalVerkrijging", "NietteConsWaarde", "Vrijstelling", "TotaalTeBetalen",
                                 "LegaatBelastingVVR", "WaardeVruchtgebrContanteW"})
            QCOMPARE(g.erfgenamen[i].bedrag(veld), eerste.erfgenamen[i].bedrag(veld));
    // The friend's legacy of 10,000 plus its tax of 3,380 gives 13,380.
    QCOMPARE(g.erfgenamen[3].bedrag("LegaatBelastingVVR"), eur(3380));
    QCOMPARE(g.erfgenamen[3].bedrag("TotaalVerkrijging"), eur(13380));
    QCOMPARE(g.erfgenamen[3].bedrag("TotaalTeBetalen"), Currency()); // the estate pays it
    // 633,014 less the pension correction of 24,500, as in pensioenImputatie.
    QCOMPARE(g.erfgenamen[0].bedrag("Vrijstelling"), eur(608514));
    const Rij &boedel = g.erfgenamen[4];
    QCOMPARE(boedel.rowid(), 5);
    QCOMPARE(boedel.bedrag("Vrijstelling"), Currency());
    // The estate row carries only the friend's 3,380 and gets no exemption.
    QCOMPARE(boedel.bedrag("TotaalTeBetalen"), eur(3380));
}

// A GUI-less main, because these tests need only a QCoreApplication.
QTEST_GUILESS_MAIN(TestAanslagEngine)
#include "tst_aanslagengine.moc"
