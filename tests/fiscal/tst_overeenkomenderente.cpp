#include "LiteralOvereenkomendeRente.h"
#include "fiscal/Fiscaal.h"

#include <QRandomGenerator>
#include <QtTest>

// The search for the compound percentage halves its range instead of trying every step. That is
// only sound when the grown capital never falls as the percentage rises; both are checked here
// against the step-by-step reference, rounding ties included.
class TstOvereenkomendeRente : public QObject
{
    Q_OBJECT
private slots:
    void groeiStijgtMetPercentage();
    void gelijkAanStapVoorStap();
};

void TstOvereenkomendeRente::groeiStijgtMetPercentage()
{
    // Steps ending in 50 make the first year's growth of the notional capital an exact half of
    // a ten-thousandth, so every range below crosses many rounding ties.
    const struct { int jaren; std::int64_t van, tot; } reeksen[] = {
        {1, 1, 3000}, {2, 1, 3000}, {10, 19000, 21000}, {50, 35000, 37500}, {50, 99000, 100000},
    };
    for (const auto &r : reeksen) {
        Currency vorige = literalGroei(r.jaren, r.van);
        for (std::int64_t stap = r.van + 1; stap <= r.tot; ++stap) {
            const Currency v = literalGroei(r.jaren, stap);
            QVERIFY2(vorige <= v, qPrintable(QStringLiteral("n=%1 stap=%2").arg(r.jaren).arg(stap)));
            vorige = v;
        }
    }
}

void TstOvereenkomendeRente::gelijkAanStapVoorStap()
{
    QList<QPair<int, std::int64_t>> paren; // (years, percentage in ten-thousandths)
    for (int n : {0, 1, 2, 3, 5, 10, 25, 49, 50})
        for (std::int64_t p : {10000, 25000, 42500, 99000, 100000, 100002, 120000})
            paren.append({n, p});
    paren.append({50, 99000});
    for (std::int64_t p : {-10000, -1, 1, 3}) // negative and tiny rates
        paren.append({7, p});
    // Targets on an exact half of a ten-thousandth: n x p ends in 50.
    for (std::int64_t p : {50, 150, 1250, 33350, 99950})
        paren.append({1, p});
    for (std::int64_t p : {25, 75, 20025, 45075})
        paren.append({2, p});
    for (std::int64_t p : {5, 15, 23335, 40005})
        paren.append({10, p});
    QRandomGenerator rnd(20150531);
    for (int i = 0; i < 60; ++i) { // more target ties at random
        const int n = 2 * rnd.bounded(25) + 1;
        paren.append({n, 100 * rnd.bounded(1, 1100) + 50});
    }
    for (int i = 0; i < 200; ++i)
        paren.append({rnd.bounded(0, 51), rnd.bounded(1, 110001)});

    for (const auto &[n, p] : paren) {
        const Currency percentage = Currency::fromRaw(p);
        QVERIFY2(Fiscaal::BerekenOvereenkomendeRente(n, percentage) == literalOvereenkomendeRente(n, percentage),
                 qPrintable(QStringLiteral("n=%1 p=%2").arg(n).arg(percentage.toDecimalString())));
    }
}

QTEST_APPLESS_MAIN(TstOvereenkomendeRente)
#include "tst_overeenkomenderente.moc"
