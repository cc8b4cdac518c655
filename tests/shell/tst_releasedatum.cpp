/*
 * Loads the shipped library by name at run time, resolves its exported GetReleaseDate function,
 * and checks the three integers it writes through its pointer arguments.
 */
#include <QLibrary>
#include <QTest>

// Another program finds the release date by loading the shipped library at run time.
class TstReleaseDatum : public QObject
{
    Q_OBJECT
private slots:
    void geladenEnAangeroepen()
    {
        QLibrary lib(QStringLiteral(QUIRA_RELEASE_LIB));
        QVERIFY2(lib.load(), qPrintable(lib.errorString()));
        using Functie = void (*)(int *, int *, int *);
        // resolve returns null when the symbol is absent, which the next check reports. The cast
        // assumes the export takes three int pointers.
        const auto f = reinterpret_cast<Functie>(lib.resolve("GetReleaseDate"));
        QVERIFY2(f, qPrintable(lib.errorString()));
        int jaar = 0, maand = 0, dag = 0;
        f(&jaar, &maand, &dag);
        QCOMPARE(jaar, 2016);
        QCOMPARE(maand, 5);
        QCOMPARE(dag, 31);
        // Null year and day pointers must not break the call. The month still reads as before.
        f(nullptr, &maand, nullptr);
        QCOMPARE(maand, 5);
    }
};

QTEST_GUILESS_MAIN(TstReleaseDatum)
#include "tst_releasedatum.moc"
