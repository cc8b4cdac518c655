/*
 * Makes screenshots of the program's windows as PNG files in one folder, on sample data. maak()
 * points XDG_CONFIG_HOME at a temporary folder, writes two import databases there and registers
 * their aliases. It then fills a fresh database with sample clients and office details and builds
 * a whole Programma on it. Next it walks through the main window, the client window, the update,
 * picker, import and options windows, every calculator and both return windows. Each picture goes
 * through bewaar, which counts it and hands it to the check of the run; after the first failure
 * the && chains skip every later picture, and the answer becomes -1.
 */
#include "shell/Schermafdrukken.h"

#include "advies/Rekenmodule.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "clients/TFormImportQuiraIB.h"
#include "clients/TFormConsulent.h"
#include "clients/TFormImporteren.h"
#include "clients/TFormInspecties.h"
#include "clients/TFormKlantgegevens.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/ImportDatabase.h"
#include "schema/Schema.h"
#include "demo/DemoDatabase.h"
#include "erfgenamenvenster/ErfgenamenAfbeeldingen.h"
#include "shell/Programma.h"
#include "shell/TFormOpties.h"
#include "shell/TFormOver.h"
#include "schenkingvenster/TFormImportSchenking.h"
#include "schenkingvenster/TFormSchVerwantschap.h"
#include "update/TToonUpdatesForm.h"
#include "update/TZoekenNaarUpdatesForm.h"
#include "update/UpdateInstellingen.h"
#include "widgets/PanelKnop.h"
#include "widgets/TFormAangiftejaar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <functional>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QDate>
#include <QTemporaryDir>

namespace Schermafdrukken {

namespace {

// The sample database's own connection name, apart from the import connection's.
const QString Verbinding = QStringLiteral("Schermafdrukken");

// The sample clients; `voorvoegsel` goes before each client code (last year's file has its own).
void voorbeeldKlanten(QSqlDatabase db, const QString &voorvoegsel = {})
{
    // Every field is Latin-1 text, and an empty string stands for no value, as for the initials of
    // the third client.
    struct K { const char *code, *naam, *vl, *tv, *sofi, *straat, *nr, *pc, *plaats, *geb, *overl; };
    const K klanten[] = {
        {"K001", "Jansen", "J.P.", "", "111222333", "Dorpsstraat", "12", "1234 AB", "Utrecht", "1940-03-12", "2015-02-01"},
        {"K002", "Berg", "A.", "van den", "123456782", "Kerkplein", "3", "3511 CD", "Amersfoort", "1952-07-30", ""},
        {"K003", "Jong", "", "de", "", "Molenweg", "7a", "9711 EF", "Groningen", "1965-11-05", ""},
        {"K004", "Visser", "M.", "", "", "Havenkade", "101", "2511 GH", "Den Haag", "", ""},
    };
    for (const K &k : klanten) {
        Rij r;
        // With the prefix "V" the first client becomes "VK001", so last year's codes differ from
        // this year's.
        r.zet(QStringLiteral("Klantcode"), voorvoegsel + QString::fromLatin1(k.code));
        r.zet(QStringLiteral("Achternaam"), k.naam);
        r.zet(QStringLiteral("Voorletters"), k.vl);
        r.zet(QStringLiteral("Tussenvoegsel"), k.tv);
        r.zet(QStringLiteral("Sofinummer"), k.sofi);
        r.zet(QStringLiteral("Straat"), k.straat);
        r.zet(QStringLiteral("Huisnummer"), k.nr);
        r.zet(QStringLiteral("Postcode"), k.pc);
        r.zet(QStringLiteral("Woonplaats"), k.plaats);
        r.zet(QStringLiteral("TelefoonPrive"), "030-1234567");
        // An empty text gives an invalid QDate, as for the clients without a birth or death date.
        r.zet(QStringLiteral("Geboortedatum"), QDate::fromString(QString::fromLatin1(k.geb), Qt::ISODate));
        r.zet(QStringLiteral("Overlijdensdatum"), QDate::fromString(QString::fromLatin1(k.overl), Qt::ISODate));
        Database::voegToe(db, QStringLiteral("Klanten"), r);
    }
}

// Other databases for the import windows: last year's clients and a year of the income-tax
// program, each a file of its own reached through its alias.
bool voorbeeldImportDatabases(const QString &map)
{
    // A connection name apart from the sample database's.
    const QString verbinding = QStringLiteral("SchermafdrukkenImport");
    // Each database is made under the standard file name in map, filled and closed, and only then
    // renamed to the alias followed by ".sqlite", with the alias pointing at map.
    auto maak = [&](const QString &alias, const std::function<void(QSqlDatabase)> &vul) {
        QString fout;
        if (!Database::open(verbinding, map, true, &fout))
            return false;
        bool ok = true;
        try {
            vul(QSqlDatabase::database(verbinding));
        } catch (const DatabaseFout &) {
            ok = false;
        }
        Database::sluit(verbinding);
        // The rename also frees the standard file name, which the second database is made under in
        // the same folder; QFile::rename does not overwrite an existing file.
        ok = ok && QFile::rename(QDir(map).filePath(Database::BestandsNaam), QDir(map).filePath(alias + QStringLiteral(".sqlite")));
        // The alias is registered even after a failure; the false result still reports it.
        Aliassen::zetPad(alias, map);
        return ok;
    };
    const bool vorigJaar = maak(Aliassen::VorigJaar, [](QSqlDatabase db) {
        QString fout;
        if (!Database::maakSchema(db, &fout))
            throw DatabaseFout(fout);
        voorbeeldKlanten(db, QStringLiteral("V"));
        // Last year's gift returns of the second client, for the gift import.
        for (const char *naam : {"Sanne van den Berg", "Thomas van den Berg"}) {
            Rij r(Tabellen::SchAlgemeen);
            r.zet(QStringLiteral("KlantNr"), 2);
            r.zet(QStringLiteral("VerkNaam"), naam);
            r.zet(QStringLiteral("VerkAdres"), QStringLiteral("Kerkplein 3"));
            r.zet(QStringLiteral("VerkPostcode"), QStringLiteral("3511 CD"));
            r.zet(QStringLiteral("VerkWoonplaats"), QStringLiteral("Amersfoort"));
            r.zet(QStringLiteral("VerkGeboortedatum"), QDate(1988, 4, 12));
            r.zet(QStringLiteral("VerkGroep"), 2);
            Database::voegToe(db, QStringLiteral("SchAlgemeen"), r);
        }
    });
    // This database holds only a foreign table, written as given, with one column for each name in
    // kolommen.
    const bool ib = maak(QStringLiteral("QUIRA15"), [](QSqlDatabase db) {
        VreemdeTabel t;
        t.kolommen = QString::fromLatin1("EIGEN_KLANTNR P_EIGEN_KLANTNR CORRESP_NAAM ZOEKNAAM ADRES HUISNUMMER POSTCODE "
                                         "WOONPLAATS TEL_PRIVE GEHUWD GEB_DATUM GESLACHT SOFINUMMER P_NAAM "
                                         "P_GEBOORTEDATUM P_GESLACHT P_SOFINUMMER INSPECTIECODE P_INSPECTIECODE")
                         .split(u' ');
        // A null value for a missing field; each row gives one value for each of the 19 columns,
        // in the order of kolommen, and the second person, not married, has no partner values.
        const QVariant leeg;
        t.rijen = {{"IB101", "IB102", "P.J. Smit", "Smit, P.J.", "Stationsweg", "4", "3811 AB", "Amersfoort",
                    "033-4567890", "J", "1948-05-17", "M", "111222333", "H. Smit-Bos", "1950-09-02", "V", "123456782",
                    "21", "21"},
                   {"IB205", leeg, "A. Mulder", "Mulder, A.", "Brink", "9", "7411 BR", "Deventer", "0570-123456", "N",
                    "1961-01-30", "V", "222333444", leeg, leeg, leeg, leeg, "8", leeg}};
        ImportDatabase::schrijfTabel(db, QStringLiteral("Belplichtige"), t);
    });
    // Both databases are made before the results are joined, so a failure of the first does not
    // keep the second from being made.
    return vorigJaar && ib;
}

// A deceased client with a complete inheritance return: partner and two children, a home,
// assets, a debt, funeral costs and a legacy free of duty. Answers the client's number.
qint64 voorbeeldAangifte(QSqlDatabase db)
{
    using Velden = std::initializer_list<std::pair<const char *, QVariant>>;
    // Each row made for its table: a misspelt field here fails at once instead of going missing.
    auto rij = [](const char *tabel, Velden velden) {
        Rij r(*Schema::tabel(QString::fromLatin1(tabel)));
        for (const auto &[naam, waarde] : velden)
            r.zet(QString::fromLatin1(naam), waarde);
        return r;
    };
    // Amounts are stored as the raw integer of a Currency, so eur(6) stores
    // Currency::fromEuros(6).raw() rather than 6.
    auto eur = [](qint64 euros) { return QVariant::fromValue<qlonglong>(Currency::fromEuros(euros).raw()); };
    // The client goes in first; the number that voegToe answers is the KlantNr of every row below.
    const qint64 nr = Database::voegToe(
        db, QStringLiteral("Klanten"),
        rij("Klanten", {{"Klantcode", "K005"}, {"Achternaam", "Bakker"}, {"Voorletters", "J.H."}, {"Geslacht", "M"},
             {"Sofinummer", "111222333"}, {"Straat", "Kerkstraat"}, {"Huisnummer", "4"}, {"Postcode", "3512AB"},
             {"Woonplaats", "Utrecht"}, {"Inspectie", "21"}, {"Geboortedatum", QDate(1944, 2, 10)},
             {"Overlijdensdatum", QDate(2015, 3, 15)}, {"Gehuwd", true}, {"Partner_Achternaam", "Bakker-Smit"},
             {"Partner_Voorletters", "A."}, {"Partner_Geslacht", "V"}, {"Partner_Geboortedatum", QDate(1947, 1, 20)},
             {"Partner_Sofinummer", "123456782"}}));
    // Builds the row for its table and adds the client's number before it inserts the row.
    auto voeg = [&](const char *tabel, Velden velden) {
        Rij r = rij(tabel, velden);
        r.zet(QStringLiteral("KlantNr"), nr);
        return Database::voegToe(db, QString::fromLatin1(tabel), r);
    };
    voeg("SucAlgemeen", {{"SuccessieNr", "E2015-0001"}, {"GemeenschapVanGoederen", "J"}, {"LaatKinderenNa", "J"},
                             {"AantalKinderen", 2}, {"TestamentGemaakt", "J"}, {"DatumTestament", QDate(2004, 6, 1)},
                             {"NotarisNaamPlaats", "mr. A.J. de Boer, Utrecht"}, {"VruchtgebrLangstlevende", "J"},
                             {"PercVruchtgebRentClausule", eur(6)}, {"PercVrGebSamengesteld", "J"},
                             {"AantalOndertekenaars", 1},
                             {"Toelichting", "De kinderen aanvaarden de nalatenschap zuiver."}});
    voeg("SucWoning", {{"Adres", "Kerkstraat 4"}, {"Plaats", "Utrecht"}, {"GegevensKadGemeente", "Utrecht"},
                           {"SectieEnNummer", "K 1234"}, {"KorteOmschrijving", "woonhuis met tuin"},
                           {"JuridischeBenaming", "volle eigendom"}, {"Bedrag", eur(400000)}});
    voeg("SucBezittingen", {{"Categorie", 2}, {"Omschrijving", "Betaalrekening"}, {"Bedrag", eur(80000)}});
    voeg("SucBezittingen", {{"Categorie", 2}, {"Omschrijving", "Spaarrekening"}, {"Bedrag", eur(45000)}});
    voeg("SucBezittingen", {{"Categorie", 8}, {"Omschrijving", "Inboedel"}, {"Bedrag", eur(10000)}});
    voeg("SucSchulden", {{"Categorie", 1}, {"Omschrijving", "Hypotheek eigen woning"}, {"Bedrag", eur(150000)}});
    voeg("SucBegrafenis", {{"Categorie", 1}, {"Omschrijving", "Uitvaart"}, {"Bedrag", eur(8000)}});
    voeg("SucBegrafenis", {{"Categorie", 2}, {"Omschrijving", "Uitvaartverzekering"}, {"Bedrag", eur(2000)}});
    voeg("SucEerderHuwelijk", {{"NaamEerderePartner", "Vos, E."}, {"DatumEindeEerderHuwelijk", QDate(1975, 4, 1)},
                                   {"RedenEindeEerderHuwelijk", "Echtscheiding"}});
    voeg("SucOndernemingen", {{"Naam", "Bakker Installatietechniek"}, {"TotaleOndernemingsverm", eur(120000)},
                                  {"WaardeAandeelOverledene", eur(60000)}});
    // The three heirs each get a share of 1/3, together 3/3; the legatee below has no share but a
    // legacy.
    voeg("SucErfgenamen", {{"Naam", "Bakker-Smit, A."}, {"Geboortedatum", QDate(1947, 1, 20)}, {"Geslacht", "V"},
                               {"Sofinummer", "123456782"}, {"Verwantschap", "echtgenote"}, {"Groep", 1},
                               {"IsErfgenaam", true}, {"ErfdeelTeller", 1}, {"ErfdeelNoemer", 3}});
    voeg("SucErfgenamen", {{"Naam", "Bakker, T."}, {"Geboortedatum", QDate(1972, 4, 4)}, {"Geslacht", "M"},
                               {"Verwantschap", "zoon"}, {"Groep", 2}, {"IsErfgenaam", true}, {"ErfdeelTeller", 1},
                               {"ErfdeelNoemer", 3}});
    voeg("SucErfgenamen", {{"Naam", "Bakker, S."}, {"Geboortedatum", QDate(1975, 9, 9)}, {"Geslacht", "V"},
                               {"Verwantschap", "dochter"}, {"Groep", 2}, {"IsErfgenaam", true}, {"ErfdeelTeller", 1},
                               {"ErfdeelNoemer", 3}});
    voeg("SucErfgenamen", {{"Naam", "Smit, N."}, {"Geboortedatum", QDate(1990, 12, 1)}, {"Geslacht", "V"},
                               {"Verwantschap", "nicht"}, {"Groep", 7}, {"IsLegataris", true},
                               {"LegaatWaarde", eur(5000)}, {"LegaatVrijVanRecht", true}});
    return nr;
}

// The check of the run in hand (the window test's), when there is one.
Controle controleNu;

// Takes one picture of w into map under naam, with the format taken from the name's extension.
// processEvents first lets pending layout and paint work run, so the picture shows the state just
// set. The counter only goes up once the file is written; a check that rejects the picture leaves
// it counted but makes the answer false.
bool bewaar(QWidget *w, const QString &map, const QString &naam, int &teller)
{
    QCoreApplication::processEvents();
    if (!w->grab().save(QDir(map).filePath(naam)))
        return false;
    ++teller;
    return !controleNu || controleNu(w, naam);
}

// The gift return window on every page with a calculated return of the second client, its
// picker and the import of last year's recipients.
bool schenkingVenster(Programma &programma, HuidigeKlant &klant, QSqlDatabase db, const QString &map, int &teller)
{
    // The second client becomes current, so the window shows that client's gift return.
    klant.zetKlantNr(2);
    Rij a;
    a.zet(QStringLiteral("KlantNr"), 2);
    a.zet(QStringLiteral("SchenkingsNr"), QStringLiteral("2015-014"));
    a.zet(QStringLiteral("DatumSchenking"), QDate(2015, 6, 1));
    a.zet(QStringLiteral("GekWplNaam"), QStringLiteral("Notariskantoor De Linde"));
    a.zet(QStringLiteral("GekWplAdres"), QStringLiteral("Lindelaan 14"));
    a.zet(QStringLiteral("GekWplPostcode"), QStringLiteral("3511AB"));
    a.zet(QStringLiteral("GekWplPlaats"), QStringLiteral("Utrecht"));
    a.zet(QStringLiteral("GekWplTelefoon"), QStringLiteral("030-2345678"));
    a.zet(QStringLiteral("AantalBijlagen"), 1);
    a.zet(QStringLiteral("SchenkingOokGift"), QStringLiteral("N"));
    a.zet(QStringLiteral("MeerdereSchDitJaar"), QStringLiteral("J"));
    a.zet(QStringLiteral("VrijstEenmaligVerhoogd"), QStringLiteral("J"));
    a.zet(QStringLiteral("VrijstEenmVerhEerder"), QStringLiteral("N"));
    a.zet(QStringLiteral("VrijstEenmVerhWoning"), QStringLiteral("J"));
    a.zet(QStringLiteral("VrijstAndereBijzondere"), QStringLiteral("N"));
    a.zet(QStringLiteral("WieBetaaldSchenkingsrecht"), 1);
    a.zet(QStringLiteral("AkteGemaakt"), QStringLiteral("J"));
    a.zet(QStringLiteral("DatumAkte"), QDate(2015, 6, 1));
    a.zet(QStringLiteral("NotarisNaamPlaats"), QStringLiteral("mr. A.J. de Boer, Utrecht"));
    a.zet(QStringLiteral("Toelichting"), QStringLiteral("De schenking dient voor de aankoop van een eigen woning."));
    a.zet(QStringLiteral("VerkNaam"), QStringLiteral("Sanne van den Berg"));
    a.zet(QStringLiteral("VerkAdres"), QStringLiteral("Kerkplein 3"));
    a.zet(QStringLiteral("VerkPostcode"), QStringLiteral("3511 CD"));
    a.zet(QStringLiteral("VerkWoonplaats"), QStringLiteral("Amersfoort"));
    a.zet(QStringLiteral("VerkLand"), QStringLiteral("Nederland"));
    a.zet(QStringLiteral("VerkGeboortedatum"), QDate(1988, 4, 12));
    a.zet(QStringLiteral("VerkGeslacht"), QStringLiteral("V"));
    a.zet(QStringLiteral("VerkSofinummer"), QStringLiteral("123456782"));
    a.zet(QStringLiteral("VerkVerwantschap"), QStringLiteral("dochter"));
    a.zet(QStringLiteral("VerkGroep"), 2);
    a.zet(QStringLiteral("VerkGezamenlijkeHH"), QStringLiteral("N"));
    a.zet(QStringLiteral("OndernemingAandelen"), QStringLiteral("N"));
    a.zet(QStringLiteral("Bedrijfsopvolging"), 1);
    a.zet(QStringLiteral("TotaalWOZ"), Currency::fromEuros(180000));
    a.zet(QStringLiteral("PercOverdrBel"), 2);
    a.zet(QStringLiteral("NettoSchenking"), Currency::fromEuros(50000));
    // The return's number links each detail row below through NrX.
    const qint64 nr = Database::voegToe(db, QStringLiteral("SchAlgemeen"), a);
    auto detail = [&](const QString &tabel, const QList<QPair<QString, QVariant>> &velden) {
        Rij r;
        r.zet(QStringLiteral("NrX"), nr);
        for (const auto &[veld, waarde] : velden)
            r.zet(veld, waarde);
        Database::voegToe(db, tabel, r);
    };
    detail(QStringLiteral("SchEerdere"), {{QStringLiteral("Datum"), QDate(2015, 2, 1)},
                                          {QStringLiteral("Omschrijving"), QStringLiteral("Geldbedrag")},
                                          {QStringLiteral("Bedrag"), QVariant::fromValue<qlonglong>(Currency::fromEuros(5000).raw())},
                                          {QStringLiteral("Betaald"), QVariant::fromValue<qlonglong>(0)}});
    detail(QStringLiteral("SchWoning"), {{QStringLiteral("KadastraleGemeente"), QStringLiteral("Amersfoort")},
                                         {QStringLiteral("Sectie"), QStringLiteral("K")},
                                         {QStringLiteral("Nummer"), QStringLiteral("1234")},
                                         {QStringLiteral("Grootte"), QStringLiteral("2 a 10 ca")},
                                         {QStringLiteral("Bedrag"), QVariant::fromValue<qlonglong>(Currency::fromEuros(180000).raw())}});
    detail(QStringLiteral("SchGegevens"), {{QStringLiteral("Categorie"), QVariant::fromValue<qlonglong>(1)},
                                           {QStringLiteral("Omschrijving"), QStringLiteral("Geldbedrag voor de woning")},
                                           {QStringLiteral("Bedrag"), QVariant::fromValue<qlonglong>(Currency::fromEuros(40000).raw())}});
    detail(QStringLiteral("SchGegevens"), {{QStringLiteral("Categorie"), QVariant::fromValue<qlonglong>(2)},
                                           {QStringLiteral("Omschrijving"), QStringLiteral("100 aandelen \"Fonds Noord\" à 52,25")},
                                           {QStringLiteral("Bedrag"), QVariant::fromValue<qlonglong>(Currency::fromEuros(5225).raw())}});

    // Made through the program, as the menu makes it, on the first call.
    TFormAangifteSchenking &venster = programma.schenkingVenster();
    venster.show();
    // The page the window opens on, pictured before any page is changed.
    bool ok = bewaar(&venster, map, QStringLiteral("schenking-schenkingen.png"), teller);
    const QList<QPair<QWidget *, QString>> vragen{{venster.TabSheetVoorblad, QStringLiteral("voorblad")},
                                                  {venster.TabSheetGift, QStringLiteral("gift")},
                                                  {venster.TabSheetEerdereSch, QStringLiteral("eerdere")},
                                                  {venster.TabSheetVrijstellingen, QStringLiteral("vrijstellingen")},
                                                  {venster.TabSheetVerdereGegevens, QStringLiteral("verdere")},
                                                  {venster.TabSheetToelichting, QStringLiteral("toelichting")}};
    // The question pages sit inside the main page of questions, which has to be current for them
    // to show.
    venster.PageControlMain->setCurrentWidget(venster.TabSheetVragen);
    for (const auto &[pagina, naam] : vragen) {
        venster.PageControlAlgemeneVragen->setCurrentWidget(pagina);
        ok = ok && bewaar(&venster, map, QStringLiteral("schenking-vragen-") + naam + QStringLiteral(".png"), teller);
    }
    const QList<QPair<QWidget *, QString>> paginas{{venster.TabSheetVerkrijger, QStringLiteral("verkrijger")},
                                                   {venster.TabSheetOnderneming, QStringLiteral("onderneming")},
                                                   {venster.TabSheetOnroerendeZaken, QStringLiteral("onroerend")},
                                                   {venster.TabSheetGegevens, QStringLiteral("gegevens")},
                                                   {venster.TabSheetBerekening, QStringLiteral("berekening")},
                                                   {venster.TabSheetRekenhulp, QStringLiteral("rekenhulp")}};
    for (const auto &[pagina, naam] : paginas) {
        venster.PageControlMain->setCurrentWidget(pagina);
        ok = ok && bewaar(&venster, map, QStringLiteral("schenking-") + naam + QStringLiteral(".png"), teller);
    }
    TFormSchVerwantschap &picker = *venster.FormSchVerwantschap;
    picker.SelectedVerwantschap = QStringLiteral("2");
    picker.show();
    ok = ok && bewaar(&picker, map, QStringLiteral("schenking-verwantschap.png"), teller);
    // reject() closes the picker without a choice, so it is gone from the next picture.
    picker.reject();
    TFormImportSchenking &importeren = *venster.FormImportSchenking;
    importeren.show();
    ok = ok && bewaar(&importeren, map, QStringLiteral("schenking-importeren.png"), teller);
    importeren.reject();
    venster.close();
    return ok;
}

} // namespace

int maak(const QString &map, const Controle &controle)
{
    // A folder that cannot be made ends the run before anything else is set up.
    if (!QDir().mkpath(map))
        return -1;
    // The check holds only for this run: Vergeet clears it on every way out, the early returns
    // included.
    controleNu = controle;
    struct Vergeet {
        ~Vergeet() { controleNu = {}; }
    } vergeet;
    // The windows read the alias store: a private one, so a run never touches the user's own.
    QTemporaryDir instellingen;
    const QByteArray eigenConfig = qgetenv("XDG_CONFIG_HOME");
    // Whether the variable was set is kept apart from its value, so a variable that was unset is
    // unset again rather than left empty.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", instellingen.path().toLocal8Bit());
    // Declared after the temporary folder, so it runs first on the way out: the variable is
    // restored before the folder it points at is removed.
    struct Herstel {
        QByteArray waarde;
        bool had;
        ~Herstel()
        {
            if (had)
                qputenv("XDG_CONFIG_HOME", waarde);
            else
                qunsetenv("XDG_CONFIG_HOME");
        }
    } herstel{eigenConfig, hadConfig};
    // The import databases go into the same temporary folder, so their files go with it at the
    // end.
    if (!instellingen.isValid() || !voorbeeldImportDatabases(instellingen.path()))
        return -1;
    QString fout;
    if (!Database::open(Verbinding, QStringLiteral(":memory:"), true, &fout))
        return -1;
    int teller = 0;
    bool ok = true;
    {
        // The handle lives only in this block, so it is gone before the connection is closed at
        // the end.
        QSqlDatabase db = QSqlDatabase::database(Verbinding);
        // Without a schema nothing is pictured and the run answers -1.
        ok = Database::maakSchema(db, &fout);
        if (ok) {
            voorbeeldKlanten(db);
            // The office's details are known, so the start goes straight to the list.
            Rij kantoor;
            kantoor.zet(QStringLiteral("INT_Nummer"), QStringLiteral("123456"));
            kantoor.zet(QStringLiteral("INT_Naam"), QStringLiteral("Notariskantoor De Linde"));
            kantoor.zet(QStringLiteral("INT_Adres"), QStringLiteral("Lindelaan 14"));
            kantoor.zet(QStringLiteral("INT_Postcode"), QStringLiteral("3511AB"));
            kantoor.zet(QStringLiteral("INT_Woonplaats"), QStringLiteral("Utrecht"));
            kantoor.zet(QStringLiteral("INT_Telefoon"), QStringLiteral("030-2345678"));
            kantoor.zet(QStringLiteral("ContactPersoon"), QStringLiteral("mr. A.J. de Boer"));
            kantoor.zet(QStringLiteral("ShowTelefoon"), false);
            Database::voegToe(db, QStringLiteral("Consulent"), kantoor);
            Rij instellingen;
            instellingen.zet(QStringLiteral("MargeLinksAdreslabel"), Currency::fromRaw(1200000));
            instellingen.zet(QStringLiteral("DatumLinksRechts"), 2);
            instellingen.zet(QStringLiteral("WettelijkeRente"), Currency::fromRaw(20000));
            Database::voegToe(db, QStringLiteral("Instellingen"), instellingen);
            // Records the messages instead of showing them; any message still recorded at the end
            // fails the run.
            OpnameMeldingen meldingen;
            HuidigeKlant klant;
            Programma programma(db, meldingen, klant);
            TFormMain &hoofd = programma.hoofd;
            TFormKlantgegevens &klantVenster = programma.klantVenster();
            hoofd.show();
            // A plain assignment: ok is true at this point, since the schema was made.
            ok = bewaar(&hoofd, map, QStringLiteral("hoofdvenster-klanten.png"), teller);
            // The keyboard's place on a panel button.
            hoofd.activateWindow();
            // TabFocusReason gives the focus as the keyboard would, so the focus mark is drawn.
            hoofd.PanelKlantenWijzig->setFocus(Qt::TabFocusReason);
            ok = ok && bewaar(&hoofd, map, QStringLiteral("hoofdvenster-paneelfocus.png"), teller);
            hoofd.PanelKlantenWijzig->clearFocus();
            hoofd.PageControlMain->setCurrentWidget(hoofd.TabSheetAdviesProgs);
            ok = ok && bewaar(&hoofd, map, QStringLiteral("hoofdvenster-advies.png"), teller);
            hoofd.PageControlMain->setCurrentWidget(hoofd.TabSheetFinancieleProgs);
            ok = ok && bewaar(&hoofd, map, QStringLiteral("hoofdvenster-financieel.png"), teller);
            // An open menu, to see its text on its own background.
            if (QMenu *menu = hoofd.menuBar()->actions().isEmpty() ? nullptr : hoofd.menuBar()->actions().first()->menu()) {
                menu->popup(hoofd.mapToGlobal(QPoint(0, hoofd.menuBar()->height())));
                ok = ok && bewaar(menu, map, QStringLiteral("hoofdvenster-menu.png"), teller);
                menu->hide();
            }
            hoofd.PageControlMain->setCurrentWidget(hoofd.TabSheetKlanten);

            // The client window as a change shows it, after its checks have set the marks.
            klantVenster.ClearFields();
            // A change rather than a new client, so the fields are loaded for the current client
            // before the partner fields are overwritten.
            klantVenster.NieuweKlant = false;
            hoofd.LoadKlantgegevens();
            klantVenster.EditPAR_Achternaam->setText(QStringLiteral("Jansen-de Vries"));
            klantVenster.EditPAR_Voorletters->setText(QStringLiteral("M.A."));
            klantVenster.EditPAR_Sofinummer->setText(QStringLiteral("123456789"));
            klantVenster.CheckBoxBPL_Gehuwd->setChecked(true);
            klantVenster.show();
            // The checks are run by hand so that their marks are set before the picture is taken.
            klantVenster.ControleerKlantcode(klantVenster.EditBPL_Klantcode->text());
            klantVenster.ControleerSofinummer(klantVenster.EditBPL_Sofinummer->text(), true,
                                              TFormKlantgegevens::Markering::BPL_Sofinummer);
            klantVenster.ControleerSofinummer(klantVenster.EditPAR_Sofinummer->text(), false,
                                              TFormKlantgegevens::Markering::PAR_Sofinummer);
            ok = ok && bewaar(&klantVenster, map, QStringLiteral("klantgegevens.png"), teller);
            klantVenster.hide();
            // The same window again, after ClearFields, for its empty form.
            klantVenster.ClearFields();
            klantVenster.show();
            ok = ok && bewaar(&klantVenster, map, QStringLiteral("klantgegevens-leeg.png"), teller);
            klantVenster.hide();

            // The update check: its progress window, and an optional and a mandatory update.
            TZoekenNaarUpdatesForm zoeken(&hoofd);
            zoeken.BezigMetLabel->setText(QStringLiteral("Update-info downloaden ..."));
            zoeken.show();
            ok = ok && bewaar(&zoeken, map, QStringLiteral("update-zoeken.png"), teller);
            zoeken.hide();
            TToonUpdatesForm updates(&hoofd);
            updates.SetDownloadWebPagina(UpdateInstellingen::lees().downloadWebPagina);
            // Entries are separated by an empty line and lines end in "\r\n"; the same text fills
            // both update pictures.
            const QString info = QStringLiteral(
                "15-06-2016\r\nHerstel van de berekening van het vruchtgebruik bij twee vruchtgebruikers.\r\n\r\n"
                "01-07-2016\r\nDe rekenrente voor periodieke uitkeringen is aangepast.\r\nDe aangiftebiljetten hebben de nieuwe opmaak.");
            updates.vul(info, false);
            updates.show();
            ok = ok && bewaar(&updates, map, QStringLiteral("update-optioneel.png"), teller);
            // Refilled in place, so the second picture differs only in the update being mandatory.
            updates.vul(info, true);
            ok = ok && bewaar(&updates, map, QStringLiteral("update-verplicht.png"), teller);
            updates.hide();

            // The client window's pickers and the imports.
            meldingen.wis();
            TFormInspecties &inspecties = *klantVenster.FormInspecties;
            inspecties.show();
            inspecties.sorteer(1);
            ok = ok && bewaar(&inspecties, map, QStringLiteral("inspecties.png"), teller);
            inspecties.hide();
            TFormAangiftejaar &jaar = *klantVenster.FormAangiftejaar;
            jaar.AangiftejaarStart = QStringLiteral("2011");
            jaar.AangiftejaarEind = QStringLiteral("2015");
            jaar.show();
            ok = ok && bewaar(&jaar, map, QStringLiteral("aangiftejaar.png"), teller);
            jaar.hide();
            TFormImportQuiraIB &ib = *klantVenster.FormImportQuiraIB;
            // The alias that voorbeeldImportDatabases registered, so the window reads the
            // income-tax database made there.
            ib.Alias = QStringLiteral("QUIRA15");
            ib.show();
            ok = ok && bewaar(&ib, map, QStringLiteral("import-quira-ib.png"), teller);
            ib.reject();
            // Every call answers the same window, so show, picture and reject all act on one
            // object.
            programma.importeren().show();
            ok = ok && bewaar(&programma.importeren(), map, QStringLiteral("importeren.png"), teller);
            programma.importeren().reject();
            programma.consulent().show();
            ok = ok && bewaar(&programma.consulent(), map, QStringLiteral("consulent.png"), teller);
            programma.consulent().reject();
            programma.opties().show();
            ok = ok && bewaar(&programma.opties(), map, QStringLiteral("opties-algemeen.png"), teller);
            // The options pages by index: the first is current already, then the second and the
            // third.
            programma.opties().PageControlOpties->setCurrentIndex(1);
            ok = ok && bewaar(&programma.opties(), map, QStringLiteral("opties-successie.png"), teller);
            programma.opties().PageControlOpties->setCurrentIndex(2);
            ok = ok && bewaar(&programma.opties(), map, QStringLiteral("opties-reservekopie.png"), teller);
            programma.opties().close();
            TFormOver over(QDate(2016, 5, 31), &hoofd);
            over.show();
            ok = ok && bewaar(&over, map, QStringLiteral("over.png"), teller);
            over.close();

            // Every calculator's window on its sample figures for the current client, each
            // picture named after the calculator ("<naam>.png", "<naam>-<wat>.png").
            for (const Rekenmodule &r : Rekenmodules::lijst())
                if (r.vulVoorbeeld)
                    r.vulVoorbeeld(db, klant.klantNr());
            for (const Rekenvenster &v : Rekenvensters::lijst()) {
                QDialog *d = programma.rekenvenster(v.naam);
                const auto foto = [&](const QString &wat) {
                    return bewaar(d, map, v.naam + (wat.isEmpty() ? QString() : u'-' + wat) + QStringLiteral(".png"), teller);
                };
                // A calculator with its own routine takes all its pictures itself through foto,
                // and the steps below are skipped for it.
                if (v.fotos) {
                    ok = ok && v.fotos(d, foto);
                    continue;
                }
                d->show();
                // A calculator that keeps nothing shows its example figures.
                if (auto *snel = qobject_cast<SnelVenster *>(d)) {
                    const QJsonObject voorbeeld = Rekenmodules::zoek(v.naam)->voorbeeld;
                    // Each entry names a key of the example and an object. An object name with
                    // "%1" picks a button by the value, so the value "2" with a pattern "Keuze%1"
                    // checks the button "Keuze2"; any other name is a line edit that gets the
                    // text.
                    for (const auto &[sleutel, object] : v.invoerVelden) {
                        const QString tekst = voorbeeld.value(sleutel).toVariant().toString();
                        if (object.contains(QStringLiteral("%1"))) {
                            if (auto *k = d->findChild<QAbstractButton *>(object.arg(tekst)))
                                k->setChecked(true);
                        } else if (auto *e = d->findChild<QLineEdit *>(object)) {
                            e->setText(tekst);
                        }
                    }
                    // The figures are recalculated from the filled fields before the picture is
                    // taken.
                    snel->herbereken();
                }
                ok = ok && foto(QString());
                // Closed before the next calculator, so its window is not in the next picture.
                d->close();
            }
            // The gift return pictures come after the calculators and make the second client
            // current.
            ok = ok && schenkingVenster(programma, klant, db, map, teller);
            // The inheritance return's recipient, business and picker windows on the demo returns.
            {
                QList<qint64> demoKlanten;
                // The demo returns go into the same database, and their client numbers come back
                // in demoKlanten.
                ok = ok && Demo::voegSuccessieVoorbeeldenToe(db, &fout, &demoKlanten);
                // A client and a data module of their own, so the program's current client and
                // modules stay as they are.
                HuidigeKlant sucKlant;
                TDataModuleSuccessie sucModule(db, meldingen, sucKlant);
                ok = ok && ErfgenamenAfbeeldingen::maak(sucModule, sucKlant, demoKlanten, meldingen,
                                                        [&](QWidget *w, const QString &naam) {
                                                            return bewaar(w, map, naam, teller);
                                                        });
            }
            // The inheritance return, every page and sub-page, on a complete sample return.
            klant.zetKlantNr(voorbeeldAangifte(db));
            TFormAangifteSuccessie &aangifte = programma.aangifteSuccessie();
            aangifte.show();
            // The main pages that hold tabs of their own; each of their sub-pages gets a picture
            // of its own.
            const QList<QPair<QTabWidget *, QString>> onderpaginas{
                {aangifte.PageControlAlgemeneVragen, QStringLiteral("vragen")},
                {aangifte.PageControlOndernemingsvermogen, QStringLiteral("onderneming")},
                {aangifte.PageControlSaldo, QStringLiteral("saldo")}};
            for (int p = 0; p < aangifte.PageControlMain->count(); ++p) {
                aangifte.PageControlMain->setCurrentIndex(p);
                QTabWidget *binnen = nullptr;
                QString stam;
                for (const auto &[tabs, naam] : onderpaginas)
                    if (aangifte.PageControlMain->currentWidget() == tabs) {
                        binnen = tabs;
                        stam = naam;
                    }
                if (!binnen) {
                    // The name comes from the tab text: lower case, without dots and commas,
                    // spaces as hyphens and "ï" as "i", after the page's number padded to two
                    // digits. Index 2 with the text "Saldo, totaal" gives
                    // "erfbelasting-03-saldo-totaal.png".
                    const QString naam = aangifte.PageControlMain->tabText(p).toLower().remove(u'.').remove(u',')
                                             .replace(u' ', u'-').replace(QStringLiteral("ï"), QStringLiteral("i"));
                    ok = ok && bewaar(&aangifte, map, QStringLiteral("erfbelasting-%1-%2.png").arg(p + 1, 2, 10, QLatin1Char('0')).arg(naam), teller);
                    continue;
                }
                for (int b = 0; b < binnen->count(); ++b) {
                    binnen->setCurrentIndex(b);
                    // Sub-page names are only lower-cased and hyphenated, with the main page's
                    // stem before them.
                    const QString naam = binnen->tabText(b).toLower().replace(u' ', u'-');
                    ok = ok && bewaar(&aangifte, map,
                                      QStringLiteral("erfbelasting-%1-%2-%3.png").arg(p + 1, 2, 10, QLatin1Char('0')).arg(stam, naam),
                                      teller);
                }
                // Each inner tab widget goes back to its first page once all its pages are
                // pictured.
                binnen->setCurrentIndex(0);
            }
            aangifte.close();
            // Every list was found and read.
            for (const QString &t : meldingen.teksten())
                qWarning("Onverwachte melding: %s", qPrintable(t));
            ok = ok && meldingen.teksten().isEmpty();
            hoofd.close();
        }
    }
    // Closed after the block, once the handle and every window are gone.
    Database::sluit(Verbinding);
    // The count of pictures written, or -1 when any step failed.
    return ok ? teller : -1;
}

} // namespace Schermafdrukken
