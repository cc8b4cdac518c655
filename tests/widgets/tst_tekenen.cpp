// Captions, input fields and page tabs that are copied from an earlier paint must look exactly
// as when they are drawn: each widget is compared pixel for pixel with a twin drawn the plain way.
#include "widgets/Stijl.h"
#include "widgets/Tabbladen.h"
#include "widgets/Tekenstijl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

class TstTekenen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bijschriftenEnVelden_data();
    void bijschriftenEnVelden();
    void tabrij();

private:
    std::unique_ptr<QStyle> m_gewoon;
};

namespace {

using Maker = std::function<QWidget *()>;
using Wijziging = std::function<void(QWidget *)>;

QImage beeld(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// The largest difference of one colour channel between two pictures of the same size; a
// picture laid over the window rounds the edge of a letter differently by a shade at most.
int verschil(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int grootste = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            grootste = std::max({grootste, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                 qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    return grootste;
}

} // namespace

void TstTekenen::initTestCase()
{
    Tekenstijl::installeer();
    QVERIFY(dynamic_cast<Tekenstijl *>(QApplication::style()));
    m_gewoon.reset(QStyleFactory::create(static_cast<QProxyStyle *>(QApplication::style())->baseStyle()->name()));
    QVERIFY(m_gewoon);
}

void TstTekenen::bijschriftenEnVelden_data()
{
    QTest::addColumn<Maker>("maak");
    QTest::addColumn<Wijziging>("wijzig");
    auto label = [](const QString &t) {
        return [t]() -> QWidget * {
            auto *l = new QLabel(t);
            l->resize(220, 60);
            return l;
        };
    };
    auto kleur = [](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, QColor(200, 30, 30));
        w->setPalette(p);
    };
    QTest::newRow("bijschrift") << Maker(label(QStringLiteral("Nalatenschap van"))) << Wijziging(kleur);
    QTest::newRow("andere tekst") << Maker(label(QStringLiteral("Erfdeel"))) << Wijziging([](QWidget *w) {
        static_cast<QLabel *>(w)->setText(QStringLiteral("Erfdeel partner"));
    });
    QTest::newRow("ander lettertype") << Maker(label(QStringLiteral("Vrijstelling"))) << Wijziging([](QWidget *w) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    });
    QTest::newRow("ombrekend") << Maker([] {
        auto *l = new QLabel(QStringLiteral("Bij wettelijke verdeling wordt standaard gerekend met 6% samengestelde rente."));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->resize(160, 80);
        return l;
    }) << Wijziging(kleur);
    // The caption's font and colour come from the window's look, as in every window of the program.
    QTest::newRow("lettertype van het venster") << Maker([]() -> QWidget * {
        auto *venster = new QWidget;
        Stijl::zetVenster(venster);
        auto *l = new QLabel(QStringLiteral("Onderneming"), venster);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(4, 4, 90, 20);
        venster->resize(100, 30);
        return venster;
    }) << Wijziging(kleur);
    QTest::newRow("uitgeschakeld") << Maker(label(QStringLiteral("Niet van toepassing")))
                                   << Wijziging([](QWidget *w) { w->setEnabled(false); });
    QTest::newRow("keuzevak") << Maker([]() -> QWidget * {
        auto *c = new QCheckBox(QStringLiteral("Testament gemaakt"));
        c->resize(200, 24);
        return c;
    }) << Wijziging([](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(true); });
    const Maker legeVoortgang = []() -> QWidget * {
        auto *v = new QProgressBar;
        v->setRange(0, 100);
        v->setValue(0);
        v->resize(220, 18);
        return v;
    };
    QTest::newRow("voortgang") << legeVoortgang
                               << Wijziging([](QWidget *w) { static_cast<QProgressBar *>(w)->setValue(40); });
    QTest::newRow("voortgang leeg, ander bereik")
        << legeVoortgang << Wijziging([](QWidget *w) { static_cast<QProgressBar *>(w)->setRange(0, 7); });
    QTest::newRow("invoerveld") << Maker([]() -> QWidget * {
        auto *e = new QLineEdit(QStringLiteral("12.345"));
        e->resize(120, 22);
        return e;
    }) << Wijziging([](QWidget *w) { w->resize(140, 24); });
    QTest::newRow("invoerveld met kleur") << Maker([]() -> QWidget * {
        auto *e = new QLineEdit(QStringLiteral("Verkrijger"));
        e->resize(120, 22);
        return e;
    }) << Wijziging([](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 225));
        w->setPalette(p);
    });
}

// Drawn twice (the second time from the copy), then changed and drawn twice again: every time
// the same pixels as the twin that the plain style draws.
void TstTekenen::bijschriftenEnVelden()
{
    QFETCH(Maker, maak);
    QFETCH(Wijziging, wijzig);
    std::unique_ptr<QWidget> gekopieerd(maak());
    std::unique_ptr<QWidget> gewoon(maak());
    gewoon->setStyle(m_gewoon.get());
    for (QWidget *kind : gewoon->findChildren<QWidget *>())
        kind->setStyle(m_gewoon.get());
    for (int ronde = 0; ronde < 2; ++ronde) {
        if (ronde == 1) {
            wijzig(gekopieerd.get());
            wijzig(gewoon.get());
        }
        const QImage verwacht = beeld(gewoon.get());
        QCOMPARE_LE(verschil(beeld(gekopieerd.get()), verwacht), 1);
        QCOMPARE_LE(verschil(beeld(gekopieerd.get()), verwacht), 1);
    }
}

// A row of tabs in the program's look, on a window as the program makes them, beside the same
// row as a plain page control drawn without any picture, through the changes a window makes to
// its tabs. The captions of tabs are drawn with the font the window hands down.
void TstTekenen::tabrij()
{
    auto maak = [](QTabWidget *tabs) {
        auto venster = std::make_unique<QWidget>();
        Stijl::zetVenster(venster.get());
        auto *l = new QVBoxLayout(venster.get());
        l->addWidget(tabs);
        for (const char *t : {"Vragen", "Bezittingen", "Schulden", "Verkrijgers", "Aanslag"})
            tabs->addTab(new QWidget, QString::fromLatin1(t));
        venster->resize(520, 200);
        venster->show();
        return venster;
    };
    auto *tabbladen = new Tabbladen;
    auto *gewoon = new QTabWidget;
    const auto a = maak(tabbladen);
    const auto b = maak(gewoon);
    QVERIFY(QTest::qWaitForWindowExposed(a.get()));
    QVERIFY(QTest::qWaitForWindowExposed(b.get()));
    const std::function<void(QTabWidget *)> stappen[] = {
        [](QTabWidget *) {},
        [](QTabWidget *t) { t->setCurrentIndex(4); },
        [](QTabWidget *t) { t->setTabText(1, QStringLiteral("Bezittingen en schulden")); },
        [](QTabWidget *t) { t->setTabEnabled(2, false); },
        [](QTabWidget *t) { t->setTabVisible(3, false); },
        [](QTabWidget *t) { t->tabBar()->setFocus(); },
    };
    int stap = 0;
    for (const auto &doe : stappen) {
        doe(tabbladen);
        doe(gewoon);
        // Painted on the window first, so that the copy is made; then drawn from the copy.
        a->repaint();
        b->repaint();
        QApplication::processEvents();
        Tekenstijl::zetKopieren(false);
        const QImage verwacht = beeld(b.get());
        Tekenstijl::zetKopieren(true);
        QVERIFY2(verschil(beeld(a.get()), verwacht) <= 1, qPrintable(QString::number(stap)));
        ++stap;
    }
    // Changed while the window was closed, the page control lays itself out again when shown;
    // unchanged, it keeps its layout, which must then still be the right one.
    const std::function<void(QWidget *, QTabWidget *)> gesloten[] = {
        [](QWidget *, QTabWidget *) {},
        [](QWidget *, QTabWidget *t) { t->setTabText(0, QStringLiteral("Vragen over de overledene")); },
        [](QWidget *, QTabWidget *t) { t->setTabVisible(3, true); },
        [](QWidget *v, QTabWidget *) { v->resize(600, 240); },
        [](QWidget *, QTabWidget *t) { t->setDocumentMode(true); },
    };
    for (const auto &doe : gesloten) {
        a->hide();
        b->hide();
        doe(a.get(), tabbladen);
        doe(b.get(), gewoon);
        a->show();
        b->show();
        QApplication::processEvents();
        QCOMPARE(tabbladen->tabBar()->geometry(), gewoon->tabBar()->geometry());
        QCOMPARE(tabbladen->currentWidget()->geometry(), gewoon->currentWidget()->geometry());
        Tekenstijl::zetKopieren(false);
        const QImage verwacht = beeld(b.get());
        Tekenstijl::zetKopieren(true);
        QVERIFY2(verschil(beeld(a.get()), verwacht) <= 1, qPrintable(QString::number(stap)));
        ++stap;
    }
}

QTEST_MAIN(TstTekenen)
#include "tst_tekenen.moc"
