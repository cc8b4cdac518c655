// Deleting a client while another workstation has that client open. Every row of the client goes
// in one step, and whatever the other workstation saves or calculates for that client afterwards
// is refused with one message: never a row stored that belongs to nothing, never the client back.
#include "advies/AdviesGegevens.h"
#include "advies/AdviesModule.h"
#include "clients/KlantVerwijdering.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "schema/Velden.h"
#include "schenking/TDataModuleSchenking.h"
#include "successie/TDataModuleSuccessie.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The tables whose rows hang from another row by NrX, and that row's table (keyed by Nr).
const QHash<QString, QString> &ouders()
{
    static const QHash<QString, QString> o{{QStringLiteral("SucPensioen"), QStringLiteral("SucErfgenamen")},
                                           {QStringLiteral("SchWoning"), QStringLiteral("SchAlgemeen")},
                                           {QStringLiteral("SchEerdere"), QStringLiteral("SchAlgemeen")},
                                           {QStringLiteral("SchGegevens"), QStringLiteral("SchAlgemeen")}};
    return o;
}

// One workstation: a connection and the modules the main window holds.
struct Werkplek {
    QString verbinding;
    QSqlDatabase db;
    OpnameMeldingen meldingen;
    HuidigeKlant klant;
    std::unique_ptr<TDataModuleAdvies> advies;
    std::unique_ptr<TDataModuleSuccessie> successie;
    std::unique_ptr<TDataModuleSchenking> schenking;
    std::unique_ptr<KlantVerwijdering> verwijdering;

    Werkplek(const QString &naam, const QString &map, bool maakAan) : verbinding(naam)
    {
        QString fout;
        if (!Database::open(naam, map, maakAan, &fout))
            qFatal("%s", qPrintable(fout));
        db = QSqlDatabase::database(naam, false);
        if (maakAan && !Database::maakSchema(db, &fout))
            qFatal("%s", qPrintable(fout));
        advies = std::make_unique<TDataModuleAdvies>(db, klant);
        successie = std::make_unique<TDataModuleSuccessie>(db, meldingen, klant);
        schenking = std::make_unique<TDataModuleSchenking>(db, meldingen, klant);
        verwijdering = std::make_unique<KlantVerwijdering>(*advies, *successie, *schenking);
    }
    ~Werkplek()
    {
        verwijdering.reset();
        schenking.reset();
        successie.reset();
        advies.reset();
        db = QSqlDatabase();
        Database::sluit(verbinding);
    }
    int tel(const QString &tabel, const QString &waar = {}, const QVariantMap &p = {})
    {
        return Database::waarde(db, QStringLiteral("SELECT count(*) FROM %1%2")
                                        .arg(Database::aanhalen(tabel), waar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + waar),
                                p)
            .toInt();
    }
};

// A client with one row in every table that belongs to a client, and one under every row that
// other rows hang from.
qint64 vulKlant(QSqlDatabase db, const QString &naam)
{
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Achternaam, naam);
    k.zet(Veld::Klanten::Geboortedatum, QDate(1940, 3, 12));
    k.zet(Veld::Klanten::Overlijdensdatum, QDate(2015, 6, 1));
    const qint64 nr = Database::voegToe(db, QStringLiteral("Klanten"), k);
    QHash<QString, qint64> sleutel;
    for (const auto &t : Schema::tabellen()) {
        if (t.naam == QStringLiteral("Klanten") || !t.veld(u"KlantNr"))
            continue;
        Rij r(t);
        r.zet(QStringLiteral("KlantNr"), nr);
        sleutel.insert(t.naam, Database::voegToe(db, t.naam, r));
    }
    for (auto it = ouders().cbegin(); it != ouders().cend(); ++it) {
        Rij r(*Schema::tabel(it.key()));
        r.zet(QStringLiteral("NrX"), sleutel.value(it.value()));
        Database::voegToe(db, it.key(), r);
    }
    return nr;
}

} // namespace

class TstKlantVerwijdering : public QObject
{
    Q_OBJECT
private slots:
    void allesVanDeKlantGaat();
    void andereWerkplekSlaatNietsMeerOp();
};

void TstKlantVerwijdering::allesVanDeKlantGaat()
{
    QTemporaryDir map;
    Werkplek w(QStringLiteral("v1"), map.path(), true);
    // Every table that hangs from another row by NrX is known here, so a new one is not missed.
    for (const auto &t : Schema::tabellen())
        if (t.veld(u"NrX"))
            QVERIFY2(ouders().contains(t.naam), qPrintable(t.naam));
    const qint64 weg = vulKlant(w.db, QStringLiteral("Aalders"));
    const qint64 blijft = vulKlant(w.db, QStringLiteral("Bakker"));

    QVERIFY(w.verwijdering->VerwijderAlles(weg, w.meldingen));
    QVERIFY(w.meldingen.teksten().isEmpty());
    QCOMPARE(w.tel(QStringLiteral("Klanten")), 1);
    for (const auto &t : Schema::tabellen()) {
        if (t.naam == QStringLiteral("Klanten") || !t.veld(u"KlantNr"))
            continue;
        QVERIFY2(w.tel(t.naam, QStringLiteral("KlantNr = :k"), {{QStringLiteral("k"), weg}}) == 0, qPrintable(t.naam));
        QVERIFY2(w.tel(t.naam, QStringLiteral("KlantNr = :k"), {{QStringLiteral("k"), blijft}}) == 1, qPrintable(t.naam));
    }
    for (auto it = ouders().cbegin(); it != ouders().cend(); ++it) {
        QCOMPARE(w.tel(it.key(), QStringLiteral("NrX NOT IN (SELECT Nr FROM %1)").arg(Database::aanhalen(it.value()))), 0);
        QCOMPARE(w.tel(it.key()), 1);
    }
}

void TstKlantVerwijdering::andereWerkplekSlaatNietsMeerOp()
{
    // Two connections on one file: "hier" deletes the client that "daar" has open.
    QTemporaryDir map;
    Werkplek hier(QStringLiteral("h"), map.path(), true);
    const qint64 nr = vulKlant(hier.db, QStringLiteral("Aalders"));
    Werkplek daar(QStringLiteral("d"), map.path(), false);
    daar.klant.zetKlantNr(nr);
    // What the other workstation shows: the client, the inheritance return, the gift returns and
    // an advice calculator.
    const Rij klantRij = daar.advies->KlantRij(nr);
    const Rij algemeen = daar.successie->rijen(TDataModuleSuccessie::Weergave::TableSucAlgemeen).first();
    daar.schenking->OpenTables();
    AdviesGegevens advies(daar.db, nr);
    advies.WaardePUJaar = 2015; // a year without a record yet
    advies.OpenTablesWaardePU();

    QVERIFY(hier.verwijdering->VerwijderAlles(nr, hier.meldingen));

    const auto geweigerd = [&](const char *wat, const std::function<bool()> &opslaan) {
        daar.meldingen.wis();
        bool opgeslagen = true;
        try {
            opgeslagen = opslaan();
        } catch (const GewijzigdFout &e) {
            daar.meldingen.fout(e.tekst());
            opgeslagen = false;
        }
        QVERIFY2(!opgeslagen, wat);
        QVERIFY2(daar.meldingen.teksten() == QStringList{GewijzigdFout::Tekst}, wat);
    };
    using W = TDataModuleSuccessie::Weergave;
    geweigerd("client", [&] {
        Rij k = klantRij;
        k.zet(Veld::Klanten::Woonplaats, "Zwolle");
        daar.advies->StoreKlant(k);
        return true;
    });
    geweigerd("general record", [&] {
        Rij na = algemeen;
        na.zet(Veld::SucAlgemeen::TestamentGemaakt, "J");
        return daar.successie->bewaar(W::TableSucAlgemeen, algemeen, na);
    });
    geweigerd("new asset", [&] {
        QList<Rij> na{Rij(Tabellen::SucWoning)};
        na[0].zet(Veld::SucWoning::Adres, "Dorpsstraat 1");
        return daar.successie->bewaar(W::TableSucWoning, {}, na);
    });
    geweigerd("new recipient", [&] { return daar.successie->NieuweErfgenaam() != 0; });
    geweigerd("balance", [&] { return daar.successie->CalculateSaldo(); });
    geweigerd("gift detail", [&] {
        daar.schenking->woningen().append(Rij(Tabellen::SchWoning));
        daar.schenking->PostTables();
        return true;
    });
    geweigerd("advice record", [&] {
        advies.WaardePU.bewerk().zet(QStringLiteral("Code"), 3);
        advies.PostTablesWaardePU();
        return true;
    });
    geweigerd("advice calculation", [&] {
        AdviesModule::Klant k = AdviesModule::Klant::uit(klantRij);
        AdviesModule::Waarde uit;
        return AdviesModule::CalcWaardePU(daar.db, k, 2015, daar.meldingen, uit);
    });

    // Nothing of the client came back.
    for (const auto &t : Schema::tabellen())
        QVERIFY2(hier.tel(t.naam) == 0, qPrintable(t.naam));
}

QTEST_GUILESS_MAIN(TstKlantVerwijdering)
#include "tst_klantverwijdering.moc"
