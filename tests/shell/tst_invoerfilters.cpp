/*
 * Data-driven Qt tests of the key filters, of the column spreading in GridKolommen::verdeel, of
 * FitGridColumns on a live QTableView, and of the per-user and per-machine stores in Register.
 * Each *_data method fills a QTest table. The slot of the same name without _data reads that table
 * with QFETCH and runs once per row. initTestCase runs before every other slot and points the
 * settings environment at a temporary folder that the test object owns, so register_ sees only
 * what it writes itself.
 */
#include "widgets/GridKolommen.h"
#include "widgets/InvoerFilters.h"
#include "core/Register.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The key filters, the column spreading and the registry-like store: small pieces of the shell.
class TstInvoerFilters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fresh settings folder per run: the stores start empty.
        QVERIFY(m_config.isValid());
        // This is set here, ahead of any Register call, because initTestCase runs first. Set
        // later, the stores would already have been found elsewhere.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    void filters_data();
    void filters();
    void verdeel_data();
    void verdeel();
    void kolommenPassen_data();
    void kolommenPassen();
    void register_();

private:
    // A member, not a local, so the folder lives until the test object is destroyed after the last
    // slot. QTemporaryDir removes it then.
    QTemporaryDir m_config;
};

using Filter = void (*)(QChar &);
// Registers the plain function-pointer type with the meta-type system, so addColumn and QFETCH can
// carry a filter in a data row.
Q_DECLARE_METATYPE(Filter)

static void posFloatKomma(QChar &c) { KeyPressPosFloat(c, u','); }

void TstInvoerFilters::filters_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("uit"); // "" = dropped

    // Character code 8 is backspace. It serves both as input and as the expected output, because
    // the filter must leave it unchanged.
    const QString bs(QChar(8));
    // Each table row expands character by character. Position i of in is fed to the filter and
    // position i of uit is what must come out, so both strings must have the same length.
    const struct {
        const char *naam;
        Filter f;
        const char16_t *in, *uit; // same length; '#' marks a dropped character
    } rijen[] = {
        {"PosNumber", KeyPressPosNumber, u"09-a ,.", u"09#####"},
        {"Number", KeyPressNumber, u"09-a+ ", u"09-###"},
        {"PosFloat komma", posFloatKomma, u"09,.-", u"09,##"},
        {"Sofinummer", KeyPressSofinummer, u"09ntvNTVa", u"09ntv####"},
        {"Letters", KeyPressLetters, u"azAZ. 1é", u"AZAZ####"},
        {"Postcode", KeyPressPostcode, u"az09AZ -", u"AZ09AZ##"},
        {"PostcodeSpatie", KeyPressPostcodeSpatie, u"az09 -", u"AZ09 #"},
        {"JN", KeyPressJN, u"jnJNyam1", u"JNJN####"},
        {"MV", KeyPressMV, u"mvMVjx", u"MVMV##"},
    };
    // Example: PosNumber with in "09-a ,." gives seven rows. '0' and '9' come out unchanged, and
    // '-', 'a', ' ', ',' and '.' each expect an empty string.
    for (const auto &r : rijen) {
        const QString in = QString::fromUtf16(r.in), uit = QString::fromUtf16(r.uit);
        for (int i = 0; i < in.size(); ++i)
            QTest::addRow("%s '%s'", r.naam, qPrintable(QString(in[i])))
                << r.f << QString(in[i]) << (uit[i] == u'#' ? QString() : QString(uit[i]));
        // Backspace passes every filter; a character above 255 none.
        QTest::addRow("%s backspace", r.naam) << r.f << bs << bs;
        QTest::addRow("%s euro", r.naam) << r.f << QStringLiteral("€") << QString();
    }
}

void TstInvoerFilters::filters()
{
    QFETCH(Filter, filter);
    QFETCH(QString, in);
    QFETCH(QString, uit);
    // Only the first character of the row's input is used. The filter edits it in place through
    // the reference.
    QChar c = in.at(0);
    filter(c);
    // A filter that drops a key leaves a null QChar. Mapping null to an empty QString lets that
    // result compare equal to the row's empty expectation.
    QCOMPARE(c.isNull() ? QString() : QString(c), uit);
}

void TstInvoerFilters::verdeel_data()
{
    QTest::addColumn<QList<int>>("breedtes");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("vast");
    QTest::addColumn<QList<int>>("verwacht");
    // 5 columns of 10 (+1 line each = 55) plus 20 fixed: 75 used, 28 spare = 5 each, rest 3.
    QTest::newRow("rest 3 over 5") << QList<int>{10, 10, 10, 10, 10} << 103 << 20 << QList<int>{16, 16, 16, 15, 15};
    // 102 is two columns of 50 plus one grid line each, with no fixed part. Nothing is spare, so
    // the widths stay as given.
    QTest::newRow("precies vol") << QList<int>{50, 50} << 102 << 0 << QList<int>{50, 50};
    // 90 is less than the 102 needed. The columns are not shrunk and keep their widths.
    QTest::newRow("te breed") << QList<int>{50, 50} << 90 << 0 << QList<int>{50, 50};
}

void TstInvoerFilters::verdeel()
{
    QFETCH(QList<int>, breedtes);
    QFETCH(int, grid);
    QFETCH(int, vast);
    QFETCH(QList<int>, verwacht);
    // The whole list is compared, so both the amount each column gains and which columns take the
    // leftover pixels are checked.
    QCOMPARE(GridKolommen::verdeel(breedtes, grid, vast), verwacht);
}

void TstInvoerFilters::kolommenPassen_data()
{
    // One, two and three digit row counts give row-number headers of different widths, which take
    // room from the five columns.
    QTest::addColumn<int>("rijen");
    QTest::newRow("een cijfer") << 3;
    QTest::newRow("twee cijfers") << 30;
    QTest::newRow("drie cijfers") << 300;
}

// Fitted to the grid, every column is wholly in view, the last one too, however wide the row
// numbers are.
void TstInvoerFilters::kolommenPassen()
{
    QFETCH(int, rijen);
    QStandardItemModel model(rijen, 5);
    for (int r = 0; r < rijen; ++r)
        for (int c = 0; c < 5; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("26.213,72")));
    QTableView grid;
    grid.setModel(&model);
    grid.resize(745, 300);
    grid.show();
    // Fitting waits until the view is shown and exposed, so its viewport has its real size.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.resizeColumnsToContents();
    // Called after resizeColumnsToContents, so the fitting starts from content widths.
    FitGridColumns(&grid);
    // Lets the layout and scroll-bar updates from the resize settle before anything is measured.
    QApplication::processEvents();
    const int laatste = model.columnCount() - 1;
    // The right edge of the last column, in viewport coordinates, must not pass the viewport's
    // width.
    QCOMPARE_LE(grid.columnViewportPosition(laatste) + grid.columnWidth(laatste), grid.viewport()->width());
    // A maximum of 0 means the horizontal scroll bar has no range, so no column sticks out.
    QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);
}

void TstInvoerFilters::register_()
{
    const QString key = Register::SleutelA2015;
    // A name that was never written reads back as an empty QString and is not an error.
    QCOMPARE(Register::RegReadCU(key, QStringLiteral("SorteerKlant")), QString());
    Register::RegWriteCU(key, QStringLiteral("SorteerKlant"), QStringLiteral("Postcode"));
    QCOMPARE(Register::RegReadCU(key, QStringLiteral("SorteerKlant")), QStringLiteral("Postcode"));
    // The same key written with or without the trailing separator is one key.
    QCOMPARE(Register::RegReadCU(QStringLiteral("Software\\Quira\\A2015"), QStringLiteral("SorteerKlant")),
             QStringLiteral("Postcode"));
    // The per-user store is not the per-machine one.
    QCOMPARE(Register::RegReadLM(key, QStringLiteral("SorteerKlant")), QString());
    // A write to the per-machine store reads back unchanged, just as in the per-user store.
    Register::RegWriteLM(key, QStringLiteral("Programma"), QStringLiteral("/opt/quira/quira-advies"));
    QCOMPARE(Register::RegReadLM(key, QStringLiteral("Programma")), QStringLiteral("/opt/quira/quira-advies"));
}

// QTEST_MAIN creates a full QApplication, which the QTableView and show() in kolommenPassen need.
QTEST_MAIN(TstInvoerFilters)
#include "tst_invoerfilters.moc"
