// What the program holds in memory with an office's worth of data: 10 000 clients in the list and
// an inheritance return of 1 000 recipients open, calculated, on every page once. Each back end
// runs in a process of its own (a SQLite file, then a PostgreSQL server), so neither's memory
// counts for the other. Prints one line per back end:
//   geheugen <SQLite|PostgreSQL> <resident MB> <peak resident MB>
// and fails when the resident size is 150 MB or more.
#include "BenchServer.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "shell/Programma.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>

namespace {

constexpr double GrensMB = 150.0;

QVariant eur(qint64 e) { return QVariant::fromValue<qlonglong>(e * 10000); }

// VmRSS and VmHWM of this process, in MB.
std::pair<double, double> geheugen()
{
    QFile f(QStringLiteral("/proc/self/status"));
    double rss = 0, piek = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &regel : f.readAll().split('\n')) {
            const QList<QByteArray> delen = regel.simplified().split(' ');
            if (delen.size() >= 2 && delen[0] == "VmRSS:")
                rss = delen[1].toDouble() / 1024;
            else if (delen.size() >= 2 && delen[0] == "VmHWM:")
                piek = delen[1].toDouble() / 1024;
        }
    return {rss, piek};
}

qint64 vul(QSqlDatabase db)
{
    Transactie t(db);
    for (int i = 0; i < 10000; ++i)
        Database::voerUit(db,
                          QStringLiteral("INSERT INTO \"Klanten\" (Klantcode, Achternaam, Voorletters, Sofinummer, Postcode, "
                                         "Woonplaats) VALUES (:c, :a, :v, :s, :p, :w)"),
                          {{QStringLiteral("c"), QStringLiteral("k%1").arg(i)},
                           {QStringLiteral("a"), QStringLiteral("Achternaam%1").arg((i * 31) % 10000)},
                           {QStringLiteral("v"), QStringLiteral("A.B.")},
                           {QStringLiteral("s"), QString::number(100000000 + i)},
                           {QStringLiteral("p"), QStringLiteral("%1 AB").arg(9999 - i % 9000)},
                           {QStringLiteral("w"), QStringLiteral("Plaats %1").arg(i % 500)}});
    Rij k;
    k.zet("Klantcode", "ERF");
    k.zet("Achternaam", "Bank");
    k.zet("Geboortedatum", QDate(1940, 1, 1));
    k.zet("Overlijdensdatum", QDate(2015, 5, 5));
    const qint64 nr = Database::voegToe(db, "Klanten", k);
    auto voeg = [&](const char *tabel, Rij r) {
        r.zet("KlantNr", nr);
        return Database::voegToe(db, tabel, r);
    };
    Rij h;
    h.zet("GemeenschapVanGoederen", "J");
    h.zet("TestamentGemaakt", "N");
    voeg("SucAlgemeen", h);
    for (int i = 0; i < 200; ++i) {
        Rij r;
        r.zet("Categorie", 1 + i % 12);
        r.zet("Omschrijving", QStringLiteral("Bezitting %1").arg(i));
        r.zet("Bedrag", eur(10000 + i));
        voeg("SucBezittingen", r);
    }
    for (int i = 0; i < 50; ++i) {
        Rij r;
        r.zet("Categorie", 1 + i % 5);
        r.zet("Bedrag", eur(1000 + i));
        voeg("SucSchulden", r);
    }
    Rij eigen;
    eigen.zet("Categorie", 2);
    voeg("SucSaldo", eigen);
    for (int i = 0; i < 1000; ++i) {
        Rij e;
        e.zet("Naam", QStringLiteral("Verkrijger %1").arg(i));
        e.zet("Groep", i == 0 ? 1 : 2);
        e.zet("Geslacht", "V");
        e.zet("Geboortedatum", QDate(1950 + i % 40, 1, 1));
        e.zet("IsErfgenaam", true);
        e.zet("ErfdeelTeller", 1);
        e.zet("ErfdeelNoemer", 1000);
        voeg("SucErfgenamen", e);
    }
    // The office's details are known, so the start goes straight to the list.
    Rij kantoor;
    kantoor.zet("INT_Naam", QStringLiteral("Notariskantoor"));
    Database::voegToe(db, "Consulent", kantoor);
    t.commit();
    return nr;
}

// One back end, in this process.
int meet(const QString &achterkant, const QString &plaats)
{
    QString fout;
    if (!Database::open(QStringLiteral("bench-geheugen"), plaats, true, &fout)
        || !Database::maakSchema(QSqlDatabase::database(QStringLiteral("bench-geheugen")), &fout)) {
        std::cerr << "bench: " << fout.toStdString() << "\n";
        return 1;
    }
    int uitkomst = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-geheugen"));
        const qint64 nr = vul(db);
        OpnameMeldingen meldingen;
        HuidigeKlant klant;
        {
            Programma programma(db, meldingen, klant);
            programma.hoofd.show();
            QApplication::processEvents();
            klant.zetKlantNr(nr);
            QApplication::processEvents();
            TFormAangifteSuccessie &aangifte = programma.aangifteSuccessie();
            aangifte.show();
            QApplication::processEvents();
            // Every page once; the last ones calculate the whole return.
            for (int p = 0; p < aangifte.PageControlMain->count(); ++p) {
                aangifte.PageControlMain->setCurrentIndex(p);
                QApplication::processEvents();
            }
            const auto [rss, piek] = geheugen();
            std::printf("geheugen %s %.1f %.1f\n", qPrintable(achterkant), rss, piek);
            std::fflush(stdout);
            if (rss >= GrensMB)
                uitkomst = 1;
            aangifte.close();
            programma.hoofd.close();
        }
    }
    Database::sluit(QStringLiteral("bench-geheugen"));
    return uitkomst;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows read and write settings: a private place, never the user's own.
    QTemporaryDir instellingen;
    if (argc == 3) {
        qputenv("XDG_CONFIG_HOME", instellingen.path().toLocal8Bit());
        QApplication app(argc, argv);
        return meet(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    BenchServer server;
    QTemporaryDir map;
    int uitkomst = 0;
    for (const auto &[achterkant, plaats] : {std::pair{QStringLiteral("SQLite"), map.path()},
                                            std::pair{QStringLiteral("PostgreSQL"), TestOpslag::nieuwePlaats()}}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), {achterkant, plaats});
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            uitkomst = 1;
    }
    return uitkomst;
}
