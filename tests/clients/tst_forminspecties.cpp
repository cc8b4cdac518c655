/*
 * Tests the tax-office picker, which reads a semicolon-separated file written anew in init, and
 * the client window's button that opens it through the replaceable toonModaal hook. The file has
 * nine lines, each of three offices with the types 15, 16 and 17, and the grid shows three rows
 * with code, name and place. Tests sort by double clicking column titles, choose with Enter, a
 * double click or the picker's own kies, and cancel, then read the picker's result and
 * SelectedInspectie. A missing file is reported as an error while the rows read before stay.
 */
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormInspecties.h"
#include "clients/TFormKlantgegevens.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "widgets/PanelKnop.h"
#include "TestOpslag.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The tax-office picker on a small list, driven with the mouse and keys, and the client
// window's "..." that opens it.
class TstFormInspecties : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sorterenEnKiezen();
    void bestandOntbreekt();
    void klantVensterNeemtKantoorOver();

private:
    // Texts of column k from top to bottom, for comparing whole columns at once.
    QStringList kolom(int k) const;
    // Double clicks ten pixels into the title of column k at half the header's height.
    void dubbelklikKop(int k);

    QTemporaryDir m_map;
    QString m_bestand;
    OpnameMeldingen m;
    TFormInspecties *f = nullptr;
};

void TstFormInspecties::init()
{
    m_bestand = QDir(m_map.path()).filePath(QStringLiteral("Inspecties.csv"));
    QFile csv(m_bestand);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // CRLF line endings and a header line, as the picker reads them from the file.
    csv.write("Kantoor;Naam;Vrij;Soort;Straat;Nummer;Postcode;Plaats\r\n");
    // Every office line is written once for each type 15, 16 and 17, with %1 filled in by arg.
    for (const char *k : {"9;Negen;;%1;Markt;1;1111 AA;Zwolle\r\n", "10;tien;;%1;Plein;2;2222 BB;Arnhem\r\n",
                          "2;Twee;;%1;Laan;3;3333 CC;breda\r\n"})
        for (int soort : {15, 16, 17})
            csv.write(QString::fromLatin1(k).arg(soort).toUtf8());
    csv.close();
    m.wis();
    f = new TFormInspecties(m);
    // Points the picker at the fixture file; the file is read when the picker is shown, so this
    // must come before show.
    f->bestand = m_bestand;
}

void TstFormInspecties::cleanup() { delete f; }

QStringList TstFormInspecties::kolom(int k) const
{
    QStringList uit;
    for (int r = 0; r < f->StringGridInspecties->rowCount(); ++r)
        uit << f->StringGridInspecties->item(r, k)->text();
    return uit;
}

void TstFormInspecties::dubbelklikKop(int k)
{
    QHeaderView *kop = f->StringGridInspecties->horizontalHeader();
    const QPoint p(kop->sectionViewportPosition(k) + 10, kop->height() / 2);
    QTest::mouseDClick(kop->viewport(), Qt::LeftButton, {}, p);
}

void TstFormInspecties::sorterenEnKiezen()
{
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->StringGridInspecties->columnCount(), 3);
    QCOMPARE(f->StringGridInspecties->horizontalHeaderItem(1)->text(), QStringLiteral("Kantoornaam (sorteren: dubbelklik)"));
    // The first showing keeps the file's order.
    QCOMPARE(kolom(0), (QStringList{"9", "10", "2"}));
    QCOMPARE(kolom(2), (QStringList{"Zwolle", "Arnhem", "breda"}));

    // A title double click sorts as text without regard to case and keeps the window open.
    dubbelklikKop(0);
    // Codes sort as text, so "10" comes before "2" and "2" before "9".
    QCOMPARE(kolom(0), (QStringList{"10", "2", "9"}));
    dubbelklikKop(2);
    QCOMPARE(kolom(2), (QStringList{"Arnhem", "breda", "Zwolle"}));
    // Sorting by place moves whole rows: the code column follows the places.
    QCOMPARE(kolom(0), (QStringList{"10", "2", "9"}));
    dubbelklikKop(1);
    // Case is ignored: "tien" sorts between "Negen" and "Twee".
    QCOMPARE(kolom(1), (QStringList{"Negen", "tien", "Twee"}));
    QVERIFY(f->isVisible());
    QCOMPARE(f->result(), 0);

    // Enter on the grid chooses the selected office.
    f->StringGridInspecties->setCurrentCell(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(f->SelectedInspectie, QStringLiteral("10"));

    // A double click on an office chooses it; the list is read anew on every showing.
    f->show();
    // The new showing reads the file again, so the earlier sort is gone and row 2 is office 2.
    QCOMPARE(kolom(0), (QStringList{"9", "10", "2"}));
    QTableWidget *g = f->StringGridInspecties;
    const QRect cel = g->visualRect(g->model()->index(2, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cel.center());
    QVERIFY(!f->isVisible());
    QCOMPARE(f->SelectedInspectie, QStringLiteral("2"));
    // Choosing and sorting raise no message at all.
    QVERIFY(m.teksten().isEmpty());
}

void TstFormInspecties::bestandOntbreekt()
{
    f->show();
    QCOMPARE(f->StringGridInspecties->rowCount(), 3);
    f->hide();
    QFile::remove(m_bestand);
    // The file is gone at this showing: one error message, and the three rows from the earlier
    // showing stay in the grid.
    f->show();
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Inspectiebestand niet gevonden")});
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
    QCOMPARE(f->StringGridInspecties->rowCount(), 3);
    // Cancel closes without a choice.
    f->SelectedInspectie.clear();
    QTest::mouseClick(f->PanelCancel, Qt::LeftButton);
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QVERIFY(f->SelectedInspectie.isEmpty());
}

// The client window's "..." button opens its own picker through toonModaal; accepting writes the
// chosen code into the inspection field, rejecting leaves what was typed.
void TstFormInspecties::klantVensterNeemtKantoorOver()
{
    QString fout;
    QVERIFY(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout));
    {
        HuidigeKlant klant;
        TDataModuleAdvies dm(QSqlDatabase::database(QStringLiteral("tst")), klant);
        TFormKlantgegevens venster(dm, m);
        // The client window's own picker must read the fixture file too.
        venster.FormInspecties->bestand = m_bestand;
        int getoond = 0;
        int antwoord = QDialog::Accepted;
        venster.toonModaal = [&](QDialog *d) {
            ++getoond;
            auto *kiezer = qobject_cast<TFormInspecties *>(d);
            kiezer->show();
            // Row 2 in file order is office 2, so an accepted choice turns "77" into "2".
            kiezer->StringGridInspecties->setCurrentCell(2, 0);
            if (antwoord == QDialog::Accepted)
                kiezer->kies();
            else
                kiezer->reject();
            return kiezer->result();
        };
        venster.show();
        venster.EditBPL_Inspectie->setText(QStringLiteral("77"));
        QVERIFY(venster.PanelInspecties->isEnabled());
        QTest::mouseClick(venster.PanelInspecties, Qt::LeftButton);
        QCOMPARE(getoond, 1);
        QCOMPARE(venster.EditBPL_Inspectie->text(), QStringLiteral("2"));
        antwoord = QDialog::Rejected;
        venster.EditBPL_Inspectie->setText(QStringLiteral("77"));
        QTest::mouseClick(venster.PanelInspecties, Qt::LeftButton);
        QCOMPARE(getoond, 2);
        QCOMPARE(venster.EditBPL_Inspectie->text(), QStringLiteral("77"));
    }
    Database::sluit(QStringLiteral("tst"));
}

QTEST_MAIN(TstFormInspecties)
#include "tst_forminspecties.moc"
