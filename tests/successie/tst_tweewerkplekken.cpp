// Two workstations on one database, as two processes of this program: one keeps the client
// records (creates clients with an inheritance return, edits them, deletes them with all their
// data), the other calculates returns — its own and the first one's — and edits the first one's
// clients too, so saves, calculations and deletions of the same client collide. Both compete for
// the same client codes. Each logs every change it saw committed and every refusal it was told.
// Afterwards every committed change is in the database, deleted clients left nothing behind, no
// code is there twice, no calculation is half written, and every refusal was a Dutch message
// the user can act on. A second test kills one workstation in the middle of its work: the
// database opens, what the killed one saw committed is there, and the survivor's work is whole.
// Runs on a database file and on the test server.
#include "TestOpslag.h"
#include "clients/KlantVerwijdering.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "schema/Schema.h"
#include "schema/Velden.h"
#include "schenking/TDataModuleSchenking.h"
#include "successie/TDataModuleSuccessie.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <chrono>
#include <optional>

namespace {

// Operations per workstation in the full run. Every operation is a write transaction (a
// calculation is three), so on a loaded machine this keeps each back end to some tens of seconds.
constexpr int Bewerkingen = 1500;
constexpr int Codes = 120; // few enough codes that creations collide, enough that most succeed
constexpr int Recent = 4; // both workstations work on the newest clients, so they meet there

const QString GewijzigdTekst = QStringLiteral(
    "Deze gegevens zijn intussen door een andere gebruiker gewijzigd. De nieuwste gegevens worden getoond.");

// A refusal the user can act on. A busy store is only reported after the lock time-out (5 s): a
// busy report without that wait is a transaction that read first and then could not write.
bool bekendeTekst(const QString &tekst, qint64 ms)
{
    static const QRegularExpression code(QStringLiteral("^Klantcode K\"\\d+ bestaat al\\.$"));
    if (tekst == Database::BezetTekst)
        return ms >= 4000;
    return tekst == GewijzigdTekst || tekst == Database::GelijktijdigTekst || tekst == Database::WachtenOpElkaarTekst
           || code.match(tekst).hasMatch();
}

bool bekendeWeigering(const QString &tekst, qint64 ms)
{
    // The client delete names what failed, then the store's reason.
    static const QString verwijderen = QStringLiteral("De klant kon niet verwijderd worden: ");
    if (tekst.startsWith(verwijderen))
        return bekendeTekst(tekst.mid(verwijderen.size()), ms);
    return bekendeTekst(tekst, ms);
}

qint64 nu()
{
    // Monotonic and shared by all processes of the machine: orders the two logs.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One workstation. Writes one line per outcome: "begin end KIND nr [value]" with KIND NIEUW (nr
// code), GEWIJZIGD (nr version-read town), VERWIJDERD, BEREKEND, or GEWEIGERD (nr text), times in ms. An edit
// or deletion is announced first (POGING WIJZIG nr town, POGING VERWIJDER nr): when the process is
// killed, its last one may have committed without its outcome line.
int werkplek(const QString &plaats, int nummer, int bewerkingen)
{
    QTextStream uit(stdout);
    QString fout;
    const QString verbinding = QStringLiteral("werkplek");
    if (!Database::open(verbinding, plaats, false, &fout)) {
        uit << "0 0 GEWEIGERD 0 " << fout << Qt::endl;
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(verbinding, false);
    HuidigeKlant klant;
    OpnameMeldingen meldingen;
    meldingen.zetStandaardAntwoord(Meldingen::Antwoord::Yes);
    TDataModuleAdvies advies(db, klant);
    TDataModuleSuccessie successie(db, meldingen, klant);
    TDataModuleSchenking schenking(db, meldingen, klant);
    KlantVerwijdering verwijdering(advies, successie, schenking);
    QRandomGenerator toeval(nummer * 7919 + bewerkingen);
    qint64 begin = 0;
    const auto meld = [&](const char *soort, qint64 nr, const QString &rest = {}) {
        uit << begin << ' ' << nu() << ' ' << soort << ' ' << nr;
        if (!rest.isEmpty())
            uit << ' ' << QString(rest).replace(u'\n', u' ');
        uit << Qt::endl;
    };
    const auto weiger = [&](qint64 nr) {
        for (const QString &tekst : meldingen.teksten())
            meld("GEWEIGERD", nr, tekst);
        meldingen.wis();
    };

    // A new client with a return of two heirs, one with a periodic benefit, the way the windows
    // store them: the client first, then the return in one transaction.
    const auto nieuweKlant = [&](int i, bool metCode) {
        const QString code = metCode ? QStringLiteral("K\"%1").arg(toeval.bounded(Codes)) : QString();
        Rij k(Tabellen::Klanten);
        k.zet(Veld::Klanten::Klantcode, code);
        k.zet(Veld::Klanten::Achternaam, QStringLiteral("Klant %1-%2").arg(nummer).arg(i));
        k.zet(Veld::Klanten::Geslacht, QStringLiteral("M"));
        k.zet(Veld::Klanten::Geboortedatum, QDate(1940, 3, 12));
        k.zet(Veld::Klanten::Overlijdensdatum, QDate(2015, 6, 1));
        qint64 nr = 0;
        try {
            nr = advies.StoreKlant(k);
            meld("NIEUW", nr, code.isEmpty() ? QStringLiteral("-") : code);
        } catch (const DatabaseFout &e) {
            meld("GEWEIGERD", 0, e.tekst());
            return;
        }
        begin = nu();
        try {
            Transactie t(db);
            Rij a(Tabellen::SucAlgemeen);
            a.zet(Veld::SucAlgemeen::KlantNr, nr);
            a.zet(Veld::SucAlgemeen::GemeenschapVanGoederen, QStringLiteral("N"));
            a.zet(Veld::SucAlgemeen::TestamentGemaakt, QStringLiteral("N"));
            Database::voegToe(db, QStringLiteral("SucAlgemeen"), a);
            qint64 eerste = 0;
            for (const char *naam : {"Anna", "Bert"}) {
                Rij e(Tabellen::SucErfgenamen);
                e.zet(Veld::SucErfgenamen::KlantNr, nr);
                e.zet(Veld::SucErfgenamen::Naam, QString::fromLatin1(naam));
                e.zet(Veld::SucErfgenamen::Groep, 2);
                e.zet(Veld::SucErfgenamen::Geslacht, QStringLiteral("V"));
                e.zet(Veld::SucErfgenamen::Geboortedatum, QDate(1970, 1, 1));
                e.zet(Veld::SucErfgenamen::IsErfgenaam, true);
                e.zet(Veld::SucErfgenamen::ErfdeelTeller, 1);
                e.zet(Veld::SucErfgenamen::ErfdeelNoemer, 2);
                const qint64 en = Database::voegToe(db, QStringLiteral("SucErfgenamen"), e);
                if (!eerste)
                    eerste = en;
            }
            Rij p(Tabellen::SucPensioen);
            p.zet(Veld::SucPensioen::NrX, eerste);
            p.zet(Veld::SucPensioen::PensioenCode, 1);
            p.zet(Veld::SucPensioen::PensioenJaarlijks,
                  QVariant::fromValue<qlonglong>(Currency::fromEuros(1000).raw()));
            Database::voegToe(db, QStringLiteral("SucPensioen"), p);
            t.commit();
            meld("AANGIFTE", nr);
        } catch (const DatabaseFout &e) {
            meld("GEWEIGERD", nr, e.tekst());
        }
    };
    // The first workstation's newest clients, which both work on.
    const auto recenteKlant = [&]() -> qint64 {
        const QList<Rij> rijen = Database::lees(db, QStringLiteral("Klanten"), QStringLiteral("Achternaam LIKE :a"),
                                                {{QStringLiteral("a"), QStringLiteral("Klant 1-%")}},
                                                QStringLiteral("Klantnr DESC LIMIT %1").arg(Recent));
        return rijen.isEmpty() ? 0 : rijen[toeval.bounded(int(rijen.size()))].geheel(Veld::Klanten::Klantnr);
    };

    // A client record open in the client window: read in one operation, saved in a later one,
    // so that the other workstation can change or delete it in between.
    Rij open;
    QList<qint64> eigen;
    if (nummer == 2)
        for (int i = 0; i < 2; ++i) {
            begin = nu();
            nieuweKlant(-1 - i, false);
        }
    for (int i = 0; i < bewerkingen; ++i) {
        begin = nu();
        // The first: half edits, three in ten new clients, two in ten deletions; the second: four
        // in ten edits, one new client, the rest calculations.
        const int soort = toeval.bounded(10);
        const bool wijzig = soort < 4 || (nummer == 1 && soort == 9);
        try {
            if (wijzig && open.rowid() != 0) {
                const qint64 nr = open.geheel(Veld::Klanten::Klantnr);
                const QString plaats = QStringLiteral("Plaats %1-%2").arg(nummer).arg(i);
                open.zet(Veld::Klanten::Woonplaats, plaats);
                const Rij opslaan = open;
                open = Rij();
                meld("POGING", nr, QStringLiteral("WIJZIG ") + plaats);
                advies.StoreKlant(opslaan);
                meld("GEWIJZIGD", nr, QStringLiteral("%1 %2").arg(opslaan.versie()).arg(plaats));
            } else if (wijzig) {
                const qint64 nr = recenteKlant();
                if (nr)
                    open = advies.KlantRij(nr);
            } else if (nummer == 1 ? soort < 7 : soort == 4) {
                nieuweKlant(i, true);
            } else if (nummer == 1) {
                const qint64 nr = recenteKlant();
                if (nr)
                    meld("POGING", nr, QStringLiteral("VERWIJDER"));
                if (nr && verwijdering.VerwijderAlles(nr, meldingen))
                    meld("VERWIJDERD", nr);
                weiger(nr);
            } else {
                // Its own returns and the first workstation's newest ones in turn.
                qint64 nr = soort < 8 ? recenteKlant() : 0;
                if (!nr)
                    nr = Database::waarde(db, QStringLiteral("SELECT Klantnr FROM Klanten WHERE Achternaam = :a"),
                                          {{QStringLiteral("a"), QStringLiteral("Klant 2-%1").arg(soort % 2 - 2)}})
                             .toLongLong();
                if (!nr)
                    continue;
                klant.zetKlantNr(nr);
                if (successie.CalculateSaldo() && successie.CalculateBerekening() && successie.CalculateAanslagen())
                    meld("BEREKEND", nr);
                weiger(nr);
            }
        } catch (const DatabaseFout &e) {
            meld("GEWEIGERD", 0, e.tekst());
        }
    }
    db = QSqlDatabase();
    Database::sluit(verbinding);
    return 0;
}

struct Bewerking {
    qint64 begin = 0, eind = 0;
    QString waarde;
    qint64 versie = -1; // of an edit: the row version the saved record was read at
};

// The two logs read back, and the checks on the database they allow.
struct Logboek {
    QHash<qint64, QString> codes;                  // client -> code, as created
    QHash<qint64, QList<Bewerking>> wijzigingen;   // client -> committed edits
    QHash<qint64, Bewerking> verwijderd;           // client -> its deletion
    QHash<qint64, QList<Bewerking>> berekend;      // client -> complete calculations
    QSet<qint64> aangiften;                        // clients whose return was stored
    // The operation a killed workstation was in: it may or may not have committed.
    QHash<qint64, QString> onzeker;                // client -> "WIJZIG town" or "VERWIJDER"
    int geweigerd = 0;
    int gewijzigdElders = 0; // refusals because another workstation changed or removed the data
    QStringList onbekend;

    void lees(const QByteArray &uitvoer)
    {
        // A killed workstation's last line may be cut off: only whole lines count.
        QString tekst = QString::fromUtf8(uitvoer);
        tekst.truncate(tekst.lastIndexOf(u'\n') + 1);
        std::optional<std::pair<qint64, QString>> poging;
        for (const QString &regel : tekst.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList d = regel.split(u' ');
            if (d.size() < 4) {
                onbekend << regel;
                continue;
            }
            const Bewerking b{d[0].toLongLong(), d[1].toLongLong(), regel.section(u' ', 4)};
            const qint64 nr = d[3].toLongLong();
            if (d[2] == QStringLiteral("POGING")) {
                poging = std::pair{nr, b.waarde};
                continue;
            }
            poging.reset();
            if (d[2] == QStringLiteral("NIEUW"))
                codes.insert(nr, b.waarde == QStringLiteral("-") ? QString() : b.waarde);
            else if (d[2] == QStringLiteral("AANGIFTE"))
                aangiften.insert(nr);
            else if (d[2] == QStringLiteral("GEWIJZIGD"))
                wijzigingen[nr] << Bewerking{b.begin, b.eind, b.waarde.section(u' ', 1), b.waarde.section(u' ', 0, 0).toLongLong()};
            else if (d[2] == QStringLiteral("VERWIJDERD"))
                verwijderd.insert(nr, b);
            else if (d[2] == QStringLiteral("BEREKEND"))
                berekend[nr] << b;
            else if (d[2] == QStringLiteral("GEWEIGERD") && bekendeWeigering(b.waarde, b.eind - b.begin))
                ++(b.waarde.endsWith(GewijzigdTekst) ? gewijzigdElders : geweigerd);
            else
                onbekend << regel;
        }
        if (poging)
            onzeker.insert(poging->first, poging->second);
    }
};

int tel(QSqlDatabase db, const QString &sql, const QVariantMap &p = {})
{
    return Database::waarde(db, sql, p).toInt();
}

// What must hold of the database after both workstations stopped, however they stopped.
void controleer(QSqlDatabase db, const Logboek &log)
{
    QVERIFY2(log.onbekend.isEmpty(), qPrintable(log.onbekend.join(u'\n')));

    // Every client still there has its code and the town of an edit that may have been the
    // last one to commit (no other edit began after it ended).
    for (auto it = log.codes.cbegin(); it != log.codes.cend(); ++it) {
        const qint64 nr = it.key();
        const QList<Rij> k = Database::lees(db, QStringLiteral("Klanten"), QStringLiteral("Klantnr = :nr"),
                                            {{QStringLiteral("nr"), nr}});
        // No two saves of the same read both went through: the later one would have overwritten
        // the other without a word.
        QSet<qint64> gelezen;
        for (const Bewerking &b : log.wijzigingen.value(nr)) {
            QVERIFY2(!gelezen.contains(b.versie),
                     qPrintable(QStringLiteral("client %1: two saves of version %2 both committed").arg(nr).arg(b.versie)));
            gelezen.insert(b.versie);
        }
        const QString onzeker = log.onzeker.value(nr);
        if (onzeker == QStringLiteral("VERWIJDER") && k.isEmpty())
            continue;
        if (log.verwijderd.contains(nr)) {
            QVERIFY2(k.isEmpty(), qPrintable(QStringLiteral("deleted client %1 is still there").arg(nr)));
            // A save that answered success after the deletion had ended stored nothing.
            for (const Bewerking &w : log.wijzigingen.value(nr))
                QVERIFY2(w.begin <= log.verwijderd.value(nr).eind,
                         qPrintable(QStringLiteral("client %1 saved after its deletion").arg(nr)));
            continue;
        }
        QVERIFY2(k.size() == 1, qPrintable(QStringLiteral("client %1 is lost").arg(nr)));
        QCOMPARE(k.first().tekst(Veld::Klanten::Klantcode), it.value());
        QList<Bewerking> w = log.wijzigingen.value(nr);
        const QString plaats = k.first().tekst(Veld::Klanten::Woonplaats);
        // Every committed save raised the version once.
        if (onzeker.isEmpty())
            QCOMPARE(k.first().versie(), qint64(w.size()));
        // The edit a killed workstation was saving may have been the last one.
        if (onzeker.startsWith(QStringLiteral("WIJZIG ")) && plaats == onzeker.mid(7))
            continue;
        if (w.isEmpty()) {
            QVERIFY2(plaats.isEmpty(), qPrintable(QStringLiteral("client %1 has an edit nobody saw: %2").arg(nr).arg(plaats)));
            continue;
        }
        qint64 laatsteBegin = 0;
        for (const Bewerking &b : w)
            laatsteBegin = std::max(laatsteBegin, b.begin);
        bool gevonden = false;
        for (const Bewerking &b : w)
            gevonden = gevonden || (b.waarde == plaats && b.eind >= laatsteBegin);
        QVERIFY2(gevonden, qPrintable(QStringLiteral("client %1 has town '%2', not its last saved one").arg(nr).arg(plaats)));
    }
    // Every return logged as calculated has its results, unless its client is gone.
    // (A deletion a killed workstation was in may have removed them.)
    const auto weg = [&](qint64 nr) {
        return log.verwijderd.contains(nr) || log.onzeker.value(nr) == QStringLiteral("VERWIJDER");
    };
    for (auto it = log.berekend.cbegin(); it != log.berekend.cend(); ++it)
        if (!weg(it.key()))
            QVERIFY2(tel(db, QStringLiteral("SELECT count(*) FROM SucTotaal WHERE KlantNr = :k"), {{"k", it.key()}}) == 1,
                     qPrintable(QStringLiteral("calculation of client %1 is lost").arg(it.key())));
    for (qint64 nr : log.aangiften)
        if (!weg(nr))
            QVERIFY2(tel(db, QStringLiteral("SELECT count(*) FROM SucErfgenamen WHERE KlantNr = :k"), {{"k", nr}}) >= 2,
                     qPrintable(QStringLiteral("return of client %1 is lost").arg(nr)));

    // Nothing belongs to a client, return or recipient that is gone.
    for (const Schema::Tabel &t : Schema::tabellen()) {
        if (t.naam != QStringLiteral("Klanten") && t.veld(u"KlantNr"))
            QVERIFY2(tel(db, QStringLiteral("SELECT count(*) FROM %1 WHERE KlantNr NOT IN (SELECT Klantnr FROM Klanten)")
                                 .arg(Database::aanhalen(t.naam))) == 0,
                     qPrintable(QStringLiteral("orphan rows in %1").arg(t.naam)));
        if (t.veld(u"NrX")) {
            const QString ouder = t.naam.startsWith(QStringLiteral("Suc")) ? QStringLiteral("SucErfgenamen")
                                                                           : QStringLiteral("SchAlgemeen");
            QVERIFY2(tel(db, QStringLiteral("SELECT count(*) FROM %1 WHERE NrX NOT IN (SELECT Nr FROM %2)")
                                 .arg(Database::aanhalen(t.naam), Database::aanhalen(ouder))) == 0,
                     qPrintable(QStringLiteral("orphan rows in %1").arg(t.naam)));
        }
    }
    QCOMPARE(tel(db, "SELECT count(*) FROM (SELECT 1 FROM Klanten WHERE Klantcode IS NOT NULL "
                     "GROUP BY Klantcode HAVING count(*) > 1) d"), 0);

    // No calculation half written: the balance has its four rows or none, the totals follow a
    // whole balance, and the heirs of a return have their assessments all or none.
    QCOMPARE(tel(db, "SELECT count(*) FROM (SELECT KlantNr FROM SucSaldo GROUP BY KlantNr HAVING count(*) <> 4) d"), 0);
    QCOMPARE(tel(db, "SELECT count(*) FROM (SELECT KlantNr FROM SucTotaal GROUP BY KlantNr HAVING count(*) > 1) d"), 0);
    QCOMPARE(tel(db, "SELECT count(*) FROM SucTotaal WHERE KlantNr NOT IN (SELECT KlantNr FROM SucSaldo)"), 0);
    QCOMPARE(tel(db, "SELECT count(*) FROM (SELECT KlantNr FROM SucErfgenamen WHERE Groep <> 99 GROUP BY KlantNr "
                     "HAVING count(TotaalTeBetalen) <> 0 AND count(TotaalTeBetalen) <> count(*)) d"), 0);
}

} // namespace

class TstTweeWerkplekken : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nietsVerlorenNietsDubbel();
    void werkplekAfgebroken_data();
    void werkplekAfgebroken();

private:
    void start(QProcess &p, int nummer, int bewerkingen);

    std::unique_ptr<QTemporaryDir> m_map;
    QString m_plaats;
};

void TstTweeWerkplekken::init()
{
    m_map = std::make_unique<QTemporaryDir>();
    m_plaats = TestOpslag::nieuwePlaats(m_map->path());
    QString fout;
    QVERIFY2(Database::open("opzet", m_plaats, true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(QSqlDatabase::database("opzet", false), &fout), qPrintable(fout));
    Database::sluit("opzet");
}

void TstTweeWerkplekken::cleanup()
{
    Database::sluit("controle");
    m_map.reset();
}

void TstTweeWerkplekken::start(QProcess &p, int nummer, int bewerkingen)
{
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--werkplek"), m_plaats, QString::number(nummer), QString::number(bewerkingen)});
}

void TstTweeWerkplekken::nietsVerlorenNietsDubbel()
{
    QProcess een, twee;
    start(een, 1, Bewerkingen);
    start(twee, 2, Bewerkingen);
    QVERIFY(een.waitForStarted() && twee.waitForStarted());
    Logboek log;
    for (QProcess *p : {&een, &twee}) {
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitCode(), 0);
        log.lees(p->readAllStandardOutput());
    }
    QString fout;
    QVERIFY2(Database::open("controle", m_plaats, false, &fout), qPrintable(fout));
    QSqlDatabase db = QSqlDatabase::database("controle", false);
    int wijzigingen = 0, berekeningen = 0;
    for (const auto &w : log.wijzigingen)
        wijzigingen += int(w.size());
    for (const auto &b : log.berekend)
        berekeningen += int(b.size());
    qInfo("%d clients created, %d edits, %d deleted, %d calculations; refused: %d changed elsewhere, %d other",
          int(log.codes.size()), wijzigingen, int(log.verwijderd.size()), berekeningen, log.gewijzigdElders, log.geweigerd);
    // All kinds of work happened, and the workstations really collided.
    QVERIFY(!log.codes.isEmpty() && wijzigingen > 0 && !log.verwijderd.isEmpty() && berekeningen > 0
            && log.geweigerd > 0 && log.gewijzigdElders > 0);
    controleer(db, log);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tel(db, "SELECT count(*) FROM Klanten"),
             int(log.codes.size() - log.verwijderd.size()));
}

void TstTweeWerkplekken::werkplekAfgebroken_data()
{
    QTest::addColumn<int>("gedood");
    QTest::newRow("klantbeheer gedood") << 1;
    QTest::newRow("rekenaar gedood") << 2;
}

void TstTweeWerkplekken::werkplekAfgebroken()
{
    QFETCH(int, gedood);
    constexpr int bewerkingen = 300;
    QProcess een, twee;
    start(een, 1, bewerkingen);
    start(twee, 2, bewerkingen);
    QProcess &slachtoffer = gedood == 1 ? een : twee;
    QProcess &overlever = gedood == 1 ? twee : een;
    QVERIFY(een.waitForStarted() && twee.waitForStarted());
    // Killed somewhere in the middle of its work, at a moment the output does not choose.
    QByteArray uitvoer;
    while (uitvoer.count('\n') < 60 && slachtoffer.state() == QProcess::Running) {
        slachtoffer.waitForReadyRead(1000);
        uitvoer += slachtoffer.readAllStandardOutput();
    }
    QThread::msleep(QRandomGenerator::global()->bounded(50));
    QVERIFY2(slachtoffer.state() == QProcess::Running, "the workstation ended before it could be killed");
    slachtoffer.kill();
    QVERIFY(slachtoffer.waitForFinished(30000));
    QCOMPARE(slachtoffer.exitStatus(), QProcess::CrashExit);
    uitvoer += slachtoffer.readAllStandardOutput();

    QVERIFY(overlever.waitForFinished(300000));
    QCOMPARE(overlever.exitStatus(), QProcess::NormalExit);
    QCOMPARE(overlever.exitCode(), 0);
    Logboek log;
    log.lees(uitvoer);
    log.lees(overlever.readAllStandardOutput());

    QString fout;
    QVERIFY2(Database::open("controle", m_plaats, false, &fout), qPrintable(fout));
    QSqlDatabase db = QSqlDatabase::database("controle", false);
    controleer(db, log);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QStringLiteral("--werkplek"))
        return werkplek(args[2], args[3].toInt(), args[4].toInt());
    TstTweeWerkplekken t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tweewerkplekken.moc"
