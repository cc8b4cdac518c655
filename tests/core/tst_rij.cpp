#include "core/Fout.h"
#include "core/Rij.h"
#include "schema/Velden.h"

#include <QtTest>

// A row that knows its table: typed keys read by position, a name the table does not have is a
// program fault instead of a silent empty value.
class TstRij : public QObject
{
    Q_OBJECT

private slots:
    void keysAndNamesReachTheSameValue();
    void unknownFieldIsRefused_data();
    void unknownFieldIsRefused();
    void looseRowKeepsAnyName();
    void keysAreGeneratedFromTheDeclarations();
};

void TstRij::keysAndNamesReachTheSameValue()
{
    Rij r(Tabellen::SucErfgenamen);
    QVERIFY(!r.heeft(Veld::SucErfgenamen::LegaatWaarde));
    QVERIFY(r.isLeeg(Veld::SucErfgenamen::LegaatWaarde));
    r.zet(Veld::SucErfgenamen::LegaatWaarde, Currency::fromRaw(12'345'6789));
    r.zet(Veld::SucErfgenamen::Naam, QStringLiteral("Jansen"));
    r.zet(QStringLiteral("legaatwaarde"), Currency::fromRaw(5));  // same field, any case
    QCOMPARE(r.bedrag(Veld::SucErfgenamen::LegaatWaarde).raw(), 5);
    QCOMPARE(r.tekst(QStringLiteral("Naam")), QStringLiteral("Jansen"));
    // Present fields are named as the table declares them, in the order they were set.
    QCOMPARE(r.velden(), (QStringList{QStringLiteral("LegaatWaarde"), QStringLiteral("Naam")}));
    r.maakLeeg(Veld::SucErfgenamen::Naam);
    QVERIFY(r.isLeeg(QStringLiteral("Naam")));
    QVERIFY(r.heeft(QStringLiteral("Naam")));

    const Rij kopie = r;
    QCOMPARE(kopie.bedrag(Veld::SucErfgenamen::LegaatWaarde).raw(), 5);
    QCOMPARE(kopie.tabel()->naam, QStringLiteral("SucErfgenamen"));
}

void TstRij::unknownFieldIsRefused_data()
{
    QTest::addColumn<int>("geval");
    QTest::newRow("misspelt name read") << 0;
    QTest::newRow("misspelt name written") << 1;
    QTest::newRow("misspelt name tested") << 2;
    QTest::newRow("key of another table") << 3;
    QTest::newRow("key on a loose row") << 4;
}

void TstRij::unknownFieldIsRefused()
{
    QFETCH(int, geval);
    Rij r(Tabellen::SucErfgenamen);
    Rij los;
    try {
        switch (geval) {
        case 0: (void)r.bedrag(QStringLiteral("LegaatWaard")); break;
        case 1: r.zet(QStringLiteral("LegaatWaard"), Currency()); break;
        case 2: (void)r.heeft(QStringLiteral("LegaatWaard")); break;
        case 3: (void)r.tekst(Veld::Klanten::Achternaam); break;
        case 4: (void)los.tekst(Veld::Klanten::Achternaam); break;
        }
        QFAIL("no fault raised");
    } catch (const ProgrammaFout &f) {
        QVERIFY(f.tekst().contains(geval >= 3 ? QStringLiteral("Achternaam") : QStringLiteral("LegaatWaard")));
    }
    QVERIFY(r.velden().isEmpty()); // nothing half-set
}

void TstRij::looseRowKeepsAnyName()
{
    Rij los;
    los.zet(QStringLiteral("Iets"), 3);
    QCOMPARE(los.geheel(QStringLiteral("iets")), 3);
    QVERIFY(los.isLeeg(QStringLiteral("AndersIets")));
    QVERIFY(los.tabel() == nullptr);
}

void TstRij::keysAreGeneratedFromTheDeclarations()
{
    // Every declared field has a key at its own position: the generator and the declarations
    // cannot drift apart.
    const auto &tabel = Schema::tabelVan(Tabellen::SucErfgenamen);
    QCOMPARE(tabel.velden[std::size_t(Veld::SucErfgenamen::LegaatWaarde.positie)].naam,
             QStringLiteral("LegaatWaarde"));
    QCOMPARE(tabel.velden[std::size_t(Veld::SucErfgenamen::LegaatWaarde.positie)].type, Schema::Veldtype::Currency);
    QCOMPARE(Schema::tabelVan(Tabellen::Klanten).naam, QStringLiteral("Klanten"));
    QCOMPARE(QString::fromUtf8(Veld::Klanten::Klantnr.naam), QStringLiteral("Klantnr"));
}

QTEST_APPLESS_MAIN(TstRij)
#include "tst_rij.moc"
