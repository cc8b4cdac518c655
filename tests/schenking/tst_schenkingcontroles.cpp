// The checks before calculating and before printing a gift return: every refusal with its
// exact text, the age confirmation of the one-off raised exemption, and which item rows count
// as empty.
#include "RijHulp.h"
#include "core/Meldingen.h"
#include "schenking/SchenkingControles.h"

#include <QtTest>

using namespace SchenkingControles;
using RijLijst = QList<Rij>;

namespace {

// A return that passes every check: a child aged 25 receiving money.
const QStringList Goed{"DatumSchenking=2015-06-01", "MeerdereSchDitJaar=N", "WieBetaaldSchenkingsrecht=2",
                       "VerkNaam=Piet",             "VerkGroep=2",          "VerkGeboortedatum=1990-01-01"};

// Returns Goed with some fields replaced. Each "Veld=waarde" first drops every entry starting with
// "Veld=" and then appends the pair; a bare "Veld=" only drops the field. Example:
// met({"VerkGroep=5"}) removes "VerkGroep=2" and adds "VerkGroep=5" at the end. Including the '='
// in the prefix keeps "VerkGroep" from matching a longer field name.
QStringList met(const QStringList &vervang)
{
    QStringList uit = Goed;
    for (const QString &paar : vervang) {
        const QString veld = paar.section(u'=', 0, 0) + u'=';
        uit.removeIf([&](const QString &p) { return p.startsWith(veld); });
        if (!paar.endsWith(u'='))
            uit << paar;
    }
    return uit;
}

// A single category 1 money row with a value, so the checks on item rows pass.
const RijLijst GeldItem{rij({"Categorie=1", "Omschrijving=geld", "Bedrag=1000"})};

} // namespace

class TstSchenkingControles : public QObject
{
    Q_OBJECT
private slots:
    void berekening_data();
    void berekening();
    void leeftijd_data();
    void leeftijd();
    void legeGegevens();
    void printen_data();
    void printen();
};

// Each data row breaks one rule; the number in its name groups the rows per check. A failing row
// expects exactly one error with the text in the melding column.
void TstSchenkingControles::berekening_data()
{
    QTest::addColumn<QStringList>("algemeen");
    QTest::addColumn<RijLijst>("woningen");
    QTest::addColumn<RijLijst>("eerdere");
    QTest::addColumn<RijLijst>("gegevens");
    QTest::addColumn<QString>("melding"); // empty: passes

    const RijLijst geen;
    const QString eerdereJa = "Er is bij de vragen aangegeven dat er eerdere schenkingen zijn.\n"
                              "Er zijn echter geen eerdere schenkingen aangegeven met een waarde.";
    const QString eerdereNee = "Er is bij de vragen aangegeven dat er geen eerdere schenkingen zijn.\n"
                               "Er is echter wel minimaal 1 eerdere schenking aangegeven met een waarde.";
    const QString eerdereDatum = "De schenkingsdatum van een eerdere schenking ligt niet in 2015.\n"
                                 "U dient alleen schenkingen in hetzelfde kalenderjaar op te geven.";
    const QString wie = "Er is nog niet aangegeven voor wiens rekening het schenkingsrecht dient te komen.\n"
                        "U kunt dit aangeven bij \"Vragen - Verdere gegevens\".";
    const QString categorie = "Bij een van de gegevens is geen of een ongeldige categorie ingevuld.";
    const QString woz = "Als er onroerende zaken geschonken worden, dan dient u op het tabblad Onroerende zaken\n"
                        "de totale WOZ-waarde van deze zaken te vermelden.";
    const QString perc = "Als er onroerende zaken geschonken worden, dan dient u op het tabblad Onroerende zaken\n"
                         "het percentage verschuldigde overdrachtsbelasting te kiezen.";
    const RijLijst huis{rij({"Bedrag=250000"})};
    const RijLijst gift{rij({"Categorie=7", "Bedrag=10"})};
    const RijLijst onderneming{rij({"Categorie=3", "Bedrag=10"})};

    QTest::newRow("alles goed") << Goed << geen << geen << GeldItem << "";
    QTest::newRow("1 geen datum") << met({"DatumSchenking="}) << geen << geen << GeldItem
                                  << "De schenkingsdatum is nog niet ingevuld.";
    // Both sides of the year are refused, and the message names the program for the year the date
    // falls in.
    QTest::newRow("2 in 2014") << met({"DatumSchenking=2014-12-31"}) << geen << geen << GeldItem
                               << "De schenkingsdatum ligt niet in 2015.\nU dient Quira Advies 2014 te gebruiken.";
    QTest::newRow("2 in 2016") << met({"DatumSchenking=2016-01-01"}) << geen << geen << GeldItem
                               << "De schenkingsdatum ligt niet in 2015.\nU dient Quira Advies 2016 te gebruiken.";
    // Earlier gifts answered with J but only with a zero amount count the same as having no rows.
    QTest::newRow("3 eerdere zonder waarde") << met({"MeerdereSchDitJaar=J"}) << geen
                                             << RijLijst{rij({"Datum=2015-02-01", "Bedrag=0"})} << GeldItem << eerdereJa;
    QTest::newRow("3 eerdere ja zonder rijen") << met({"MeerdereSchDitJaar=J"}) << geen << geen << GeldItem << eerdereJa;
    // An empty answer is treated like N, so one earlier gift with an amount of 1 is refused.
    QTest::newRow("4 leeg antwoord met eerdere van 1") << met({"MeerdereSchDitJaar="}) << geen
                                                       << RijLijst{rij({"Datum=2015-02-01", "Bedrag=1"})} << GeldItem
                                                       << eerdereNee;
    // With N, an earlier row without a date still fails the date check, even at amount 0.
    QTest::newRow("5 eerdere zonder datum") << Goed << geen << RijLijst{rij({"Bedrag=0"})} << GeldItem << eerdereDatum;
    // One row in 2014 among rows in 2015 is enough for a refusal.
    QTest::newRow("5 eerdere in 2014") << met({"MeerdereSchDitJaar=J"}) << geen
                                       << RijLijst{rij({"Datum=2015-01-01", "Bedrag=5"}), rij({"Datum=2014-12-31", "Bedrag=5"})}
                                       << GeldItem << eerdereDatum;
    QTest::newRow("6 wie leeg") << met({"WieBetaaldSchenkingsrecht="}) << geen << geen << GeldItem << wie;
    // Only 1 and 2 are valid answers for the payer; 3 gets the same message as an empty answer.
    QTest::newRow("6 wie 3") << met({"WieBetaaldSchenkingsrecht=3"}) << geen << geen << GeldItem << wie;
    QTest::newRow("7 alleen bedrag") << Goed << geen << geen << RijLijst{rij({"Bedrag=5"})} << categorie;
    QTest::newRow("7 categorie 8") << Goed << geen << geen << RijLijst{rij({"Categorie=8", "Bedrag=5"})} << categorie;
    // Rows without fields, or with only an empty description, are not item rows, so no category
    // error arises.
    QTest::newRow("7 lege rij telt niet") << Goed << geen << geen << RijLijst{rij({}), rij({"Omschrijving="})} << "";
    QTest::newRow("8 huis zonder WOZ") << Goed << huis << geen << GeldItem << woz;
    // A TotaalWOZ of 0.5 rounds to 0 and counts as missing. A category 6 row needs the WOZ value
    // just as a house row does.
    QTest::newRow("8 categorie 6, WOZ rondt naar 0")
        << met({"TotaalWOZ=0.5", "PercOverdrBel=2", "SchenkingOokGift=J"}) << geen << geen
        << RijLijst{rij({"Categorie=6", "Bedrag=5"})} << woz;
    // A WOZ value without a percentage is refused even when no house is given.
    QTest::newRow("9 WOZ zonder percentage, geen huis") << met({"TotaalWOZ=100"}) << geen << geen << GeldItem << perc;
    // A percentage of 0 counts as filled in.
    QTest::newRow("9 percentage 0 is ingevuld") << met({"TotaalWOZ=100", "PercOverdrBel=0"}) << huis << geen << GeldItem << "";
    QTest::newRow("10 gift zonder J") << Goed << geen << geen << gift
                                      << "Bij de gegevens is aangegeven dat er sprake is van een gift.\n"
                                         "U dient dan ook bij de vragen aan te geven dat dat zo is,\n"
                                         "en de bijbehorende toelichtingen in te vullen.";
    QTest::newRow("10 gift met J") << met({"SchenkingOokGift=J"}) << geen << geen << gift << "";
    QTest::newRow("11 J zonder gift") << met({"SchenkingOokGift=J"}) << geen << geen << GeldItem
                                      << "Bij de vragen is aangegeven dat er sprake is van een gift.\n"
                                         "U dient dan ook bij de gegevens de waarde aan te geven.";
    QTest::newRow("12 onderneming zonder J") << Goed << geen << geen << onderneming
                                             << "Bij de gegevens is aangegeven dat er sprake is van ondernemingsvermogen.\n"
                                                "U dient dan ook bij de vragen aan te geven dat dat zo is.";
    QTest::newRow("13 J zonder onderneming") << met({"OndernemingAandelen=J"}) << geen << geen << GeldItem
                                             << "Bij de vragen is aangegeven dat er sprake is van ondernemingsvermogen.\n"
                                                "U dient dan ook bij de gegevens de waarde aan te geven.";
    QTest::newRow("14 groep leeg") << met({"VerkGroep="}) << geen << geen << GeldItem
                                   << "Bij Verkrijger Piet\nis de groep niet ingevuld.";
    QTest::newRow("15 groep 7") << met({"VerkGroep=7"}) << geen << geen << GeldItem
                                << "Bij Verkrijger Piet\nis de groep niet correct ingevuld.";
    QTest::newRow("16 kind zonder geboortedatum") << met({"VerkGeboortedatum="}) << geen << geen << GeldItem
                                                  << "Bij Verkrijger Piet\nis de geboortedatum niet ingevuld.";
    // Group 5 passes without a birth date; the row for group 2 shows that a child needs one.
    QTest::newRow("16 overige zonder geboortedatum") << met({"VerkGeboortedatum=", "VerkGroep=5"}) << geen << geen
                                                     << GeldItem << "";
    QTest::newRow("17 eenmalig voor groep 5") << met({"VerkGroep=5", "VrijstEenmaligVerhoogd=J"}) << geen << geen << GeldItem
                                              << "De eenmalig verhoogde vrijstelling geldt alleen voor\n"
                                                 "schenkingen van ouders aan kinderen.";
    // When the exemption was already used before, a claim for a study instead of a home is
    // refused.
    QTest::newRow("18 eerder gebruikt, geen woning")
        << met({"VrijstEenmaligVerhoogd=J", "VrijstEenmVerhEerder=J", "VrijstEenmVerhStudie=J"}) << geen << geen << GeldItem
        << "Als u al voor 1 januari 2010 gebruikt gemaakt heeft van de 'normale' eenmalig verhoogde vrijstelling,\n"
           "kunt u alleen nog gebruik maken van de eenmalige aanvullende verhoogde vrijstelling,\n"
           "als die dient voor aankoop van een eigen woning";
    QTest::newRow("19 woning en studie") << met({"VrijstEenmVerhWoning=J", "VrijstEenmVerhStudie=J"}) << geen << geen << GeldItem
                                         << "De eenmalig extra verhoogde vrijstelling dient of voor aankoop van een eigen woning\n"
                                            "of voor de bekostiging van een ongebruikelijk dure studie, maar niet voor beide.";
}

// The return value must be true exactly when no message is expected. A refusal must leave exactly
// one message, of kind Fout.
void TstSchenkingControles::berekening()
{
    QFETCH(QStringList, algemeen);
    QFETCH(RijLijst, woningen);
    QFETCH(RijLijst, eerdere);
    QFETCH(RijLijst, gegevens);
    QFETCH(QString, melding);
    // The list for row numbers to delete is passed empty and not checked here; legeGegevens covers
    // it.
    OpnameMeldingen m;
    QList<qint64> leeg;
    QCOMPARE(CheckInvoerVoorCalcBerekening(rij(algemeen), woningen, eerdere, gegevens, m, leeg), melding.isEmpty());
    if (melding.isEmpty()) {
        QVERIFY(m.meldingen().isEmpty());
    } else {
        QCOMPARE(m.meldingen().size(), 1);
        QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
        QCOMPARE(m.meldingen().first().tekst, melding);
    }
}

void TstSchenkingControles::leeftijd_data()
{
    QTest::addColumn<QString>("geboren");
    QTest::addColumn<bool>("gevraagd");
    // The gift date in Goed is 2015-06-01. Born 1997-06-02, the child is 17 on that day; born
    // 1997-06-01, exactly 18; born 1975-06-02, 39; born 1975-06-01, 40. Only ages outside 18 to 39
    // trigger the question.
    QTest::newRow("17") << "1997-06-02" << true;
    QTest::newRow("18") << "1997-06-01" << false;
    QTest::newRow("39") << "1975-06-02" << false;
    QTest::newRow("40") << "1975-06-01" << true;
}

void TstSchenkingControles::leeftijd()
{
    QFETCH(QString, geboren);
    QFETCH(bool, gevraagd);
    const Rij alg = rij(met({"VrijstEenmaligVerhoogd=J", "VerkGeboortedatum=" + geboren}));
    const QString vraag =
        "De eenmalig verhoogde vrijstelling mag alleen toegepast worden\nals het kind ten minste 18 en maximaal 39 jaar is.\n"
        "Dit is bij de verkrijger niet het geval.\n"
        "Indien de verkrijger een echtgenoot of geregistreerde partner heeft,\n"
        "die wel ten minste 18 en maximaal 39 jaar is, dan kan de\n"
        "eenmalig verhoogde vrijstelling wel toegepast worden.\n\n"
        "Weet u zeker dat u door wilt gaan ?";
    // Each case runs once with Ok and once with Cancel as the standing answer. When the question
    // is asked, Ok lets the check pass and Cancel refuses.
    for (const auto antwoord : {Meldingen::Antwoord::Ok, Meldingen::Antwoord::Cancel}) {
        OpnameMeldingen m;
        m.zetStandaardAntwoord(antwoord);
        QList<qint64> leeg;
        const bool goed = CheckInvoerVoorCalcBerekening(alg, {}, {}, GeldItem, m, leeg);
        QCOMPARE(goed, !gevraagd || antwoord == Meldingen::Antwoord::Ok);
        if (gevraagd) {
            QCOMPARE(m.meldingen().size(), 1);
            QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Bevestiging);
            QCOMPARE(m.meldingen().first().tekst, vraag);
        } else {
            QVERIFY(m.meldingen().isEmpty());
        }
    }
}

// Row numbers 7, 8 and 9 are set so the list of rows to delete can be compared.
void TstSchenkingControles::legeGegevens()
{
    Rij leeg = rij({});
    leeg.zetRowid(7);
    Rij alleenOmschrijving = rij({"Omschrijving=iets"});
    alleenOmschrijving.zetRowid(8);
    Rij nulBedrag = rij({"Categorie=1", "Bedrag=0"});
    nulBedrag.zetRowid(9);
    const RijLijst gegevens{leeg, alleenOmschrijving, nulBedrag};

    // The empty row is named for deletion even though a later check fails on another row.
    OpnameMeldingen m;
    QList<qint64> weg;
    QVERIFY(!CheckInvoerVoorCalcBerekening(rij(Goed), {}, {}, gegevens, m, weg));
    // Only the row without any fields is listed. The description-only row and the zero-amount row
    // stay.
    QCOMPARE(weg, QList<qint64>{7});

    // A check before the clean-up stops it.
    QVERIFY(!CheckInvoerVoorCalcBerekening(rij(met({"DatumSchenking="})), {}, {}, gegevens, m, weg));
    QVERIFY(weg.isEmpty());
}

void TstSchenkingControles::printen_data()
{
    QTest::addColumn<QStringList>("algemeen");
    QTest::addColumn<QString>("melding");
    const QString gift = "Bij de vragen is aangegeven dat er sprake is van een gift.\n"
                         "U dient dan ook de bijbehorende toelichtingen in te vullen.";
    // Adds the recipient's number and a payer of 1 to Goed, as printing needs both.
    const QStringList printbaar = met({"VerkSofinummer=123456782", "WieBetaaldSchenkingsrecht=1"});
    // Same replacement as met, but starting from printbaar instead of Goed.
    auto plus = [&](const QStringList &extra) {
        QStringList uit = printbaar;
        for (const QString &p : extra) {
            const QString veld = p.section(u'=', 0, 0) + u'=';
            uit.removeIf([&](const QString &q) { return q.startsWith(veld); });
            if (!p.endsWith(u'='))
                uit << p;
        }
        return uit;
    };

    QTest::newRow("alles goed") << printbaar << "";
    // A gift needs both the legal act and the details. Either one alone gives the same message.
    QTest::newRow("1 gift zonder rechtshandeling") << plus({"SchenkingOokGift=J", "GiftGegevens=x"}) << gift;
    QTest::newRow("2 gift zonder gegevens") << plus({"SchenkingOokGift=J", "GiftRechtshandeling=x"}) << gift;
    QTest::newRow("gift volledig") << plus({"SchenkingOokGift=J", "GiftRechtshandeling=x", "GiftGegevens=y"}) << "";
    QTest::newRow("3 bedrijfsopvolging leeg") << plus({"OndernemingAandelen=J"})
                                              << "Bij de vragen is aangegeven dat er sprake is van ondernemingsvermogen.\n"
                                                 "U dient dan ook de vraag over bedrijfsopvolging in te vullen.";
    QTest::newRow("4 akte zonder datum") << plus({"AkteGemaakt=J", "NotarisNaamPlaats=Mr. X, Utrecht"})
                                         << "Als er een akte gemaakt is dan dient de datum akte ingevuld te zijn.";
    QTest::newRow("5 akte zonder notaris") << plus({"AkteGemaakt=J", "DatumAkte=2015-06-01"})
                                           << "Als er een akte gemaakt is dan dient de naam/plaats notaris ingevuld te zijn.";
    QTest::newRow("6 geen naam") << plus({"VerkNaam="}) << "Bij de Verkrijger is de Naam niet ingevuld.";
    QTest::newRow("7 geen sofinummer") << plus({"VerkSofinummer="}) << "Bij de Verkrijger Piet\nis het Sofi-nummer niet ingevuld.";
    // Group 4 passes without the recipient's number; other groups need it.
    QTest::newRow("7 algemeen nut zonder sofinummer") << plus({"VerkSofinummer=", "VerkGroep=4"}) << "";
    // An empty payer gets a different text here than in the check before calculating.
    QTest::newRow("8 wie leeg") << plus({"WieBetaaldSchenkingsrecht="})
                                << "Er is nog niet aangegeven wie het schenkingsrecht betaalt,\nde schenker of de verkrijger.";
}

void TstSchenkingControles::printen()
{
    QFETCH(QStringList, algemeen);
    QFETCH(QString, melding);
    OpnameMeldingen m;
    // True exactly when no message is expected, and in that case no text is recorded at all.
    QCOMPARE(CheckInvoerVoorPrinten(rij(algemeen), m), melding.isEmpty());
    QCOMPARE(m.teksten(), melding.isEmpty() ? QStringList{} : QStringList{melding});
}

QTEST_GUILESS_MAIN(TstSchenkingControles)
#include "tst_schenkingcontroles.moc"
