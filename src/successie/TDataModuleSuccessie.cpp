/*
 * Serves one client's inheritance return to its windows and runs the checks and calculation stages
 * against the database. rijen maps each Weergave to a table and a filter on the current
 * HuidigeKlant client; bewaar stores edited rows as a before/after difference in one transaction.
 * The stages load the whole return with laad, let the checks and engines change it in memory,
 * write it back with schrijf, and stamp the stage reached together with a fingerprint of the data.
 * A stage only counts as built on the previous one while nothing has changed since.
 * tabellenVernieuwd is emitted only between OpenTables and PostNCloseTables.
 */
#include "successie/TDataModuleSuccessie.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/Opslag.h"
#include "db/Rekenstempel.h"
#include "schema/Velden.h"
#include "fiscal/Fiscaal.h"
#include "db/TabelBron.h"
#include "successie/AanslagEngine.h"
#include "successie/SaldoEngine.h"
#include "successie/SuccessieControles.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace {

const QString KlantNrVeld = QStringLiteral("KlantNr");
// Generic failure text; berekenStap appends the stage name, so the message ends in, for example,
// "CalculateSaldo".
const QString FoutBerekening = QStringLiteral("Er is iets foutgegaan tijdens de erfbelasting-berekening.\n");

QVariantMap klantParameter(qint64 klantNr) { return {{KlantNrVeld, klantNr}}; }
Opslag::Waar vanKlant(qint64 klantNr) { return Opslag::Waar(KlantNrVeld, klantNr); }
// The benefits of every recipient of the client's return.
Opslag::Waar pensioenenVan(qint64 klantNr)
{
    // Pension rows carry no KlantNr. They are found through their recipient: NrX must equal the Nr
    // of a SucErfgenamen row that belongs to the client.
    return Opslag::Waar().hoortBij(QStringLiteral("NrX"), QStringLiteral("SucErfgenamen"), QStringLiteral("Nr"), vanKlant(klantNr));
}

// The tables of a return that carry the client number, each once.
QStringList klantTabellen()
{
    // SucAlgemeen is added by hand because it is the single header row outside SuccessieLijsten.
    // SucPensioen is left out because its perKlant is false.
    QStringList t{QStringLiteral("SucAlgemeen")};
    for (const auto &l : SuccessieLijsten)
        if (l.perKlant)
            t << QString::fromUtf8(l.tabel.naam);
    return t;
}

} // namespace

// Several views share a table. The heir, assessment and SpecVVR views all read SucErfgenamen; the
// four balance views read SucSaldo and differ only in the Categorie filter applied in rijen. An
// unlisted value gives an empty name.
QString TDataModuleSuccessie::tabelVan(Weergave w)
{
    switch (w) {
    case Weergave::TableSucAlgemeen: return QStringLiteral("SucAlgemeen");
    case Weergave::TableSucErfgenamen:
    case Weergave::TableSucAanslagen:
    case Weergave::TableSpecVVR: return QStringLiteral("SucErfgenamen");
    case Weergave::TableSucPensioen: return QStringLiteral("SucPensioen");
    case Weergave::TableSucSaldoTotaal:
    case Weergave::TableSucSaldoEigenVermogen:
    case Weergave::TableSucSaldoVermogenPartner:
    case Weergave::TableSucSaldoHuwGoedGem: return QStringLiteral("SucSaldo");
    case Weergave::TableSucTotaal: return QStringLiteral("SucTotaal");
    case Weergave::TableSucWoning: return QStringLiteral("SucWoning");
    case Weergave::TableSucBezittingen: return QStringLiteral("SucBezittingen");
    case Weergave::TableSucSchulden: return QStringLiteral("SucSchulden");
    case Weergave::TableSucBegrafenis: return QStringLiteral("SucBegrafenis");
    case Weergave::TableSucOndernemingen: return QStringLiteral("SucOndernemingen");
    case Weergave::TableSucEerderHuwelijk: return QStringLiteral("SucEerderHuwelijk");
    case Weergave::TableSucHuisgenoten: return QStringLiteral("SucHuisgenoten");
    }
    return {};
}

const QList<TDataModuleSuccessie::Weergave> &TDataModuleSuccessie::alleWeergaven()
{
    // Holds exactly the values that tabelVan maps, in the order of its switch; a new Weergave
    // belongs in both.
    static const QList<Weergave> alle{
        Weergave::TableSucAlgemeen,          Weergave::TableSucErfgenamen,         Weergave::TableSucAanslagen,
        Weergave::TableSpecVVR,              Weergave::TableSucPensioen,           Weergave::TableSucSaldoTotaal,
        Weergave::TableSucSaldoEigenVermogen, Weergave::TableSucSaldoVermogenPartner,
        Weergave::TableSucSaldoHuwGoedGem,   Weergave::TableSucTotaal,             Weergave::TableSucWoning,
        Weergave::TableSucBezittingen,       Weergave::TableSucSchulden,           Weergave::TableSucBegrafenis,
        Weergave::TableSucOndernemingen,     Weergave::TableSucEerderHuwelijk,     Weergave::TableSucHuisgenoten};
    return alle;
}

TDataModuleSuccessie::TDataModuleSuccessie(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant, QObject *parent)
    : QObject(parent), m_db(std::make_shared<QSqlDatabase>(db)), m_meldingen(meldingen), m_klant(klant)
{
    // A change of client re-reads the views only while they are open. Before OpenTables or after
    // PostNCloseTables, the change passes silently.
    connect(&m_klant, &HuidigeKlant::gewijzigd, this, [this] {
        if (m_open)
            emit tabellenVernieuwd();
    });
}

TDataModuleSuccessie::~TDataModuleSuccessie() = default;

// The client number is read from HuidigeKlant on each call, so every query follows the current
// client.
qint64 TDataModuleSuccessie::klantNr() const { return m_klant.klantNr(); }

void TDataModuleSuccessie::zetVoortgang(int positie)
{
    // The position is both kept in m_voortgang and emitted.
    m_voortgang = positie;
    emit GaugeCalc(positie);
}

QList<Rij> TDataModuleSuccessie::rijen(Weergave w, qint64 nrErfgenaam) const
{
    const QString tabel = tabelVan(w);
    // Benefits are listed per recipient: nrErfgenaam selects them by NrX and no client filter
    // applies. Every other view ignores nrErfgenaam.
    if (w == Weergave::TableSucPensioen)
        return Opslag::lees(db(), tabel, Opslag::Waar(Veld::SucPensioen::NrX, nrErfgenaam));
    Opslag::Waar waar = vanKlant(klantNr());
    switch (w) {
    // An heir without a group yet is still an heir to show; only the estate's own row is hidden.
    case Weergave::TableSucErfgenamen: waar.ongelijk(Veld::SucErfgenamen::Groep, 99); break;
    // SpecVVR lists legatees whose legacy is free of duty; both flags must be true.
    case Weergave::TableSpecVVR:
        waar.gelijk(Veld::SucErfgenamen::IsLegataris, true).gelijk(Veld::SucErfgenamen::LegaatVrijVanRecht, true);
        break;
    // Categories 1 to 4 are the total, own capital, partner capital and community balance rows
    // that the checks and SaldoEngine address by number.
    case Weergave::TableSucSaldoTotaal: waar.gelijk(Veld::SucSaldo::Categorie, 1); break;
    case Weergave::TableSucSaldoEigenVermogen: waar.gelijk(Veld::SucSaldo::Categorie, 2); break;
    case Weergave::TableSucSaldoVermogenPartner: waar.gelijk(Veld::SucSaldo::Categorie, 3); break;
    case Weergave::TableSucSaldoHuwGoedGem: waar.gelijk(Veld::SucSaldo::Categorie, 4); break;
    default: break;
    }
    return Opslag::lees(db(), tabel, waar);
}

QString TDataModuleSuccessie::CalcErfdeel(const Rij &erfgenaam)
{
    // Formats the share as the grid shows it: teller 1 and noemer 3 give "1 / 3", and an empty
    // teller gives an empty string.
    if (erfgenaam.isLeeg(Veld::SucErfgenamen::ErfdeelTeller))
        return {};
    // An empty denominator shows as nothing after the slash, the way the grid always read it.
    namespace E = Veld::SucErfgenamen;
    const QString noemer = erfgenaam.isLeeg(E::ErfdeelNoemer) ? QString() : QString::number(erfgenaam.geheel(E::ErfdeelNoemer));
    return QString::number(erfgenaam.geheel(E::ErfdeelTeller)) + QStringLiteral(" / ") + noemer;
}

Currency TDataModuleSuccessie::CalcTotaalFictVerLastbev(const Rij &erfgenaam)
{
    return erfgenaam.bedrag(Veld::SucErfgenamen::FicVerWrdTotaal) + erfgenaam.bedrag(Veld::SucErfgenamen::LastbevoordelingWaarde);
}

Currency TDataModuleSuccessie::CalcTotaalLegaatLegaatvVrgebr(const Rij &erfgenaam)
{
    // Only LegaatWaarde counts, and a legacy marked as not accepted counts as zero.
    return erfgenaam.waar(Veld::SucErfgenamen::LegaatNietAanvaard) ? Currency() : erfgenaam.bedrag(Veld::SucErfgenamen::LegaatWaarde);
}

// Stamps the category on save, so a row stored from the own-capital view always lands in category
// 2 (and from the partner view below, in 3), whatever the user typed. bewaar calls both before
// writing.
void TDataModuleSuccessie::TableSucSaldoEigenVermogenBeforePost(Rij &rij) { rij.zet(QStringLiteral("Categorie"), 2); }

void TDataModuleSuccessie::TableSucSaldoVermogenPartnerBeforePost(Rij &rij) { rij.zet(QStringLiteral("Categorie"), 3); }

void TDataModuleSuccessie::TableSucErfgenamenFicVerDateSchenkingGedaanSetText(Rij &rij, const QString &tekst)
{
    constexpr auto veld = Veld::SucErfgenamen::FicVerDateSchenkingGedaan;
    // The blank input mask reads as this string, and it clears the date instead of being parsed.
    if (tekst == QStringLiteral("  -  -    ")) {
        rij.maakLeeg(veld);
        return;
    }
    // Three formats are tried in turn: dd-MM-yyyy, then dd/MM/yyyy, then ISO. Example:
    // "31-02-2015" is not a real date in any of them, so it is refused.
    QDate d = QDate::fromString(tekst, QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid())
        d = QDate::fromString(tekst, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(tekst, Qt::ISODate);
    // A date that does not exist must not silently clear the field: the edit is refused and the
    // stored date stays.
    if (!d.isValid())
        throw InvoerFout(QStringLiteral("'") + tekst + QStringLiteral("' is geen geldige datum."));
    rij.zet(veld, d);
}

namespace {

// Reads a yes/no field named by a Latin-1 C string, so the tables below can list field names as
// plain literals.
bool ja(const Rij &r, const char *veld) { return r.isJa(QString::fromLatin1(veld)); }

// The five forms a will can take, in the order in which the first one answered "J" wins.
const char *const Testamentvormen[] = {"VruchtgebrLangstlevende", "BoedelverdMetRenteclausul", "LegaatVanVruchtgebr",
                                       "TestamentWetVerdeling", "WettelijkErfZonderRentecl"};

// Returns the first form answered yes, or an empty string when none is. regelsAlgemeen and
// toonLegaatVanVruchtgebruik depend on this order.
QString eersteTestamentvorm(const Rij &r)
{
    for (const char *v : Testamentvormen)
        if (ja(r, v))
            return QString::fromLatin1(v);
    return {};
}

// The interest questions matter unless a will names a form without usufruct or interest
// clause; without a will the statutory interest applies and may still be overridden.
bool renteActief(const Rij &r)
{
    // Without a will, the rate questions always apply. With a will, only the first four forms
    // enable them, so a will with only WettelijkErfZonderRentecl, or with no form answered,
    // disables them.
    if (!ja(r, "TestamentGemaakt"))
        return true;
    for (int i = 0; i < 4; ++i)
        if (ja(r, Testamentvormen[i]))
            return true;
    return false;
}

} // namespace

// Each rule pairs a header field with a predicate over the current header row. gehuwd is captured
// when the rules are built, so a change in marital status needs a new set of rules.
QList<VeldRegel> TDataModuleSuccessie::regelsAlgemeen(bool gehuwd)
{
    // alsJa builds a predicate that is true when the named question is answered yes.
    auto alsJa = [](const char *vraag) { return [vraag](const Rij &r) { return ja(r, vraag); }; };
    QList<VeldRegel> regels{
        {QStringLiteral("GemeenschapVanGoederen"), [gehuwd](const Rij &) { return gehuwd; }},
        {QStringLiteral("GescheidenVanTafelEnBed"), [gehuwd](const Rij &) { return gehuwd; }},
        // Only an answer "N" means there are marriage conditions to date.
        {QStringLiteral("DatumHuwelijksVoorwaarden"),
         [](const Rij &r) { return r.tekst(Veld::SucAlgemeen::GemeenschapVanGoederen) == QStringLiteral("N"); }},
        {QStringLiteral("AantalKinderen"), alsJa("LaatKinderenNa")},
        {QStringLiteral("AantalVooroverledenKinder"), alsJa("VooroverledenKinderen")},
        {QStringLiteral("VooroverledenKindNakomel"), alsJa("VooroverledenKinderen")},
        {QStringLiteral("VorderingRenteLager6Proc"), alsJa("VorderingDirectOpeisbaar")},
        {QStringLiteral("SchenkingOpPapierMin6Proc"), alsJa("SchenkingOpPapier")},
        {QStringLiteral("DatumTestament"), alsJa("TestamentGemaakt")},
        {QStringLiteral("NotarisNaamPlaats"), alsJa("TestamentGemaakt")},
    };
    // The five forms of a will exclude each other: once one is "J" the others close.
    for (const char *vorm : Testamentvormen) {
        const QString veld = QString::fromLatin1(vorm);
        // Example: with LegaatVanVruchtgebr and TestamentWetVerdeling both yes, the first in order
        // is LegaatVanVruchtgebr, so only its predicate stays true. With none answered yes all
        // five are open, and without a will all five are closed.
        regels.append({veld, [veld](const Rij &r) {
                           if (!ja(r, "TestamentGemaakt"))
                               return false;
                           const QString eerste = eersteTestamentvorm(r);
                           return eerste.isEmpty() || eerste == veld;
                       }});
    }
    regels.append({QStringLiteral("PercVruchtgebRentClausule"), renteActief});
    regels.append({QStringLiteral("DatumAfgewekenPercTestm"), renteActief});
    // The compound percentage is asked only when the rate questions apply and the percentage is
    // non-zero.
    regels.append({QStringLiteral("PercVrGebSamengesteld"), [](const Rij &r) {
                       return renteActief(r) && r.bedrag(Veld::SucAlgemeen::PercVruchtgebRentClausule) != Currency();
                   }});
    return regels;
}

bool TDataModuleSuccessie::toonGeenTestament(const Rij &algemeen) { return !ja(algemeen, "TestamentGemaakt"); }

// True only when the legacy form is the first yes; with VruchtgebrLangstlevende also answered yes,
// this gives false.
bool TDataModuleSuccessie::toonLegaatVanVruchtgebruik(const Rij &algemeen)
{
    return ja(algemeen, "TestamentGemaakt") && eersteTestamentvorm(algemeen) == QStringLiteral("LegaatVanVruchtgebr");
}

// The statutory usufruct rate comes from the 2015 fiscal parameters, the same year that
// CheckInvoerVoorCalcAanslag accepts.
int TDataModuleSuccessie::WettelijkeRenteVruchtgebruik() { return Fiscaal::jaar2015().rekenrenteVruchtgebruik; }

bool TDataModuleSuccessie::VerwijderRij(Weergave w, qint64 rowid)
{
    try {
        Transactie t(db());
        // The client filter is combined with the row id, so only a row of the current client is
        // removed. On failure the error is shown, false is returned and the views are not
        // refreshed.
        Opslag::verwijder(db(), tabelVan(w), vanKlant(klantNr()).rij(rowid));
        t.commit();
    } catch (const std::exception &e) {
        m_meldingen.fout(QString::fromUtf8(e.what()));
        return false;
    }
    RefreshTables();
    return true;
}

qint64 TDataModuleSuccessie::NieuweErfgenaam()
{
    try {
        // The new recipient gets only its KlantNr. The client must still exist inside the same
        // transaction; otherwise the call fails and returns 0. On success, voegToe's result is
        // returned as the new Nr.
        Rij r(Tabellen::SucErfgenamen);
        r.zet(KlantNrVeld, klantNr());
        Transactie t(db());
        eisKlant(klantNr());
        const qint64 nr = Database::voegToe(db(), QStringLiteral("SucErfgenamen"), r);
        t.commit();
        RefreshTables();
        return nr;
    } catch (const std::exception &e) {
        m_meldingen.fout(QString::fromUtf8(e.what()));
        return 0;
    }
}

bool TDataModuleSuccessie::VerwijderErfgenaam(qint64 nr)
{
    // The benefits go with their recipient, or neither goes. The recipient goes first: on a
    // server that locks it, so another workstation storing a benefit for it either finishes
    // before (and its benefit is removed below) or finds the recipient gone; no benefit is left
    // behind without its recipient.
    try {
        Transactie t(db());
        Opslag::verwijder(db(), QStringLiteral("SucErfgenamen"), vanKlant(klantNr()).gelijk(Veld::SucErfgenamen::Nr, nr));
        Opslag::verwijder(db(), QStringLiteral("SucPensioen"), Opslag::Waar(Veld::SucPensioen::NrX, nr));
        t.commit();
    } catch (const std::exception &e) {
        m_meldingen.fout(QString::fromUtf8(e.what()));
        return false;
    }
    RefreshTables();
    return true;
}

void TDataModuleSuccessie::OpenTables()
{
    // m_open gates every tabellenVernieuwd emission; opening announces one straight away.
    m_open = true;
    emit tabellenVernieuwd();
}

bool TDataModuleSuccessie::bewaar(Weergave w, const QList<Rij> &voor, QList<Rij> &na)
{
    for (Rij &rij : na) {
        // The category is forced on the caller's own rows before the transaction starts, so the
        // stamped value stays even when the save fails.
        if (w == Weergave::TableSucSaldoEigenVermogen)
            TableSucSaldoEigenVermogenBeforePost(rij);
        else if (w == Weergave::TableSucSaldoVermogenPartner)
            TableSucSaldoVermogenPartnerBeforePost(rij);
    }
    try {
        Transactie t(db());
        // Nothing is stored for a client or recipient another workstation removed meanwhile.
        eisKlant(klantNr());
        // A new benefit must have an existing recipient; benefits that are being updated are not
        // checked here.
        if (w == Weergave::TableSucPensioen)
            for (const Rij &r : na)
                if (r.rowid() == 0)
                    Database::eisOuder(db(), QStringLiteral("SucErfgenamen"), QStringLiteral("Nr"),
                                       r.geheel(Veld::SucPensioen::NrX));
        // Written from a copy: only a committed write hands the rows their row ids and versions.
        QList<Rij> geschreven = na;
        Database::schrijfVerschil(db(), tabelVan(w), voor, geschreven, klantParameter(klantNr()));
        t.commit();
        // na takes the written rows only after the commit. A failure leaves the caller's list
        // unchanged apart from the category stamp.
        na = geschreven;
    } catch (const GewijzigdFout &f) {
        // A collision with a change made elsewhere also emits gewijzigdElders; any other store
        // error is only shown.
        m_meldingen.fout(f.tekst());
        emit gewijzigdElders();
        return false;
    } catch (const Fout &f) {
        m_meldingen.fout(QStringLiteral("De gegevens zijn niet opgeslagen.\n") + f.tekst());
        return false;
    }
    return true;
}

bool TDataModuleSuccessie::bewaar(Weergave w, const Rij &voor, Rij &na)
{
    // A row not yet stored (rowid 0) is compared against an empty list, so it is inserted.
    // Otherwise the stored version forms a one-row before list.
    QList<Rij> nieuw{na};
    if (!bewaar(w, voor.rowid() == 0 ? QList<Rij>{} : QList<Rij>{voor}, nieuw))
        return false;
    // On success, the caller's row takes its assigned id and version from the written copy.
    na = nieuw.first();
    return true;
}

void TDataModuleSuccessie::eisKlant(qint64 nr) const
{
    // Requires the Klanten row with this Klantnr. Callers run it inside their write transaction,
    // before storing.
    Database::eisOuder(db(), QStringLiteral("Klanten"), QStringLiteral("Klantnr"), nr);
}

// Closing only stops the refresh signal; nothing is stored here.
void TDataModuleSuccessie::PostNCloseTables() { m_open = false; }

void TDataModuleSuccessie::RefreshTables()
{
    if (m_open)
        emit tabellenVernieuwd();
}

bool TDataModuleSuccessie::ExistAangifte(qint64 klantNr)
{
    // True as soon as any per-client table, the header included, has a row for the client. Pension
    // rows are not consulted, since each one hangs under a recipient.
    for (const QString &tabel : klantTabellen())
        if (Opslag::bestaat(db(), tabel, vanKlant(klantNr)))
            return true;
    return false;
}

bool TDataModuleSuccessie::DeleteAangifte(qint64 klantNr)
{
    // One transaction: a failure halfway leaves the return whole rather than half deleted.
    try {
        Transactie t(db());
        // Benefits are removed first, while the recipients they are selected through still exist.
        Opslag::verwijder(db(), QStringLiteral("SucPensioen"), pensioenenVan(klantNr));
        for (const QString &tabel : klantTabellen())
            Opslag::verwijder(db(), tabel, vanKlant(klantNr));
        t.commit();
        return true;
    } catch (const std::exception &) {
        // Any failure is reported with one fixed text; the exception's own text is dropped.
        m_meldingen.fout(QStringLiteral("Er is iets fout gegaan tijdens het verwijderen van de aangifte erfbelasting."));
        return false;
    }
}

bool TDataModuleSuccessie::KopieerPartner()
{
    const qint64 nr = klantNr();
    // Copies only into an empty recipient list; once any recipient exists, nothing is added and
    // false is returned. Also false when the client row is missing or holds no partner data at
    // all.
    if (Opslag::bestaat(db(), QStringLiteral("SucErfgenamen"), vanKlant(nr)))
        return false;
    const QList<Rij> klanten = Opslag::lees(db(), QStringLiteral("Klanten"), Opslag::Waar(Veld::Klanten::Klantnr, nr));
    if (klanten.isEmpty())
        return false;
    const Rij &k = klanten.first();
    if (k.tekst(Veld::Klanten::Partner_Achternaam).isEmpty() && k.isLeeg(Veld::Klanten::Partner_Geboortedatum)
        && k.tekst(Veld::Klanten::Partner_Geslacht).isEmpty() && k.tekst(QStringLiteral("Partner_Sofinummer")).isEmpty())
        return false;

    // The parts are joined as they are, empty ones included.
    Rij r(Tabellen::SucErfgenamen);
    r.zet(KlantNrVeld, nr);
    // Example: surname "Jansen", initials "P." and no infix give "Jansen, P. " with a trailing
    // space.
    r.zet(QStringLiteral("Naam"), k.tekst(Veld::Klanten::Partner_Achternaam) + QStringLiteral(", ")
                                      + k.tekst(Veld::Klanten::Partner_Voorletters) + u' '
                                      + k.tekst(Veld::Klanten::Partner_Tussenvoegsel));
    r.zet(QStringLiteral("Adres"), k.tekst(Veld::Klanten::Straat) + u' ' + k.tekst(Veld::Klanten::Huisnummer) + u' '
                                       + k.tekst(Veld::Klanten::Achtervoegsel));
    r.zet(QStringLiteral("Postcode"), k.tekst(QStringLiteral("Postcode")));
    r.zet(QStringLiteral("Woonplaats"), k.tekst(QStringLiteral("Woonplaats")));
    r.zet(QStringLiteral("Land"), k.tekst(QStringLiteral("Land")));
    r.zet(QStringLiteral("Geslacht"), k.tekst(Veld::Klanten::Partner_Geslacht));
    r.zet(QStringLiteral("Sofinummer"), k.tekst(QStringLiteral("Partner_Sofinummer")));
    r.zet(Veld::SucErfgenamen::IsErfgenaam, true);
    if (!k.isLeeg(Veld::Klanten::Partner_Geboortedatum))
        r.zet(QStringLiteral("Geboortedatum"), k.datum(Veld::Klanten::Partner_Geboortedatum));
    // Only a married client's partner is known to be in the partner group.
    if (k.waar(Veld::Klanten::Gehuwd))
        r.zet(Veld::SucErfgenamen::Groep, 1);
    // Unlike the other writers, this part has no try block, so a failure in eisKlant or voegToe
    // propagates to the caller.
    Transactie t(db());
    eisKlant(nr);
    Database::voegToe(db(), QStringLiteral("SucErfgenamen"), r);
    t.commit();
    RefreshTables();
    return true;
}

SuccessieGegevens TDataModuleSuccessie::laad(qint64 nr) const
{
    const Opslag::Waar perKlant = vanKlant(nr);
    auto lijst = [&](const char *tabel) { return Opslag::lees(db(), QString::fromLatin1(tabel), perKlant); };
    // A missing client or header row becomes an empty row of its table, so the checks read its
    // fields as empty.
    auto eerste = [](const QList<Rij> &rijen, Schema::TabelSleutel t) { return rijen.isEmpty() ? Rij(t) : rijen.first(); };

    SuccessieGegevens g;
    g.klant = eerste(Opslag::lees(db(), QStringLiteral("Klanten"), Opslag::Waar(Veld::Klanten::Klantnr, nr)),
                     Tabellen::Klanten);
    g.algemeen = eerste(lijst("SucAlgemeen"), Tabellen::SucAlgemeen);
    // Each per-client list is read by KlantNr; pensions come in through their recipients.
    for (const auto &l : SuccessieLijsten)
        if (l.perKlant)
            g.*l.rijen = lijst(l.tabel.naam);
    g.pensioen = Opslag::lees(db(), QStringLiteral("SucPensioen"), pensioenenVan(nr));
    return g;
}

void TDataModuleSuccessie::schrijf(const SuccessieGegevens &voor, SuccessieGegevens &na)
{
    // Runs inside the caller's transaction and opens none of its own.
    const QVariantMap nr = klantParameter(na.klant.geheel(Veld::Klanten::Klantnr));
    // A calculation of a client another workstation removed meanwhile stores nothing.
    eisKlant(na.klant.geheel(Veld::Klanten::Klantnr));
    // A return typed in without its header row gets one as soon as something is stored in it.
    if (na.algemeen.rowid() != 0 || !na.algemeen.velden().isEmpty())
        Database::schrijfVerschil(db(), QStringLiteral("SucAlgemeen"), voor.algemeen, na.algemeen, nr);
    // Every list is written as the difference between its loaded and its changed state, pensions
    // included. Only per-client tables get the KlantNr parameter.
    for (const auto &l : SuccessieLijsten)
        Database::schrijfVerschil(db(), QString::fromUtf8(l.tabel.naam), voor.*l.rijen, na.*l.rijen,
                                  l.perKlant ? nr : QVariantMap{});
}

template <typename F> bool TDataModuleSuccessie::controleer(F &&check)
{
    // Load, check and write happen in one transaction. The write follows whatever the check
    // answered, so rows that a refusing check removed are still deleted.
    Transactie t(db());
    SuccessieGegevens g = laad(klantNr());
    const SuccessieGegevens voor = g;
    const bool ok = check(g);
    schrijf(voor, g);
    t.commit();
    return ok;
}

bool TDataModuleSuccessie::CheckInvoerVoorCalcSaldo()
{
    return controleer([this](SuccessieGegevens &g) { return SuccessieControles::CheckInvoerVoorCalcSaldo(g, m_meldingen); });
}

bool TDataModuleSuccessie::CheckInvoerVoorCalcBerekening()
{
    return controleer(
        [this](SuccessieGegevens &g) { return SuccessieControles::CheckInvoerVoorCalcBerekening(g, m_meldingen); });
}

bool TDataModuleSuccessie::CheckInvoerVoorCalcAanslag()
{
    // These checks only read, so they load a fresh copy and write nothing.
    return SuccessieControles::CheckInvoerVoorCalcAanslag(laad(klantNr()), m_meldingen);
}

bool TDataModuleSuccessie::CheckErfdelenTotaal()
{
    return SuccessieControles::CheckErfdelenTotaal(laad(klantNr()), m_meldingen);
}

bool TDataModuleSuccessie::CheckInvoerFideiCommis()
{
    return SuccessieControles::CheckInvoerFideiCommis(laad(klantNr()), m_meldingen);
}

bool TDataModuleSuccessie::CheckInvoerVoorPrinten()
{
    return SuccessieControles::CheckInvoerVoorPrinten(laad(klantNr()), m_meldingen);
}

namespace {

const QString StempelSoort = QStringLiteral("erfbelasting");
// The assessment stage is the third; StandResultaten compares the stamp against it.
constexpr int LaatsteStap = 3;

QByteArray vingerafdruk(const SuccessieGegevens &g)
{
    // Covers the client row, the header and every list of SuccessieLijsten, results included, so
    // any stored change, typed or calculated, alters the fingerprint.
    Rekenstempel::Vingerafdruk v;
    v.voegToe(QStringLiteral("Klanten"), g.klant);
    v.voegToe(QStringLiteral("SucAlgemeen"), g.algemeen);
    for (const SuccessieLijst &lijst : SuccessieLijsten)
        v.voegToe(Schema::tabelVan(lijst.tabel).naam, g.*lijst.rijen);
    return v.uitkomst();
}

} // namespace

bool TDataModuleSuccessie::ResultatenActueel(qint64 klantNr) const
{
    return StandResultaten(klantNr) == ResultatenStand::Actueel;
}

ResultatenStand TDataModuleSuccessie::StandResultaten(qint64 klantNr) const
{
    // The stamp is keyed by its kind and by the client number as text.
    const Rekenstempel::Stempel s = Rekenstempel::lees(db(), StempelSoort, QString::number(klantNr));
    // Without a stamp there is nothing to compare with: no need to read the return.
    if (s.vingerafdruk.isEmpty())
        return ResultatenStand::ZonderStempel;
    // The fingerprint is taken over a fresh load, so it reflects what is stored now.
    return Rekenstempel::stand(s, LaatsteStap, vingerafdruk(laad(klantNr)));
}

// werk receives the loaded return and a message collector; its answer and any exception decide the
// result. eigenFouttekst lets the stage's own exception text through instead of the generic one.
bool TDataModuleSuccessie::berekenStap(const QString &naam, int stap, bool eigenFouttekst,
                                       const std::function<bool(SuccessieGegevens &, Meldingen &)> &werk)
{
    zetVoortgang(0);
    bool ok = false;
    QString fout;
    // A stage the server runs again after a collision checks again: only its last run speaks.
    UitgesteldeMeldingen poging(m_meldingen);
    try {
        // Read, calculated and written back as one: no other workstation's change comes between.
        Database::metHerhaling(db(), [&] {
            zetVoortgang(0);
            poging.wis();
            eisKlant(klantNr());
            const QString sleutel = QString::number(klantNr());
            const Rekenstempel::Stempel vorige = Rekenstempel::lees(db(), StempelSoort, sleutel);
            SuccessieGegevens g = laad(klantNr());
            // A stage builds on the previous one only when nothing changed since that one ran.
            const bool opVorige = stap == 1 || (vorige.stap == stap - 1 && vorige.vingerafdruk == vingerafdruk(g));
            const SuccessieGegevens voor = g;
            ok = werk(g, poging);
            schrijf(voor, g);
            // The stamp keeps the stage number only when the stage succeeded on top of the
            // previous one; otherwise it stores 0. It also stores the fingerprint of the data as
            // written, which happens even after a refusal. Example: after CalculateSaldo stamps 1,
            // editing an asset changes the fingerprint, so CalculateBerekening stores 0.
            // CalculateAanslagen then cannot stamp 3 until the stages run again from
            // CalculateSaldo.
            Rekenstempel::zet(db(), StempelSoort, sleutel, klantNr(), {ok && opVorige ? stap : 0, vingerafdruk(g)});
        });
    } catch (const GewijzigdFout &e) {
        // A collision's own text is shown as it is.
        fout = e.tekst();
    } catch (const DatabaseFout &e) {
        // Another workstation held the store too long: say so, the step can simply be repeated.
        fout = eigenFouttekst || e.tekst() == Database::BezetTekst ? e.tekst() : FoutBerekening + naam;
    } catch (const std::exception &e) {
        fout = eigenFouttekst ? QString::fromUtf8(e.what()) : FoutBerekening + naam;
    } catch (...) {
        fout = FoutBerekening + naam;
    }
    // Messages from the last attempt are passed on even when it failed, and ahead of the error
    // text below.
    poging.doorgeven();
    RefreshTables();
    zetVoortgang(0);
    if (!fout.isEmpty()) {
        m_meldingen.fout(fout);
        return false;
    }
    // Reached only without an exception; ok is then werk's answer.
    return ok;
}

bool TDataModuleSuccessie::CalculateSaldo()
{
    return berekenStap(QStringLiteral("CalculateSaldo"), 1, false, [this](SuccessieGegevens &g, Meldingen &meldingen) {
        // A refusal still keeps the empty item rows the check removed.
        if (!SuccessieControles::CheckInvoerVoorCalcSaldo(g, meldingen))
            return false;
        // The gauge advances by 5 here and again each time SaldoEngine calls the callback.
        stapVoortgang(5);
        SaldoEngine::CalculateSaldo(g, [this] { stapVoortgang(5); });
        return true;
    });
}

bool TDataModuleSuccessie::CalculateBerekening()
{
    return berekenStap(QStringLiteral("CalculateBerekening"), 2, false, [this](SuccessieGegevens &g, Meldingen &meldingen) {
        // The clearing of the assessments happens before the checks that may still refuse, and
        // stays, as the window has always shown it.
        if (!(SuccessieControles::CheckInvoerVoorCalcBerekening(g, meldingen) && AanslagEngine::ResetAanslagen(g)
              && SuccessieControles::CheckInvoerVoorCalcAanslag(g, meldingen)
              && SuccessieControles::CheckErfdelenTotaal(g, meldingen)))
            return false;
        stapVoortgang(20);
        SaldoEngine::BerekenNalatenschap(g);
        stapVoortgang(20);
        // A false answer from the legacy-free-of-duty calculation stops the stage without an error
        // message of its own here.
        if (!AanslagEngine::CalcLegatenVrijVanRecht(g))
            return false;
        stapVoortgang(20);
        SaldoEngine::BerekenLegaten(g);
        stapVoortgang(20);
        return true;
    });
}

bool TDataModuleSuccessie::CalculateAanslagen()
{
    using Stap = std::function<bool(SuccessieGegevens &)>;
    // The assessment steps run in this order, each reading what the earlier ones wrote into g; the
    // first false stops the stage.
    const QList<Stap> stappen{
        AanslagEngine::CalcErfdelen,
        AanslagEngine::CalcVruchtgebruik,
        AanslagEngine::CalcLegaten,
        AanslagEngine::CalcFictieveVerkrijgingen,
        AanslagEngine::CalcLastbevoordelingen,
        AanslagEngine::CalcErfdeelCorrecties,
        AanslagEngine::CalcBelastingVerkrijgers,
        AanslagEngine::BoekBelastingLegatenVrijVanRecht,
    };
    // A fault inside a step (such as a business-succession request without business value)
    // tells the user what went wrong in its own words.
    return berekenStap(QStringLiteral("CalculateAanslagen"), LaatsteStap, true, [&](SuccessieGegevens &g, Meldingen &meldingen) {
        // The gauge advances by 7 before and after each check and step.
        stapVoortgang(7);
        const bool fideiCommis = SuccessieControles::CheckInvoerFideiCommis(g, meldingen);
        stapVoortgang(7);
        if (!fideiCommis)
            return false;
        const auto heeftNalatenschapsrij = [&g] {
            return std::any_of(g.erfgenamen.cbegin(), g.erfgenamen.cend(),
                               [](const Rij &r) { return r.geheel(Veld::SucErfgenamen::Groep) == 99; });
        };
        // Noted before the steps, to tell whether this run created the estate row.
        const bool rijAlDaar = heeftNalatenschapsrij();
        for (const Stap &stap : stappen) {
            stapVoortgang(7);
            const bool ok = stap(g);
            stapVoortgang(7);
            if (!ok)
                return false;
        }
        // The row of what the heirs bear together comes into being in the last step. Every later
        // run finds it among the recipients and gives it their results (zeros, its exemption);
        // the run that made it does the same now, so that calculating the return again (opening
        // its page, printing) changes nothing.
        if (!rijAlDaar && heeftNalatenschapsrij()) {
            // The second pass repeats the engine part of CalculateBerekening, without its checks,
            // and then runs all assessment steps again.
            AanslagEngine::ResetAanslagen(g);
            SaldoEngine::BerekenNalatenschap(g);
            if (!AanslagEngine::CalcLegatenVrijVanRecht(g))
                return false;
            SaldoEngine::BerekenLegaten(g);
            for (const Stap &stap : stappen)
                if (!stap(g))
                    return false;
        }
        return true;
    });
}

const QString TDataModuleSuccessie::ToelichtingVerouderd = QStringLiteral(
    "De uitkomsten horen niet meer bij de ingevoerde gegevens. Bereken de aangifte opnieuw (tabblad \"Aanslag\") "
    "om de toelichting te zien.");

// Replays all three stages on an in-memory copy with explanation recording switched on, and writes
// nothing. The explanation is accepted only if the replay reproduces the stored results; on false,
// uit is empty and reden holds ToelichtingVerouderd.
bool TDataModuleSuccessie::MaakToelichting(QList<ToelichtingVerkrijger> &uit, QString &reden) const
{
    uit.clear();
    reden.clear();
    const SuccessieGegevens opgeslagen = laad(klantNr());
    SuccessieGegevens g = opgeslagen;
    ToelichtingErfbelasting toelichting;
    g.toelichting = &toelichting;
    // The checks speak to no one here: a refusal only means there is nothing to explain.
    OpnameMeldingen stil;
    bool ok = false;
    try {
        ok = SuccessieControles::CheckInvoerVoorCalcSaldo(g, stil);
        if (ok) {
            SaldoEngine::CalculateSaldo(g, [] {});
            // Same order as CalculateBerekening: balance checks, reset of the assessments,
            // assessment checks, then the share total, stopping at the first false.
            ok = SuccessieControles::CheckInvoerVoorCalcBerekening(g, stil) && AanslagEngine::ResetAanslagen(g)
                && SuccessieControles::CheckInvoerVoorCalcAanslag(g, stil) && SuccessieControles::CheckErfdelenTotaal(g, stil);
        }
        if (ok) {
            SaldoEngine::BerekenNalatenschap(g);
            ok = AanslagEngine::CalcLegatenVrijVanRecht(g);
        }
        if (ok) {
            SaldoEngine::BerekenLegaten(g);
            ok = SuccessieControles::CheckInvoerFideiCommis(g, stil) && AanslagEngine::CalcErfdelen(g)
                && AanslagEngine::CalcVruchtgebruik(g) && AanslagEngine::CalcLegaten(g)
                && AanslagEngine::CalcFictieveVerkrijgingen(g) && AanslagEngine::CalcLastbevoordelingen(g)
                && AanslagEngine::CalcErfdeelCorrecties(g) && AanslagEngine::CalcBelastingVerkrijgers(g)
                && AanslagEngine::BoekBelastingLegatenVrijVanRecht(g);
        }
    } catch (const std::exception &) {
        // An engine exception counts as a refusal, not as an error to show.
        ok = false;
    }
    if (!ok) {
        reden = ToelichtingVerouderd;
        return false;
    }

    // The recipients as stored, by Nr; the run must have reached each one's results exactly.
    QHash<qint64, const Rij *> opgeslagenPerNr;
    // Stored recipients indexed by Nr, estate row excluded. take below removes each matched one,
    // so any left over at the end were not reproduced.
    for (const Rij &r : opgeslagen.erfgenamen)
        if (r.geheel(Veld::SucErfgenamen::Groep) != 99)
            opgeslagenPerNr.insert(r.geheel(QStringLiteral("Nr")), &r);
    QList<ToelichtingVerkrijger> lijst;
    for (const Rij &r : g.erfgenamen) {
        if (r.geheel(Veld::SucErfgenamen::Groep) == 99)
            continue;
        const qint64 nr = r.geheel(QStringLiteral("Nr"));
        const Rij *s = opgeslagenPerNr.take(nr);
        if (!s) {
            reden = ToelichtingVerouderd;
            return false;
        }
        // Every field named by AanslagEngine::BerekendeVelden must match the stored amount
        // exactly; a difference of one cent makes the explanation stale.
        for (const QString &veld : AanslagEngine::BerekendeVelden())
            if (s->bedrag(veld) != r.bedrag(veld)) {
                reden = ToelichtingVerouderd;
                return false;
            }
        // Name and group come from the replayed row. A recipient with no recorded explanation gets
        // an empty set of lines.
        ToelichtingVerkrijger v{nr, r.tekst(QStringLiteral("Naam")), r.geheel(Veld::SucErfgenamen::Groep),
                                toelichting.regels.value(nr)};
        // Explanation lines that cite a field and carry an amount must also agree with the stored
        // value of that field.
        for (const ToelichtingRegel &regel : v.regels)
            if (!regel.veld.isEmpty() && regel.bedrag && s->bedrag(regel.veld) != *regel.bedrag) {
                reden = ToelichtingVerouderd;
                return false;
            }
        lijst.append(v);
    }
    // Stored recipients missing from the replay also make the explanation stale.
    if (!opgeslagenPerNr.isEmpty()) {
        reden = ToelichtingVerouderd;
        return false;
    }
    uit = lijst;
    return true;
}

Rij TDataModuleSuccessie::klant() const
{
    // value(0) gives a default Rij when the client row is missing.
    return Opslag::lees(db(), QStringLiteral("Klanten"), Opslag::Waar(Veld::Klanten::Klantnr, klantNr())).value(0);
}

QList<VeldRegel> TDataModuleSuccessie::ErfgenaamRegels()
{
    namespace E = Veld::SucErfgenamen;
    const auto naam = [](const Schema::VeldSleutel &v) { return QString::fromLatin1(v.naam); };
    const auto erfgenaam = [](const Rij &r) { return r.waar(E::IsErfgenaam); };
    const auto legataris = [](const Rij &r) { return r.waar(E::IsLegataris); };
    // The partner of a spouse or a child is not asked for.
    const auto partner = [](const Rij &r) {
        const qint64 g = r.geheel(E::Groep);
        // An empty group still asks for the partner.
        return r.isLeeg(E::Groep) || (g != 1 && g != 2);
    };
    QList<VeldRegel> regels{{naam(E::ErfdeelTeller), erfgenaam},
                            {naam(E::ErfdeelNoemer), erfgenaam},
                            {naam(E::Partner_Naam), partner},
                            {naam(E::Partner_Sofinummer), partner}};
    // The legacy fields are open to legatees only.
    for (const Schema::VeldSleutel &veld : std::initializer_list<Schema::VeldSleutel>{
             E::LegaatWaarde, E::LegaatVrijVanRecht, E::LegaatNietAanvaard, E::LegaatOmschrijving,
             E::LegaatvVrGebr100Perc})
        regels.append({naam(veld), legataris});
    // A usufruct of the whole estate is valued by the program, not typed in.
    regels.append({naam(E::LegaatVanVruchtgebr),
                   [](const Rij &r) { return r.waar(E::IsLegataris) && !r.waar(E::LegaatvVrGebr100Perc); }});
    return regels;
}

QList<VeldRegel> TDataModuleSuccessie::PensioenRegels()
{
    namespace P = Veld::SucPensioen;
    const auto naam = [](const Schema::VeldSleutel &v) { return QString::fromLatin1(v.naam); };
    // Builds a predicate that is true when PensioenCode is one of the given codes; these are the
    // same codes that CheckInvoerVoorCalcAanslag requires.
    const auto code = [](std::initializer_list<qint64> codes) {
        const QList<qint64> lijst(codes);
        return [lijst](const Rij &r) { return lijst.contains(r.geheel(P::PensioenCode)); };
    };
    return {{naam(P::PensioenLooptijd), code({5, 6})},
            {naam(P::PensioenLeeftijdOudste), code({4})},
            {naam(P::PensioenLeeftijdJongste), code({3})}};
}

RijBron &TDataModuleSuccessie::PensioenBron()
{
    // Created on first use and kept for the module's lifetime; later calls return the same source.
    if (!m_pensioenBron)
        m_pensioenBron = std::make_unique<TabelBron>(db(), QStringLiteral("SucPensioen"));
    return *m_pensioenBron;
}

void TDataModuleSuccessie::VerwijderPensioen(const Rij &pensioen)
{
    Transactie t(db());
    // Selected by row id alone, without a client filter; the views are not refreshed here.
    Opslag::verwijder(db(), QStringLiteral("SucPensioen"), Opslag::Waar().rij(pensioen.rowid()));
    t.commit();
}

void TDataModuleSuccessie::VerwijderPensioenen(qint64 nrErfgenaam)
{
    Transactie t(db());
    // Removes every benefit of one recipient. There is no try block, so errors reach the caller.
    Opslag::verwijder(db(), QStringLiteral("SucPensioen"), Opslag::Waar(Veld::SucPensioen::NrX, nrErfgenaam));
    t.commit();
}

// Returns a copy of the shared handle; QSqlDatabase copies refer to the same connection.
QSqlDatabase TDataModuleSuccessie::db() const { return *m_db; }
