#include "TestOpslag.h"

#include <QSqlDatabase>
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
        QCOMPARE(TestOpslag::nieuwePlaats(), QString(":memory:"));
        QCOMPARE(TestOpslag::nieuwePlaats("/een/map"), QString("/een/map"));
        return;
    }
    const QString a = TestOpslag::nieuwePlaats();
    const QString b = TestOpslag::nieuwePlaats("/een/map");
    QVERIFY(a != b);
    QVERIFY2(a.startsWith("postgresql://"), qPrintable(a));
    {
        QSqlDatabase da = verbind("a", a), db = verbind("b", b);
        QVERIFY(da.open());
        QVERIFY(db.open());
        QSqlQuery qa(da), qb(db);
        QVERIFY(qa.exec("CREATE TABLE t (x int)"));
        QVERIFY(qa.exec("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
        QVERIFY(qa.next());
        QCOMPARE(qa.value(0).toInt(), 1);
        QVERIFY(qb.exec("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
        QVERIFY(qb.next());
        QCOMPARE(qb.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase("a");
    QSqlDatabase::removeDatabase("b");
}

QTEST_GUILESS_MAIN(TstTestOpslag)
#include "tst_testopslag.moc"
