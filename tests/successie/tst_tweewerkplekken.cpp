// Two workstations on one database file, as two processes: each creates and edits clients
// (competing for the same client codes) and calculates its own inheritance return. Afterwards
// every change a workstation saw committed is in the file, no code is there twice, and every
// save that was refused was told to the user in Dutch.
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "schema/Velden.h"
#include "successie/TDataModuleSuccessie.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int Bewerkingen = 300;
constexpr int Codes = 40; // few codes for many attempts: the workstations collide often

// A refusal the user can act on: a code already given out, or a lock that another workstation
// held for longer than the busy time-out (5 s). A lock reported without that wait is the fault
// this test is for: a transaction that read first and could not then get the write lock.
bool bekendeWeigering(const QString &regel)
{
    const qint64 ms = regel.section(u' ', 0, 0).toLongLong();
    const QString tekst = regel.section(u' ', 1);
    if (tekst == Database::BezetTekst)
        return ms >= 4000;
    return tekst.startsWith(QStringLiteral("Klantcode ")) && tekst.endsWith(QStringLiteral(" bestaat al."));
}

// One workstation. Writes one line per outcome on standard output for the test to check:
// NIEUW nr code | GEWIJZIGD nr woonplaats | BEREKEND nr | GEWEIGERD ms text, with the time the
// operation took before it was refused.
int werkplek(const QString &map, int nummer)
{
    QTextStream uit(stdout);
    QString fout;
    const QString verbinding = QStringLiteral("werkplek");
    if (!Database::open(verbinding, map, false, &fout)) {
        uit << "GEWEIGERD " << fout << Qt::endl;
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(verbinding, false);
    HuidigeKlant klant;
    TDataModuleAdvies advies(db, klant);
    OpnameMeldingen meldingen;
    TDataModuleSuccessie successie(db, meldingen, klant);
    QRandomGenerator toeval(nummer * 7919);
    QElapsedTimer klok;
    klok.start();
    const auto weiger = [&](const QString &tekst) {
        uit << "GEWEIGERD " << klok.elapsed() << ' ' << QString(tekst).replace(u'\n', u' ') << Qt::endl;
    };

    // The deceased whose return this workstation calculates.
    qint64 overledene = 0;
    try {
        Rij k(Tabellen::Klanten);
        k.zet(QStringLiteral("Achternaam"), QStringLiteral("Overledene %1").arg(nummer));
        k.zet(QStringLiteral("Geslacht"), QStringLiteral("M"));
        k.zet(QStringLiteral("Geboortedatum"), QDate(1940, 3, 12));
        k.zet(QStringLiteral("Overlijdensdatum"), QDate(2015, 6, 1));
        overledene = advies.StoreKlant(k);
        Transactie t(db);
        Rij a(Tabellen::SucAlgemeen);
        a.zet(QStringLiteral("KlantNr"), overledene);
        a.zet(QStringLiteral("GemeenschapVanGoederen"), QStringLiteral("N"));
        a.zet(QStringLiteral("TestamentGemaakt"), QStringLiteral("N"));
        Database::voegToe(db, QStringLiteral("SucAlgemeen"), a);
        t.commit();
    } catch (const DatabaseFout &e) {
        weiger(e.tekst());
        return 1;
    }

    QList<qint64> eigen;
    for (int i = 0; i < Bewerkingen; ++i) {
        klok.start();
        const int soort = toeval.bounded(3);
        if (soort == 0 || eigen.isEmpty()) {
            const QString code = QStringLiteral("K\"%1").arg(toeval.bounded(Codes));
            Rij k(Tabellen::Klanten);
            k.zet(QStringLiteral("Klantcode"), code);
            k.zet(QStringLiteral("Achternaam"), QStringLiteral("Klant %1-%2").arg(nummer).arg(i));
            try {
                const qint64 nr = advies.StoreKlant(k);
                eigen << nr;
                uit << "NIEUW " << nr << ' ' << code << Qt::endl;
            } catch (const DatabaseFout &e) {
                weiger(e.tekst());
            }
        } else if (soort == 1) {
            const qint64 nr = eigen[toeval.bounded(int(eigen.size()))];
            Rij k = advies.KlantRij(nr);
            const QString plaats = QStringLiteral("Plaats %1-%2").arg(nummer).arg(i);
            k.zet(QStringLiteral("Woonplaats"), plaats);
            try {
                advies.StoreKlant(k);
                uit << "GEWIJZIGD " << nr << ' ' << plaats << Qt::endl;
            } catch (const DatabaseFout &e) {
                weiger(e.tekst());
            }
        } else {
            klant.zetKlantNr(overledene);
            meldingen.wis();
            if (successie.CalculateSaldo() && successie.CalculateBerekening())
                uit << "BEREKEND " << overledene << Qt::endl;
            else
                for (const QString &tekst : meldingen.teksten())
                    weiger(tekst);
        }
    }
    db = QSqlDatabase();
    Database::sluit(verbinding);
    return 0;
}

} // namespace

class TstTweeWerkplekken : public QObject
{
    Q_OBJECT
private slots:
    void nietsVerlorenNietsDubbel();
};

void TstTweeWerkplekken::nietsVerlorenNietsDubbel()
{
    QTemporaryDir dir;
    QString fout;
    {
        QVERIFY2(Database::open("opzet", dir.path(), true, &fout), qPrintable(fout));
        QVERIFY2(Database::maakSchema(QSqlDatabase::database("opzet", false), &fout), qPrintable(fout));
        Database::sluit("opzet");
    }
    QProcess een, twee;
    for (auto [p, n] : {std::pair{&een, 1}, std::pair{&twee, 2}})
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--werkplek"), dir.path(), QString::number(n)});
    QStringList regels;
    for (QProcess *p : {&een, &twee}) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
        regels += QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    QVERIFY2(Database::open("controle", dir.path(), false, &fout), qPrintable(fout));
    QSqlDatabase db = QSqlDatabase::database("controle", false);
    QHash<qint64, QString> codes, plaatsen;
    int nieuw = 0, geweigerd = 0, berekend = 0;
    QStringList onbekend;
    for (const QString &regel : regels) {
        const QString soort = regel.section(u' ', 0, 0);
        const QString rest = regel.section(u' ', 1);
        if (soort == QStringLiteral("NIEUW")) {
            codes.insert(rest.section(u' ', 0, 0).toLongLong(), rest.section(u' ', 1));
            ++nieuw;
        } else if (soort == QStringLiteral("GEWIJZIGD")) {
            plaatsen.insert(rest.section(u' ', 0, 0).toLongLong(), rest.section(u' ', 1)); // last one wins
        } else if (soort == QStringLiteral("BEREKEND")) {
            ++berekend;
        } else if (soort == QStringLiteral("GEWEIGERD") && bekendeWeigering(rest)) {
            ++geweigerd;
        } else {
            onbekend << regel;
        }
    }
    QVERIFY2(onbekend.isEmpty(), qPrintable(onbekend.join(u'\n')));
    qInfo("%d clients created, %d edits, %d calculations, %d refusals", nieuw, int(plaatsen.size()), berekend,
          geweigerd);
    // The codes really collided, and both outcomes happened.
    QVERIFY(nieuw > 0 && geweigerd > 0 && berekend > 0);

    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        const Rij k = Database::lees(db, "Klanten", "\"Klantnr\" = :nr", {{"nr", it.key()}}).value(0);
        QCOMPARE(k.tekst("Klantcode"), it.value());
        if (plaatsen.contains(it.key()))
            QCOMPARE(k.tekst("Woonplaats"), plaatsen.value(it.key()));
    }
    QCOMPARE(Database::waarde(db, "SELECT count(*) FROM (SELECT 1 FROM \"Klanten\" WHERE \"Klantcode\" IS NOT NULL "
                                  "GROUP BY \"Klantcode\" HAVING count(*) > 1)").toInt(), 0);
    QCOMPARE(Database::waarde(db, "SELECT count(*) FROM \"Klanten\" WHERE \"Klantcode\" IS NOT NULL").toInt(), nieuw);
    // Each workstation's return has its calculated totals.
    QCOMPARE(Database::waarde(db, "SELECT count(DISTINCT \"KlantNr\") FROM \"SucTotaal\"").toInt(), 2);
    db = QSqlDatabase();
    Database::sluit("controle");
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("--werkplek"))
        return werkplek(args[2], args[3].toInt());
    TstTweeWerkplekken t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tweewerkplekken.moc"
