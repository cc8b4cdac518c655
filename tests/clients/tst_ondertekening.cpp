/*
 * Checks how FillMemoOndertekening turns a Consulentgegevens record into the lines of the
 * signature block: contact person, office name, address, one line for postcode and town, and
 * telephone. kantoor() supplies fixed office data, and metVlaggen() sets the six optional show
 * flags on a copy of it. The table rows cover chosen flag settings and empty fields, the
 * exhaustive test rebuilds the expected block for all 729 flag settings, and the last test reads a
 * stored Consulent row through TDataModuleAdvies from an in-memory database.
 */
#include "clients/Ondertekening.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "db/Database.h"

#include <QTest>

// The signature block under every printed report.
class TstOndertekening : public QObject
{
    Q_OBJECT
private slots:
    void blok_data();
    void blok();
    void elkeCombinatieVanVlaggen();
    void uitDeOpgeslagenRij();
};

namespace {

// Every field differs from the others, so a line in the wrong place or a missing line fails the
// list comparison.
Consulentgegevens kantoor()
{
    Consulentgegevens c;
    c.naam = QStringLiteral("Notariskantoor De Vries");
    c.adres = QStringLiteral("Herengracht 12");
    c.postcode = QStringLiteral("1015BK");
    c.woonplaats = QStringLiteral("Amsterdam");
    c.telefoon = QStringLiteral("0205551234");
    c.contactpersoon = QStringLiteral("mr. J. de Vries");
    return c;
}

// Flags in the order contact, name, address, postcode, town, telephone: '-' unset, 'J' shown,
// 'N' hidden.
Consulentgegevens metVlaggen(Consulentgegevens c, const char *vlaggen)
{
    // Pointers in the same order as the flag characters, so character i sets flag i; vlaggen must
    // hold at least six characters. For example, "JJJNJJ" sets showPostcode to false and every
    // other flag to true.
    std::optional<bool> *v[] = {&c.showContactnaam, &c.showNaam, &c.showAdres,
                                &c.showPostcode, &c.showPlaats, &c.showTelefoon};
    for (int i = 0; i < 6; ++i)
        *v[i] = vlaggen[i] == '-' ? std::nullopt : std::optional<bool>(vlaggen[i] == 'J');
    return c;
}

} // namespace

// Contact person and postcode are columns so that rows can empty them. A shown but empty contact
// person still takes its line, while an empty postcode with a hidden town leaves no postal line.
void TstOndertekening::blok_data()
{
    QTest::addColumn<QString>("vlaggen");
    QTest::addColumn<QString>("contactpersoon");
    QTest::addColumn<QString>("postcode");
    QTest::addColumn<QStringList>("regels");

    const QString cp = QStringLiteral("mr. J. de Vries");
    const QString pc = QStringLiteral("1015BK");
    QTest::newRow("nieuw record: alles") << "------" << cp << pc
        << QStringList{cp, "Notariskantoor De Vries", "Herengracht 12", "1015BK  Amsterdam", "0205551234"};
    QTest::newRow("alles aangevinkt") << "JJJJJJ" << cp << pc
        << QStringList{cp, "Notariskantoor De Vries", "Herengracht 12", "1015BK  Amsterdam", "0205551234"};
    QTest::newRow("postcode verborgen: plaats zonder spaties") << "JJJNJJ" << cp << pc
        << QStringList{cp, "Notariskantoor De Vries", "Herengracht 12", "Amsterdam", "0205551234"};
    QTest::newRow("plaats verborgen: postcode zonder spaties") << "JJJJNJ" << cp << pc
        << QStringList{cp, "Notariskantoor De Vries", "Herengracht 12", "1015BK", "0205551234"};
    QTest::newRow("beide verborgen: geen postregel") << "JJJNNJ" << cp << pc
        << QStringList{cp, "Notariskantoor De Vries", "Herengracht 12", "0205551234"};
    QTest::newRow("contactpersoon leeg: begint met lege regel") << "------" << "" << pc
        << QStringList{"", "Notariskantoor De Vries", "Herengracht 12", "1015BK  Amsterdam", "0205551234"};
    QTest::newRow("postcode leeg en plaats verborgen: geen postregel") << "JJJJNJ" << cp << ""
        << QStringList{cp, "Notariskantoor De Vries", "Herengracht 12", "0205551234"};
    QTest::newRow("niets aangevinkt") << "NNNNNN" << cp << pc << QStringList{};
    // The telephone flag is unset here, and the expected line shows that unset prints the item
    // just as 'J' does.
    QTest::newRow("alleen telefoon") << "NNNNN-" << cp << pc << QStringList{"0205551234"};
}

void TstOndertekening::blok()
{
    QFETCH(QString, vlaggen);
    QFETCH(QString, contactpersoon);
    QFETCH(QString, postcode);
    QFETCH(QStringList, regels);
    // The row's contact person and postcode replace kantoor()'s values only after the flags are
    // applied.
    Consulentgegevens c = metVlaggen(kantoor(), vlaggen.toLatin1().constData());
    c.contactpersoon = contactpersoon;
    c.postcode = postcode;
    QCOMPARE(FillMemoOndertekening(c), regels);
}

void TstOndertekening::elkeCombinatieVanVlaggen()
{
    // All 729 settings of the six flags (unset, shown, hidden). Unset must act exactly as shown,
    // every shown item keeps its fixed place, and no hidden item leaks into the block.
    const char keuzes[] = {'-', 'J', 'N'};
    const Consulentgegevens k = kantoor();
    // The code is read in base 3, one digit per flag. For code 5, digit 0 is 2 ('N') and digit 1
    // is 1 ('J'), and all higher digits are 0 ('-'), which gives "NJ----" with alsGetoond
    // "NJJJJJ".
    for (int code = 0; code < 729; ++code) {
        // Seven zeroed bytes leave a terminating null after the six flags, so the array can serve
        // as the QVERIFY2 message.
        char vlaggen[7] = {};
        char alsGetoond[7] = {};
        for (int i = 0, rest = code; i < 6; ++i, rest /= 3) {
            vlaggen[i] = keuzes[rest % 3];
            alsGetoond[i] = vlaggen[i] == '-' ? 'J' : vlaggen[i];
        }
        const QStringList regels = FillMemoOndertekening(metVlaggen(k, vlaggen));
        QCOMPARE(regels, FillMemoOndertekening(metVlaggen(k, alsGetoond)));

        QStringList verwacht;
        auto aan = [&](int i) { return alsGetoond[i] == 'J'; };
        if (aan(0)) verwacht << k.contactpersoon;
        if (aan(1)) verwacht << k.naam;
        if (aan(2)) verwacht << k.adres;
        // Both parts shown are joined by two spaces, and with only one part shown that part stands
        // alone.
        if (aan(3) && aan(4)) verwacht << k.postcode + QStringLiteral("  ") + k.woonplaats;
        else if (aan(3)) verwacht << k.postcode;
        else if (aan(4)) verwacht << k.woonplaats;
        if (aan(5)) verwacht << k.telefoon;
        QVERIFY2(regels == verwacht, vlaggen);
    }
}

void TstOndertekening::uitDeOpgeslagenRij()
{
    // A record stored without flags (null in the store) prints every item; a stored false hides.
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst"), QStringLiteral(":memory:"), true, &fout), qPrintable(fout));
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("tst"));
        QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
        HuidigeKlant klant;
        TDataModuleAdvies dm(db, klant);
        // With no Consulent row stored, every item prints but is blank, and the postal line is
        // only its two-space separator.
        QCOMPARE(dm.FillMemoOndertekening(), (QStringList{"", "", "", "  ", ""}));

        Rij r;
        r.zet(QStringLiteral("INT_Naam"), QStringLiteral("Kantoor \"Het Anker\""));
        r.zet(QStringLiteral("INT_Woonplaats"), QStringLiteral("Zwolle"));
        r.zet(QStringLiteral("ContactPersoon"), QStringLiteral("A. Jansen"));
        r.zet(QStringLiteral("ShowPostcode"), false);
        r.zet(QStringLiteral("ShowAdres"), false);
        r.zet(QStringLiteral("ShowTelefoon"), true);
        Database::voegToe(db, QStringLiteral("Consulent"), r);
        // Address and postcode are stored false and hidden, while the flags left null still show.
        // The town stands alone, and the telephone is shown true but empty, so it prints as an
        // empty line.
        QCOMPARE(dm.FillMemoOndertekening(), (QStringList{"A. Jansen", "Kantoor \"Het Anker\"", "Zwolle", ""}));
    }
    // The inner block ends db and dm first, so no handle still uses the connection when it is
    // closed by name.
    Database::sluit(QStringLiteral("tst"));
}

QTEST_GUILESS_MAIN(TstOndertekening)
#include "tst_ondertekening.moc"
