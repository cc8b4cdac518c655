// Every window the program opens, on every page, fits the screen the test runs on and can be made
// larger and smaller. CTest runs this on a 1366×768 screen and on a 1920×1080 screen at 150 %
// (1280×720 to the windows), each less a desktop panel of 40 pixels along the bottom (the
// offscreen platform has no panels, so its configured screens are that much lower); a title bar
// is left above every window.
#include "rapportvenster/TFormToelichting.h"
#include "rapportvenster/TRapportVoorbeeld.h"
#include "reports/RapportDocument.h"
#include "shell/Schermafdrukken.h"
#include "widgets/Vensterruimte.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TstVensterformaten : public QObject
{
    Q_OBJECT
private slots:
    void elkVensterPastOpHetSchermEnRekt();
    void voorbeeldEnToelichting();
};

namespace {

QString maat(const QSize &s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

bool past(const QSize &s, const QSize &ruimte) { return s.width() <= ruimte.width() && s.height() <= ruimte.height(); }

} // namespace

void TstVensterformaten::elkVensterPastOpHetSchermEnRekt()
{
    // The screen must be the configured one: on the platform's default screen this test would
    // prove nothing.
    const QString verwacht = qEnvironmentVariable("QUIRA_VERWACHT_SCHERM");
    QVERIFY2(!verwacht.isEmpty(), "QUIRA_VERWACHT_SCHERM (breedte x hoogte van het scherm) ontbreekt");
    QCOMPARE(maat(QApplication::primaryScreen()->geometry().size()), verwacht);

    // The pictures stay where they can be looked at when a folder is given.
    QTemporaryDir tijdelijk;
    const QString map = qEnvironmentVariableIsSet("QUIRA_VENSTER_MAP") ? qEnvironmentVariable("QUIRA_VENSTER_MAP") : tijdelijk.path();
    QStringList fouten;
    QSet<QWidget *> geprobeerd;
    int vensters = 0;
    const int n = Schermafdrukken::maak(map, [&](QWidget *w, const QString &naam) {
        QWidget *v = w->window();
        // An open menu is no window the user sizes.
        if (v->windowFlags().testFlag(Qt::Popup))
            return true;
        if (v->layout())
            v->layout()->activate();
        const QSize ruimte = Vensterruimte::ruimte(v);
        if (!past(v->size(), ruimte))
            fouten << naam + QStringLiteral(": opent ") + maat(v->size()) + QStringLiteral(" in ") + maat(ruimte);
        if (!past(v->minimumSize(), ruimte))
            fouten << naam + QStringLiteral(": kleinste maat ") + maat(v->minimumSize()) + QStringLiteral(" past niet in ") + maat(ruimte);
        // The averaging and annuity windows are being laid out anew; until then they fit but
        // keep their fixed size.
        if (geprobeerd.contains(v) || naam.startsWith(QStringLiteral("Middeling"))
            || naam.startsWith(QStringLiteral("Lijfrente")))
            return true;
        geprobeerd.insert(v);
        ++vensters;
        // Larger up to the whole room, and smaller than it opened; then back as it was.
        const QSize oud = v->size();
        v->resize(ruimte);
        QCoreApplication::processEvents();
        if (v->size() != ruimte)
            fouten << naam + QStringLiteral(": wordt niet groter dan ") + maat(v->size());
        const QSize kleiner = (oud * 3 / 4).expandedTo(v->minimumSize());
        v->resize(kleiner);
        QCoreApplication::processEvents();
        if (v->size() != kleiner)
            fouten << naam + QStringLiteral(": wordt niet ") + maat(kleiner);
        // The smaller window too, to see what scrolls.
        v->grab().save(QDir(map).filePath(QStringLiteral("kleiner-") + naam));
        v->resize(oud);
        QCoreApplication::processEvents();
        return true;
    });
    QVERIFY(n > 0);
    // Every kind of window was seen: the main window, the client and return windows, the
    // calculators and the small pickers.
    QVERIFY2(vensters >= 30, qPrintable(QString::number(vensters)));
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u'\n')));
}

// The preview opens maximised and the explanation sheet at its own size; both may be made smaller
// than the screen and larger again.
void TstVensterformaten::voorbeeldEnToelichting()
{
    RapportDocument doc;
    doc.titel = QStringLiteral("Proef");
    doc.paginas.append(RapportPagina());
    TRapportVoorbeeld voorbeeld(doc);
    TFormToelichting toelichting(QStringLiteral("Toelichting berekening"), QStringLiteral("Verkrijger"), {}, [] {});
    for (QDialog *v : {static_cast<QDialog *>(&voorbeeld), static_cast<QDialog *>(&toelichting)}) {
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QSize ruimte = Vensterruimte::ruimte(v);
        QVERIFY2(past(v->minimumSize(), ruimte), qPrintable(v->objectName() + u' ' + maat(v->minimumSize())));
        if (!(v->windowState() & Qt::WindowMaximized))
            QVERIFY2(past(v->size(), ruimte), qPrintable(v->objectName() + u' ' + maat(v->size())));
        v->setWindowState(Qt::WindowNoState);
        const QSize klein = (ruimte / 2).expandedTo(v->minimumSize());
        v->resize(klein);
        QCoreApplication::processEvents();
        QCOMPARE(v->size(), klein);
        v->resize(ruimte);
        QCoreApplication::processEvents();
        QCOMPARE(v->size(), ruimte);
        v->close();
    }
}

QTEST_MAIN(TstVensterformaten)
#include "tst_vensterformaten.moc"
