// The company-car and rent-or-buy windows driven through their focused fields: what is typed is
// stored for the client and year and shows what `quira calc advies` gives for it; the kilometre
// and term errors put the cursor back; the addition chooser; changing the year; the year table;
// opening and closing untouched stores nothing.
#include "advies/Rekenmodule.h"
#include "advies/autovdzaak/TFormAdvAutovdZaakBijtelling.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "db/Database.h"
#include "shell/Programma.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"
#include "TestOpslag.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>

using Antwoord = Meldingen::Antwoord;

namespace {

QWidget *focus() { return QApplication::focusWidget(); }

// Types over what the focused field holds and leaves it with Enter.
void typEnter(const QString &tekst)
{
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), tekst);
    QTest::keyClick(focus(), Qt::Key_Return);
}

// A stored or calculated amount as the binder shows it: whole euros grouped, else two decimals.
QString getoond(const QJsonValue &v)
{
    const Currency c = Currency::fromRaw(std::llround(v.toDouble() * 10000));
    return c.raw() % Currency::Scale == 0 ? Opmaak::geheelGetal(c.raw() / Currency::Scale) : Opmaak::decimaal(c, 2);
}

// The rows as text, field by field, to compare what is stored before and after.
QStringList alsTekst(const QList<Rij> &rijen)
{
    QStringList uit;
    for (const Rij &r : rijen) {
        QStringList velden;
        for (const QString &v : r.velden())
            velden << v + u'=' + r.waarde(v).toString();
        uit << velden.join(u';');
    }
    return uit;
}

template <typename T>
void beantwoord(std::function<void(T *)> antwoord)
{
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, antwoord] {
        // Answered once it is the active window: before that, keys go to the window below it.
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (d && QApplication::activeWindow() == d) {
            t->stop();
            t->deleteLater();
            antwoord(d);
        }
    });
    t->start(5);
}

} // namespace

class TstAutoHurenVensters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void autoGetypt();
    void autoKilometerFout();
    void autoBijtellingKiezen();
    void autoJaarWisselen();
    void ongewijzigdOpenenEnSluiten();
    void hurenGetyptMetJaartabel();
    void hurenLooptijdFout();
    void hurenJaartabelLeesbaar();
    void vanuitHoofdvenster();

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    QDialog *open(const QString &naam);
    QList<Rij> lees(const QString &tabel) { return Database::lees(db(), tabel, {}, {}, QStringLiteral("Jaar, rowid")); }
    // What `quira calc advies` gives for `invoer` of calculator `naam`.
    QJsonObject bereken(const QString &naam, QJsonObject invoer);
    template <typename T = QWidget>
    T *kind(QDialog *d, const QString &naam)
    {
        T *w = d->findChild<T *>(naam);
        if (!w)
            qWarning("%s ontbreekt", qPrintable(naam));
        return w;
    }

    OpnameMeldingen m;
    HuidigeKlant klant;
    std::unique_ptr<Programma> p;
};

void TstAutoHurenVensters::init()
{
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    Rij k;
    k.zet(QStringLiteral("Klantnr"), 1);
    k.zet(QStringLiteral("Achternaam"), QStringLiteral("Jansen"));
    k.zet(QStringLiteral("Geboortedatum"), QDate(1960, 5, 1));
    k.zet(QStringLiteral("Sofinummer"), QStringLiteral("123456782"));
    Database::voegToe(db(), QStringLiteral("Klanten"), k);
    klant.zetKlantNr(1);
    m.wis();
    m.zetStandaardAntwoord(Antwoord::Cancel);
    p = std::make_unique<Programma>(db(), m, klant);
}

void TstAutoHurenVensters::cleanup()
{
    p.reset();
    Database::sluit(QStringLiteral("tst"));
}

QDialog *TstAutoHurenVensters::open(const QString &naam)
{
    QDialog *d = p->rekenvenster(naam);
    if (!d)
        return nullptr;
    d->show();
    if (!QTest::qWaitForWindowActive(d))
        return nullptr;
    return d;
}

QJsonObject TstAutoHurenVensters::bereken(const QString &naam, QJsonObject invoer)
{
    invoer.insert(QStringLiteral("calculator"), naam);
    QJsonObject uit;
    QString fout;
    const Rekenmodule *r = Rekenmodules::zoek(naam);
    if (!r || !r->bereken(invoer, uit, fout))
        qWarning("%s", qPrintable(fout));
    return uit;
}

void TstAutoHurenVensters::autoGetypt()
{
    QDialog *d = open(QStringLiteral("AutoVdZaak"));
    QVERIFY(d);
    QCOMPARE(kind<QComboBox>(d, "ComboBoxJaar")->currentText(), QStringLiteral("2015"));
    QCOMPARE(focus(), kind(d, "DBEditCatalogusWaarde"));
    QCOMPARE(kind<QLabel>(d, "LabelBtwPrive")->text(), QStringLiteral("x 2,70% ="));
    QCOMPARE(kind<QLabel>(d, "LabelBtwHoog")->text(), QStringLiteral("Belast met 21% btw"));
    QCOMPARE(kind<QLabel>(d, "LabelKmVergoeding")->text(), QStringLiteral("x € 0,19 ="));
    // In tab order: catalogue, fuel use, fuel price (typed without its separator), kilometres,
    // tax rate, addition, lease, purchase costs, private costs without and with VAT, business km.
    for (const char *t : {"30000", "15", "150", "20000", "42", "25", "500", "4000", "1200", "2500", "6000"})
        typEnter(QString::fromLatin1(t));
    QCOMPARE(focus(), kind(d, "PanelKlanten"));
    QVERIFY(m.teksten().isEmpty());

    const QList<Rij> opgeslagen = lees(QStringLiteral("AdvAutoZaak"));
    QCOMPARE(opgeslagen.size(), 1);
    QCOMPARE(opgeslagen.first().geheel(QStringLiteral("Jaar")), 2015);
    const QJsonObject uit = bereken(QStringLiteral("AutoVdZaak"),
                                    {{"jaar", 2015},
                                     {"AdvAutoZaak", QJsonObject{{"CatalogusWaarde", 30000}, {"BrandstofVerbruik", 15},
                                                                 {"BrandstofPrijs", 150}, {"KilometersTotaal", 20000},
                                                                 {"GemiddeldeBelastingdruk", 42}, {"ZakBijtellingPerc", 25},
                                                                 {"ZakLeasePrijsMaand", 500}, {"ZakKoopKostenJaarBruto", 4000},
                                                                 {"PrivKostenGeenBTW", 1200}, {"PrivKosten", 2500},
                                                                 {"KilometersZakelijk", 6000}}}});
    const QJsonObject rec = uit.value(QStringLiteral("AdvAutoZaak")).toObject();
    // The figures of the example worked out by hand, then every result against the command line.
    QCOMPARE(rec.value("ZakBrandstofJaar").toDouble(), 1652.0);
    QCOMPARE(rec.value("ZakBijtellingFictieBruto").toDouble(), 7500.0);
    QCOMPARE(rec.value("ZakOBPriveGebruik").toDouble(), 810.0);
    QCOMPARE(rec.value("ZakWerkelijkeKostenBruto").toDouble(), 7652.0);
    QCOMPARE(rec.value("ZakBijtellingBedrag").toDouble(), 7500.0);
    for (auto it = rec.begin(); it != rec.end(); ++it) {
        if (it.key() == QLatin1String("Nr") || it.key() == QLatin1String("KlantNr") || it.key() == QLatin1String("Jaar"))
            continue;
        const bool km = it.key().startsWith(QLatin1String("Kilometers"));
        const Rij &r = opgeslagen.first();
        QCOMPARE(km ? Opmaak::geheelGetal(r.geheel(it.key())) : getoond(double(r.bedrag(it.key()).raw()) / 10000),
                 getoond(it.value()));
        if (auto *l = d->findChild<QLabel *>(QStringLiteral("DBText") + it.key()))
            QCOMPARE(l->text(), getoond(it.value()));
    }
}

void TstAutoHurenVensters::autoKilometerFout()
{
    QDialog *d = open(QStringLiteral("AutoVdZaak"));
    QVERIFY(d);
    for (const QString &t : {QStringLiteral("30000"), QStringLiteral("15"), QStringLiteral("150"), QStringLiteral("20000"),
                             QStringLiteral("42")})
        typEnter(t);
    kind(d, "DBEditKilometersZakelijk")->setFocus();
    typEnter(QStringLiteral("25000"));
    QTest::qWait(0);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Aantal zakelijke kilometers kan niet groter zijn dan het totaal "
                                                     "aantal kilometers.\nZakelijke kilometers wordt nu op 0 gezet.")});
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
    QCOMPARE(focus(), kind(d, "DBEditKilometersZakelijk"));
    QCOMPARE(kind<QLineEdit>(d, "DBEditKilometersZakelijk")->text(), QStringLiteral("0"));
    QCOMPARE(lees(QStringLiteral("AdvAutoZaak")).first().geheel(QStringLiteral("KilometersZakelijk")), 0);
}

void TstAutoHurenVensters::autoBijtellingKiezen()
{
    QDialog *d = open(QStringLiteral("AutoVdZaak"));
    QVERIFY(d);
    for (const char *t : {"30000", "15", "150", "20000", "42", "14"})
        typEnter(QString::fromLatin1(t));
    // 2015 has two categories of 14 %: the last is offered; the chooser's pick is stored.
    int aangeboden = -1, rijen = 0;
    bool notitie = false;
    beantwoord<TFormAdvAutovdZaakBijtelling>([&](TFormAdvAutovdZaakBijtelling *k) {
        aangeboden = k->SelectedIndex;
        rijen = k->StringGrid->rowCount();
        notitie = k->LabelLeeftijdAuto->isVisibleTo(k);
        k->StringGrid->setCurrentCell(8, 0); // 25 %, "Overige (<= 15 jaar)"
        QTest::keyClick(k->StringGrid, Qt::Key_Return);
    });
    emit kind<PanelKnop>(d, "PanelBijtelling")->geklikt();
    QCOMPARE(rijen, 10);
    QCOMPARE(aangeboden, 5);
    QVERIFY(notitie);
    QCOMPARE(kind<QLineEdit>(d, "DBEditZakBijtellingPerc")->text(), QStringLiteral("25"));
    QCOMPARE(d->focusWidget(), kind(d, "DBEditZakBijtellingPerc"));
    QCOMPARE(lees(QStringLiteral("AdvAutoZaak")).first().bedrag(QStringLiteral("ZakBijtellingFictieBruto")), 7500_eur);

    // A click on the title row chooses nothing: OK does not close, Cancel changes nothing.
    bool blijftOpen = false;
    beantwoord<TFormAdvAutovdZaakBijtelling>([&](TFormAdvAutovdZaakBijtelling *k) {
        emit k->StringGrid->horizontalHeader()->sectionClicked(0);
        k->PanelOkClick();
        blijftOpen = k->isVisible();
        emit k->PanelCancel->geklikt();
    });
    emit kind<PanelKnop>(d, "PanelBijtelling")->geklikt();
    QVERIFY(blijftOpen);
    QCOMPARE(kind<QLineEdit>(d, "DBEditZakBijtellingPerc")->text(), QStringLiteral("25"));
    QVERIFY(m.teksten().isEmpty());
}

void TstAutoHurenVensters::autoJaarWisselen()
{
    QDialog *d = open(QStringLiteral("AutoVdZaak"));
    QVERIFY(d);
    typEnter(QStringLiteral("30000"));
    // Typed but not yet left: choosing 2011 posts it to 2015's record first.
    QTest::keyClicks(focus(), QStringLiteral("12"));
    kind<QComboBox>(d, "ComboBoxJaar")->setCurrentIndex(4);
    QCOMPARE(kind<QLabel>(d, "LabelBtwPrive")->text(), QStringLiteral("x 12,00% ="));
    QCOMPARE(kind<QLabel>(d, "LabelBtwHoog")->text(), QStringLiteral("Belast met 19% btw"));
    QCOMPARE(kind<QLineEdit>(d, "DBEditCatalogusWaarde")->text(), QString());
    QCOMPARE(focus(), kind(d, "DBEditCatalogusWaarde"));
    const QList<Rij> rijen = lees(QStringLiteral("AdvAutoZaak"));
    QCOMPARE(rijen.size(), 2);
    QCOMPARE(rijen[0].geheel(QStringLiteral("Jaar")), 2011);
    QCOMPARE(rijen[1].geheel(QStringLiteral("Jaar")), 2015);
    QCOMPARE(rijen[1].bedrag(QStringLiteral("BrandstofVerbruik")), 12_eur);
    QCOMPARE(rijen[1].bedrag(QStringLiteral("CatalogusWaarde")), 30000_eur);
}

void TstAutoHurenVensters::ongewijzigdOpenenEnSluiten()
{
    // With the year's records there, opening and closing a window untouched changes no row.
    for (const char *naam : {"AutoVdZaak", "HurenKopen"}) {
        QDialog *d = open(QLatin1String(naam));
        QVERIFY(d);
        typEnter(QStringLiteral("3"));
        d->close();
    }
    const QStringList auto1 = alsTekst(lees(QStringLiteral("AdvAutoZaak")));
    const QStringList huur1 = alsTekst(lees(QStringLiteral("AdvHurenKopen")));
    QCOMPARE(auto1.size(), 1);
    for (const char *naam : {"AutoVdZaak", "HurenKopen"}) {
        QDialog *d = open(QLatin1String(naam));
        QVERIFY(d);
        QTest::keyClick(focus(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }
    QCOMPARE(alsTekst(lees(QStringLiteral("AdvAutoZaak"))), auto1);
    QCOMPARE(alsTekst(lees(QStringLiteral("AdvHurenKopen"))), huur1);
    QVERIFY(m.teksten().isEmpty());
}

void TstAutoHurenVensters::hurenGetyptMetJaartabel()
{
    QDialog *d = open(QStringLiteral("HurenKopen"));
    QVERIFY(d);
    QCOMPARE(focus(), kind(d, "DBEditLooptijd"));
    // Term, rent, price, owner's costs, mortgage, rate, rise, inflation, tax rate.
    const QStringList getypt{"2", "1000", "200000", "2000", "180000", QStringLiteral("4") + systeemDecimaalteken() + u'5',
                             "3", "2", "40"};
    for (const QString &t : getypt)
        typEnter(t);
    QVERIFY(m.teksten().isEmpty());
    const QJsonObject rec =
        bereken(QStringLiteral("HurenKopen"),
                {{"jaar", 2015},
                 {"AdvHurenKopen", QJsonObject{{"Looptijd", 2}, {"HuurPrijsMaand", 1000}, {"WoningKostenAankoop", 200000},
                                               {"WoningKostenJaar", 2000}, {"HypotheekBedrag", 180000}, {"HypotheekPerc", 4.5},
                                               {"GemVerwStijgOnrGoed", 3}, {"GemVerwInflatie", 2},
                                               {"GemiddeldeBelastingdruk", 40}}}})
            .value(QStringLiteral("AdvHurenKopen"))
            .toObject();
    QCOMPARE(rec.value("TotHuurPrijs").toDouble(), 24240.0);
    QCOMPARE(rec.value("TotWoningKostenAankoop").toDouble(), 20000.0);
    for (const char *veld : {"TotHuurPrijs", "TotHuurPrijsMaandEind", "TotHypotheekJaar", "TotHypotheekBruto",
                             "TotHypotheekNetto", "TotWoningWaarde", "TotWoningWaardestijging", "TotWoningKostenAankoop",
                             "TotWoningKostenJaarEind", "TotWoningKosten", "TotWoningWinst"})
        QCOMPARE(kind<QLabel>(d, QStringLiteral("DBText") + QLatin1String(veld))->text(), getoond(rec.value(QLatin1String(veld))));
    QCOMPARE(kind<QLabel>(d, "DBTextTotHuurPrijsMaandEind")->text(), QStringLiteral("1.040,40"));

    // The table: a line per year whose columns add up to the totals.
    auto *t = kind<QTableWidget>(d, "GridJaren");
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("1.020,00"));
    QCOMPARE(t->item(1, 2)->text(), QStringLiteral("12.240,00"));
    QCOMPARE(t->item(0, 3)->text(), QStringLiteral("200.000,00"));
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("206.000,00"));
    QCOMPARE(t->item(0, 4)->text(), QStringLiteral("1.500,00")); // 0,75 % of 200.000
    QCOMPARE(t->item(0, 5)->text(), QStringLiteral("6.600,00")); // 8.100 interest less the forfait
    QCOMPARE(t->item(1, 6)->text(), QStringLiteral("2.040,00"));
}

void TstAutoHurenVensters::hurenLooptijdFout()
{
    QDialog *d = open(QStringLiteral("HurenKopen"));
    QVERIFY(d);
    typEnter(QStringLiteral("10"));
    typEnter(QStringLiteral("1000"));
    QCOMPARE(kind<QTableWidget>(d, "GridJaren")->rowCount(), 10);
    kind(d, "DBEditLooptijd")->setFocus();
    typEnter(QStringLiteral("31"));
    QTest::qWait(0);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("In verband met aftrekbaarheid hypotheekrente is de maximale looptijd 30 jaar.")});
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
    QCOMPARE(focus(), kind(d, "DBEditLooptijd"));
    QCOMPARE(kind<QLineEdit>(d, "DBEditLooptijd")->text(), QStringLiteral("0"));
    QCOMPARE(kind<QLabel>(d, "DBTextTotHuurPrijs")->text(), QStringLiteral("0"));
    QCOMPARE(kind<QTableWidget>(d, "GridJaren")->rowCount(), 0);
    QCOMPARE(lees(QStringLiteral("AdvHurenKopen")).first().geheel(QStringLiteral("Looptijd")), 0);
}

// Also run with QT_SCALE_FACTOR=1.5 (tst_autohurenvensters_150): the window then needs more room
// than a screen gives, and the year table must neither clip a column nor hide one out of reach.
void TstAutoHurenVensters::hurenJaartabelLeesbaar()
{
    QDialog *d = open(QStringLiteral("HurenKopen"));
    QVERIFY(d);
    // Thirty years of large amounts: the widest cells the table can get.
    for (const char *t : {"30", "9500", "2500000", "45000", "2400000", "6", "8", "4", "52"})
        typEnter(QString::fromLatin1(t));
    auto *t = kind<QTableWidget>(d, "GridJaren");
    QCOMPARE(t->rowCount(), 30);
    // No bigger than a laptop's screen of 1366 × 768 pixels, as a window manager keeps it: at
    // 150 % that leaves 910 × 512 for the whole window.
    d->resize(d->size().boundedTo(QSize(1366, 768) / d->devicePixelRatioF()));
    QApplication::processEvents();

    int totaal = 0;
    for (int k = 0; k < t->columnCount(); ++k) {
        int nodig = t->horizontalHeader()->sectionSizeHint(k);
        for (int r = 0; r < t->rowCount(); ++r)
            nodig = std::max(nodig, t->fontMetrics().horizontalAdvance(t->item(r, k)->text()));
        QVERIFY2(t->columnWidth(k) >= nodig, qPrintable(QStringLiteral("kolom %1: %2 < %3").arg(k).arg(t->columnWidth(k)).arg(nodig)));
        totaal += t->columnWidth(k);
    }
    // What does not fit beside the sheet can be scrolled to.
    QVERIFY2(totaal <= t->viewport()->width() || t->horizontalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("%1 breed, %2 zichtbaar, zonder schuifbalk").arg(totaal).arg(t->viewport()->width())));
    // Scrolled to the end, the last column shows whole.
    t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
    const int laatste = t->columnCount() - 1;
    QVERIFY(t->columnViewportPosition(laatste) >= 0);
    QVERIFY(t->columnViewportPosition(laatste) + t->columnWidth(laatste) <= t->viewport()->width());
}

void TstAutoHurenVensters::vanuitHoofdvenster()
{
    // Every panel of this group opens its window from the main window; the same window after.
    QList<QDialog *> geopend;
    p->hoofd.zetToonModaal([&](QDialog *d) {
        geopend << d;
        return int(QDialog::Rejected);
    });
    p->hoofd.show();
    QVERIFY(QTest::qWaitForWindowActive(&p->hoofd));
    geopend.clear(); // the office's details, asked for at the first start
    const QStringList namen{"AutoVdZaak", "HurenKopen", "QuickSuccessie", "QuickSchenking", "QuickWaardePU",
                            "QuickVruchtgebruik", "QuickLegaatVruchtgebruik"};
    for (const QString &naam : namen) {
        const Rekenmodule *r = Rekenmodules::zoek(naam);
        QVERIFY(r);
        PanelKnop *k = p->hoofd.launchPanelen.value(r->paneel.naam);
        QVERIFY2(k && k->isEnabled(), qPrintable(naam));
        QTest::mouseClick(k, Qt::LeftButton);
        QVERIFY2(geopend.size() && geopend.last() == p->rekenvenster(naam), qPrintable(naam));
        QCOMPARE(geopend.last()->windowTitle(), r->titel);
    }
    QCOMPARE(geopend.size(), namen.size());
    QVERIFY(m.teksten().isEmpty());
}

QTEST_MAIN(TstAutoHurenVensters)
#include "tst_autohurenvensters.moc"
