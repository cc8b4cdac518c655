/*
 * Checks of the shared style made on drawn pixels. Each test builds widgets inside a window from
 * venster(), grabs them into an image, and measures brightness with qGray over a rectangle: donker
 * counts dark pixels and gemiddeld takes the mean. All thresholds are on the 0 to 255 gray scale.
 * The last test needs no window and checks that AfkapLabel shortens only the text it shows.
 */
#include "widgets/AfkapLabel.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

int helderheid(QRgb c)
{
    // qGray weighs red, green and blue into one value from 0 to 255. Every threshold in this file
    // is on that scale.
    return qGray(c);
}

// The number of pixels darker than `grens` inside `r` of `beeld`.
int donker(const QImage &beeld, const QRect &r, int grens = 90)
{
    int n = 0;
    // The bounds are inclusive, because r.bottom() and r.right() are the last pixels inside r.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (helderheid(beeld.pixel(x, y)) < grens)
                ++n;
    return n;
}

int gemiddeld(const QImage &beeld, const QRect &r)
{
    qint64 som = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            som += helderheid(beeld.pixel(x, y));
    // The sum is divided by width times height and the mean is truncated, so r must hold at least
    // one pixel.
    return int(som / (qint64(r.width()) * r.height()));
}

// A window of the common look: white text on dark blue, the shared style sheet.
std::unique_ptr<QWidget> venster()
{
    // Returned as unique_ptr so each test owns its window. Child widgets created with w.get() as
    // parent go with it.
    auto w = std::make_unique<QWidget>();
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Kleuren::achtergrond());
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    // Without autoFillBackground the dark Window colour would not be painted behind the children,
    // and the brightness measurements would not be made against it.
    w->setAutoFillBackground(true);
    w->setStyleSheet(Stijl::blad());
    return w;
}

} // namespace

// What the user must be able to read, measured on the drawn pixels of the shared style.
class TstStijl : public QObject
{
    Q_OBJECT
private slots:
    void vinkjeZichtbaar();
    void gekozenTabbladValtOp();
    void menuLeesbaar();
    void uitgeschakeldPaneelOogtUitgeschakeld();
    void langeTekstMetBeletselteken();
};

void TstStijl::vinkjeZichtbaar()
{
    auto w = venster();
    auto *c = new QCheckBox(QStringLiteral("Gehuwd / geregistreerd partner"), w.get());
    c->setGeometry(0, 0, 230, 20);
    w->resize(240, 24);
    w->show();
    // Only the top-left 20x20 square is counted, so the dark pixels of the label's letters do not
    // count.
    const QRect vakje(0, 0, 20, 20);
    const int leeg = donker(c->grab().toImage(), vakje);
    c->setChecked(true);
    const int aan = donker(c->grab().toImage(), vakje);
    // The tick adds a clearly visible dark mark to the box.
    QVERIFY2(aan - leeg >= 12, qPrintable(QStringLiteral("%1 -> %2").arg(leeg).arg(aan)));
}

void TstStijl::gekozenTabbladValtOp()
{
    auto w = venster();
    auto *tabs = new QTabBar(w.get());
    for (const char *t : {"Overzicht klanten", "Advies programma's", "Financiële programma's"})
        tabs->addTab(QString::fromUtf8(t));
    // Index 1 is the selected tab and index 0 serves as the unselected one to compare against.
    tabs->setCurrentIndex(1);
    tabs->adjustSize();
    w->resize(tabs->size());
    w->show();
    const QImage beeld = tabs->grab().toImage();
    // Each tab rectangle is shrunk by 2 pixels on every side, so the tab borders stay out of the
    // mean.
    const int gekozen = gemiddeld(beeld, tabs->tabRect(1).adjusted(2, 2, -2, -2));
    const int ander = gemiddeld(beeld, tabs->tabRect(0).adjusted(2, 2, -2, -2));
    // The selected tab must be more than 80 gray levels brighter on average than an unselected
    // one.
    QVERIFY2(gekozen - ander > 80, qPrintable(QStringLiteral("%1 vs %2").arg(gekozen).arg(ander)));
}

void TstStijl::menuLeesbaar()
{
    auto w = venster();
    auto *balk = new QMenuBar(w.get());
    balk->addMenu(QStringLiteral("Bestand"));
    balk->adjustSize();
    w->resize(balk->size());
    w->show();
    const QImage beeld = balk->grab().toImage();
    // Only the rectangle of the first menu title is measured, not the empty bar beside it.
    const QRect r = balk->actionGeometry(balk->actions().first());
    // Light bar, dark letters.
    QVERIFY(gemiddeld(beeld, r) > 170);
    // More than 20 pixels darker than 60 shows that letters are drawn, not just a light fill.
    QVERIFY(donker(beeld, r, 60) > 20);
}

void TstStijl::uitgeschakeldPaneelOogtUitgeschakeld()
{
    auto w = venster();
    auto *aan = new PanelKnop(QStringLiteral("Middeling"), w.get());
    auto *uit = new PanelKnop(QStringLiteral("Middeling"), w.get());
    aan->setGeometry(0, 0, 200, 34);
    uit->setGeometry(0, 40, 200, 34);
    uit->setEnabled(false);
    w->resize(200, 80);
    w->show();
    // Takes the brightest pixel, skipping a 4-pixel margin so the panel's edges do not count.
    auto helderste = [](const QImage &b) {
        int m = 0;
        for (int y = 4; y < b.height() - 4; ++y)
            for (int x = 4; x < b.width() - 4; ++x)
                m = qMax(m, helderheid(b.pixel(x, y)));
        return m;
    };
    // Enabled: white letters. Disabled: dimmed letters on a duller panel, and no hand cursor.
    QVERIFY(helderste(aan->grab().toImage()) > 240);
    QVERIFY(helderste(uit->grab().toImage()) < 200);
    // The cursor must follow the enabled state both ways: an arrow while disabled, and the hand
    // again after re-enabling.
    QCOMPARE(uit->cursor().shape(), Qt::ArrowCursor);
    uit->setEnabled(true);
    QCOMPARE(uit->cursor().shape(), Qt::PointingHandCursor);
}

void TstStijl::langeTekstMetBeletselteken()
{
    const QString lang = QStringLiteral("Van Oldenbarnevelt-Scheltema tot Hoogeveen-Zuidbroek, J.P.M.A.");
    AfkapLabel l(lang);
    // 150 pixels is too narrow for the long name, which forces it to be shortened.
    l.resize(150, 17);
    // The shown text must end in the ellipsis character.
    QVERIFY(l.getoondeTekst().endsWith(QChar(0x2026)));
    QVERIFY(l.fontMetrics().horizontalAdvance(l.getoondeTekst()) <= 150);
    // text() still returns the full string, so only what is drawn is shortened.
    QCOMPARE(l.text(), lang);
    l.setText(QStringLiteral("Jansen, J.P."));
    // setText recomputes the shown text. A short name that fits is shown whole, with no ellipsis.
    QCOMPARE(l.getoondeTekst(), QStringLiteral("Jansen, J.P."));
}

QTEST_MAIN(TstStijl)
#include "tst_stijl.moc"
