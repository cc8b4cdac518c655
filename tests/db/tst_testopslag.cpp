#include "TestOpslag.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

// The places the tests get: on the server, each call a database of its own that starts empty.
class TstTestOpslag : public QObject
{
    Q_OBJECT
private slots:
    void everyPlaceIsFreshAndApart();
    void aTableCanBeMadeToRefuse();
};

namespace {
QSqlDatabase verbind(const QString &naam, const QString &plaats)
{
    const QUrl url(plaats);
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", naam);
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName());
    db.setHostName(QUrlQuery(url).queryItemValue("host", QUrl::FullyDecoded));
    return db;
}
} // namespace

void TstTestOpslag::everyPlaceIsFreshAndApart()
{
    if (!TestOpslag::opServer()) {
        // Without a server no new place is made: the default is SQLite in memory, and a folder
        // passes through as given.
        QCOMPARE(TestOpslag::nieuwePlaats(), QString(":memory:"));
        QCOMPARE(TestOpslag::nieuwePlaats("/een/map"), QString("/een/map"));
        return;
    }
    const QString a = TestOpslag::nieuwePlaats();
    const QString b = TestOpslag::nieuwePlaats("/een/map");
    // Giving a folder on the server still yields a different place.
    QVERIFY(a != b);
    QVERIFY2(a.startsWith("postgresql://"), qPrintable(a));
    {
        // The handles and queries must be destroyed before removeDatabase below, hence the inner
        // scope.
        QSqlDatabase da = verbind("a", a), db = verbind("b", b);
        QVERIFY(da.open());
        QVERIFY(db.open());
        QSqlQuery qa(da), qb(db);
        QVERIFY(qa.exec("CREATE TABLE t (x int)"));
        QVERIFY(qa.exec("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
        QVERIFY(qa.next());
        QCOMPARE(qa.value(0).toInt(), 1);
        // The count of 1 on a shows it started without public tables; 0 on b shows the table made
        // through a is not visible there.
        QVERIFY(qb.exec("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
        QVERIFY(qb.next());
        QCOMPARE(qb.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase("a");
    QSqlDatabase::removeDatabase("b");
}

// A refusal stops exactly the changes it names, on the rows it names, with its own text.
void TstTestOpslag::aTableCanBeMadeToRefuse()
{
    const QString plaats = TestOpslag::nieuwePlaats();
    {
        // On the server this is a QPSQL connection from the URL; otherwise it is SQLite, with the
        // place set as its database name.
        QSqlDatabase db = TestOpslag::opServer() ? verbind("w", plaats) : QSqlDatabase::addDatabase("QSQLITE", "w");
        if (!TestOpslag::opServer())
            db.setDatabaseName(plaats);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE \"Klanten\" (\"Achternaam\" text, \"Nr\" int)"));
        QString fout;
        // Only inserted rows whose Achternaam is 'Weigeren' are refused; fout receives the reason
        // if installing the refusal fails.
        QVERIFY2(TestOpslag::weiger(db, "Klanten", "AFTER INSERT", "NEW.\"Achternaam\" = 'Weigeren'", "schijf vol", &fout),
                 qPrintable(fout));
        // With no condition, every update of Nr is refused, while updates of other columns still
        // pass.
        QVERIFY2(TestOpslag::weiger(db, "Klanten", "BEFORE UPDATE OF \"Nr\"", {}, "nee", &fout), qPrintable(fout));
        QVERIFY(q.exec("INSERT INTO \"Klanten\" VALUES ('Goed', 1)"));
        QVERIFY(!q.exec("INSERT INTO \"Klanten\" VALUES ('Weigeren', 2)"));
        QVERIFY2(q.lastError().text().contains("schijf vol"), qPrintable(q.lastError().text()));
        QVERIFY(q.exec("UPDATE \"Klanten\" SET \"Achternaam\" = 'Ook goed'"));
        QVERIFY(!q.exec("UPDATE \"Klanten\" SET \"Nr\" = 3"));
        QVERIFY2(q.lastError().text().contains("nee"), qPrintable(q.lastError().text()));
        // Only the first row remains: the refused insert left nothing, the Achternaam update
        // applied, and Nr kept its value of 1.
        QVERIFY(q.exec("SELECT \"Achternaam\", \"Nr\" FROM \"Klanten\""));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Ook goed"));
        QCOMPARE(q.value(1).toInt(), 1);
        QVERIFY(!q.next());
    }
    QSqlDatabase::removeDatabase("w");
}

QTEST_GUILESS_MAIN(TstTestOpslag)
#include "tst_testopslag.moc"
