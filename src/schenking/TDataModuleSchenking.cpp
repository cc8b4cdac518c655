/*
 * Keeps the current client's gift returns and their detail rows as editable row sets, posts them
 * back as differences, and runs the checks, the tax calculation, the explanation, deletions and
 * the recipient import. The row sets and their last-read copies work as a pair: every read or post
 * ends with onthoudGelezen, so the next post writes only what the window changed since then.
 * Calculation, checks and explanation read the store afresh, not the sets, so the window must post
 * first. A calculation also stores a stamp that fingerprints the client, the return and its detail
 * rows; StandResultaten and MaakToelichting compare against it or against a fresh in-memory
 * calculation to tell whether the stored results still match the input.
 */
#include "schenking/TDataModuleSchenking.h"

#include "core/HuidigeKlant.h"
#include "db/ImportDatabase.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/Opslag.h"
#include "db/Rekenstempel.h"
#include "schema/Velden.h"
#include "schenking/SchenkingControles.h"
#include "schenking/SchenkingGegevens.h"

#include <QSet>
#include <algorithm>

namespace {

// Table names as the store knows them; the detail table list below is built from SchenkingDetails,
// so deletions follow the same tables the printed forms load.
const QString SchAlgemeen = QStringLiteral("SchAlgemeen");
const QString SchWoning = QStringLiteral("SchWoning");
const QString SchEerdere = QStringLiteral("SchEerdere");
const QString SchGegevens = QStringLiteral("SchGegevens");
const QStringList DetailTabellen = [] {
    QStringList t;
    for (const auto &d : SchenkingDetails)
        t << QString::fromUtf8(d.tabel.naam);
    return t;
}();

// Messages shown through Meldingen; the texts are user-facing and are kept as they stand.
const QString FoutBerekening = QStringLiteral("Er is iets foutgegaan tijdens de schenking-berekening.\nCalculateBerekening");
const QString FoutVerwijderen = QStringLiteral("Er is iets fout gegaan tijdens het verwijderen van de aangifte schenking.");
const QString FoutVerbindingVorigJaar =
    QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira Advies 2014 Database.");
const QString FoutSchenkerNietGevonden =
    QStringLiteral("De Schenker kon, op basis van Sofinummer, niet gevonden worden in de Quira Advies 2014 Database.");

// Progress increment for CalculateBerekening: 11 calls of stap() × 9 = 99, which is the top of the
// voortgang range.
constexpr int Stap = 9;

// The recipient fields that move to a new return on import; nothing of last year's return.
const QStringList VerkrijgerVelden{
    QStringLiteral("VerkNaam"),       QStringLiteral("VerkAdres"),        QStringLiteral("VerkPostcode"),
    QStringLiteral("VerkWoonplaats"), QStringLiteral("VerkLand"),         QStringLiteral("VerkGeslacht"),
    QStringLiteral("VerkSofinummer"), QStringLiteral("VerkVerwantschap"), QStringLiteral("VerkGezamenlijkeHH"),
    QStringLiteral("VerkGroep"),      QStringLiteral("VerkGeboortedatum")};

// The detail rows of one return.
Opslag::Waar vanAangifte(qint64 nr) { return Opslag::Waar(QStringLiteral("NrX"), nr); }
// The detail rows of every return of a client.
Opslag::Waar vanAangiftenVan(qint64 klantNr)
{
    // Matches detail rows whose NrX is the Nr of any SchAlgemeen row with this KlantNr, so it only
    // finds them while those return rows still exist.
    return Opslag::Waar().hoortBij(QStringLiteral("NrX"), SchAlgemeen, QStringLiteral("Nr"),
                                   Opslag::Waar(Veld::SchAlgemeen::KlantNr, klantNr));
}

} // namespace

TDataModuleSchenking::TDataModuleSchenking(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant, QObject *parent)
    : QObject(parent), m_db(std::make_shared<QSqlDatabase>(db)), m_meldingen(meldingen), m_klant(klant)
{
    // On a client switch, the current return is dropped so that RefreshTables picks the new
    // client's first return. Nothing happens while the tables are closed.
    connect(&m_klant, &HuidigeKlant::gewijzigd, this, [this] {
        if (!m_open)
            return;
        m_nr = 0;
        // A slot is an event boundary: a store failure is shown, not thrown into the signal.
        try {
            RefreshTables();
        } catch (const DatabaseFout &e) {
            m_meldingen.fout(e.tekst());
        }
    });
}

// ----- tables ---------------------------------------------------------------------------------

void TDataModuleSchenking::OpenTables()
{
    // The flag must be set first: RefreshTables does nothing while m_open is false.
    m_open = true;
    RefreshTables();
}

// Replaces the sets with what is stored, losing unposted edits. For example, if returns 5 and 8
// are read and m_nr was 3, return 5 becomes current; if the list is empty, m_nr becomes 0.
void TDataModuleSchenking::RefreshTables()
{
    if (!m_open)
        return;
    m_aangiften = Opslag::lees(db(), SchAlgemeen, Opslag::Waar(Veld::SchAlgemeen::KlantNr, m_klant.klantNr()),
                               {QStringLiteral("KlantNr"), QStringLiteral("Nr")});
    bool gevonden = false;
    for (const Rij &r : m_aangiften)
        gevonden = gevonden || r.geheel(QStringLiteral("Nr")) == m_nr;
    if (!gevonden)
        m_nr = m_aangiften.isEmpty() ? 0 : m_aangiften.first().geheel(QStringLiteral("Nr"));
    leesDetailsHuidig();
    emit tabellenVernieuwd();
}

void TDataModuleSchenking::leesDetailsHuidig()
{
    // With m_nr 0 these reads find no rows, because no detail row has NrX 0.
    m_woningen = leesDetails(SchWoning, m_nr);
    m_eerdere = leesDetails(SchEerdere, m_nr);
    m_gegevens = leesDetails(SchGegevens, m_nr);
    // Read and last-read now match, so a post right after this writes nothing.
    onthoudGelezen();
}

QList<VeldRegel> TDataModuleSchenking::regels()
{
    // Builds a rule that holds when the named yes/no field is answered yes. The name is copied
    // into a QString so that the lambda owns it.
    auto ja = [](const char *veld) {
        const QString v = QString::fromLatin1(veld);
        return [v](const Rij &r) { return r.isJa(v); };
    };
    return {{QStringLiteral("GiftRechtshandeling"), ja("SchenkingOokGift")},
            {QStringLiteral("GiftGegevens"), ja("SchenkingOokGift")},
            {QStringLiteral("VrijstEenmVerhEerder"), ja("VrijstEenmaligVerhoogd")},
            {QStringLiteral("VrijstEenmVerhWoning"), ja("VrijstEenmaligVerhoogd")},
            // Whoever used the ordinary raised exemption before 2010 can only claim the
            // supplement for a home, never the one for a study.
            {QStringLiteral("VrijstEenmVerhStudie"),
             [](const Rij &r) {
                 return r.isJa(Veld::SchAlgemeen::VrijstEenmaligVerhoogd) && !r.isJa(Veld::SchAlgemeen::VrijstEenmVerhEerder);
             }},
            {QStringLiteral("VrijstAndereOmschrijving"), ja("VrijstAndereBijzondere")},
            {QStringLiteral("VrijstAndereBedrag"), ja("VrijstAndereBijzondere")},
            {QStringLiteral("DatumAkte"), ja("AkteGemaakt")},
            {QStringLiteral("NotarisNaamPlaats"), ja("AkteGemaakt")}};
}

// Only the detail sets change; the list of returns is kept. While closed, only the number is
// remembered.
void TDataModuleSchenking::zetHuidigeAangifte(qint64 nr)
{
    m_nr = nr;
    if (m_open) {
        leesDetailsHuidig();
        emit tabellenVernieuwd();
    }
}

void TDataModuleSchenking::PostTables()
{
    if (!m_open)
        return;
    // Any other exception propagates without a re-read, so the window keeps its edits.
    try {
        schrijfTabellen();
    } catch (const GewijzigdFout &) {
        // The edits made here give way to what the other workstation stored.
        RefreshTables();
        // Rethrown after the re-read, so the window both shows the stored state and gets to report
        // the conflict.
        throw;
    }
}

// Order inside the transaction: check the parent client, delete details of removed returns, write
// returns, then check the parent return and write the three detail sets. If anything throws before
// commit, the members keep their rows as they were before the post.
void TDataModuleSchenking::schrijfTabellen()
{
    // Written from copies: only a committed write hands the rows their new row ids and versions.
    QList<Rij> aangiften = m_aangiften, woningen = m_woningen, eerdere = m_eerdere, gegevens = m_gegevens;
    const auto nieuw = [](const QList<Rij> &rijen) {
        return std::any_of(rijen.cbegin(), rijen.cend(), [](const Rij &r) { return r.rowid() == 0; });
    };
    // Transactie guards the whole post; the members are only replaced after t.commit().
    Transactie t(db());
    // Nothing is stored under a client or a return another workstation removed meanwhile.
    if (nieuw(aangiften))
        Database::eisOuder(db(), QStringLiteral("Klanten"), QStringLiteral("Klantnr"), m_klant.klantNr());
    // A return taken out of the list takes its detail rows with it.
    QSet<qint64> blijft;
    // Returns still in the set are known by row id; a read return whose row id is missing here was
    // removed in the window.
    for (const Rij &r : aangiften)
        blijft.insert(r.rowid());
    for (const Rij &r : m_aangiftenGelezen)
        if (!blijft.contains(r.rowid()))
            for (const QString &tabel : DetailTabellen)
                Opslag::verwijder(db(), tabel, vanAangifte(r.geheel(Veld::SchAlgemeen::Nr)));
    // KlantNr is given as the parent value, so new return rows are stored under the current
    // client.
    Database::schrijfVerschil(db(), SchAlgemeen, m_aangiftenGelezen, aangiften,
                              {{QStringLiteral("KlantNr"), m_klant.klantNr()}});
    // A client's first return has its number only now; make it current as a re-read would,
    // so detail rows entered next are stored with it instead of being skipped.
    qint64 nr = m_nr;
    // With no current return, the first return's row id from the written copy is taken as the
    // number under which detail rows are stored.
    if (nr == 0 && !aangiften.isEmpty())
        nr = aangiften.first().rowid();
    // Without any return there is nothing for detail rows to hang under, so the detail sets are
    // not written.
    if (nr != 0) {
        if (nieuw(woningen) || nieuw(eerdere) || nieuw(gegevens))
            Database::eisOuder(db(), SchAlgemeen, QStringLiteral("Nr"), nr);
        const QVariantMap ouder{{QStringLiteral("NrX"), nr}};
        Database::schrijfVerschil(db(), SchWoning, m_woningenGelezen, woningen, ouder);
        Database::schrijfVerschil(db(), SchEerdere, m_eerdereGelezen, eerdere, ouder);
        Database::schrijfVerschil(db(), SchGegevens, m_gegevensGelezen, gegevens, ouder);
    }
    // Only after commit are the written copies, with their new row ids, made the module's state
    // and remembered as read.
    t.commit();
    m_aangiften = aangiften;
    m_woningen = woningen;
    m_eerdere = eerdere;
    m_gegevens = gegevens;
    m_nr = nr;
    onthoudGelezen();
}

void TDataModuleSchenking::onthoudGelezen()
{
    m_aangiftenGelezen = m_aangiften;
    m_woningenGelezen = m_woningen;
    m_eerdereGelezen = m_eerdere;
    m_gegevensGelezen = m_gegevens;
}

// If the post throws, the module stays open and keeps its sets; otherwise everything is emptied
// and the last-read copies cleared with it.
void TDataModuleSchenking::PostNCloseTables()
{
    PostTables();
    m_open = false;
    m_aangiften.clear();
    m_woningen.clear();
    m_eerdere.clear();
    m_gegevens.clear();
    onthoudGelezen();
}

// Answers the first row found for this Nr; none found is turned into DatabaseFout, which callers
// catch as std::exception.
Rij TDataModuleSchenking::leesAangifte(qint64 nr) const
{
    const QList<Rij> rijen = Opslag::lees(db(), SchAlgemeen, Opslag::Waar(Veld::SchAlgemeen::Nr, nr));
    if (rijen.isEmpty())
        throw DatabaseFout(QStringLiteral("Aangifte schenking %1 bestaat niet.").arg(nr));
    return rijen.first();
}

QList<Rij> TDataModuleSchenking::leesDetails(const QString &tabel, qint64 nr) const
{
    return Opslag::lees(db(), tabel, vanAangifte(nr));
}

// If the client row is missing, klant stays an empty Klanten row rather than failing. The return
// itself must exist (leesAangifte throws).
SchenkingGegevens TDataModuleSchenking::laad(qint64 nr) const
{
    SchenkingGegevens g;
    g.algemeen = leesAangifte(nr);
    const QList<Rij> klanten = Opslag::lees(db(), QStringLiteral("Klanten"),
                                            Opslag::Waar(Veld::Klanten::Klantnr, g.algemeen.geheel(Veld::SchAlgemeen::KlantNr)));
    if (!klanten.isEmpty())
        g.klant = klanten.first();
    g.woningen = leesDetails(SchWoning, nr);
    g.eerdere = leesDetails(SchEerdere, nr);
    g.gegevens = leesDetails(SchGegevens, nr);
    return g;
}

// ----- calculation ----------------------------------------------------------------------------

namespace {

// Stamp kind, keyed per return by its Nr as text.
const QString StempelSoort = QStringLiteral("schenkbelasting");

// Covers the client, the return and every detail table in SchenkingDetails order, so a change in
// any of them gives a different fingerprint.
QByteArray vingerafdruk(const SchenkingGegevens &g)
{
    Rekenstempel::Vingerafdruk v;
    v.voegToe(QStringLiteral("Klanten"), g.klant);
    v.voegToe(SchAlgemeen, g.algemeen);
    for (const SchenkingDetail &d : SchenkingDetails)
        v.voegToe(Schema::tabelVan(d.tabel).naam, g.*d.rijen);
    return v.uitkomst();
}

} // namespace

bool TDataModuleSchenking::ResultatenActueel(qint64 nr) const
{
    return StandResultaten(nr) == ResultatenStand::Actueel;
}

ResultatenStand TDataModuleSchenking::StandResultaten(qint64 nr) const
{
    // A return never calculated has no stamp, which shows as an empty fingerprint.
    const Rekenstempel::Stempel s = Rekenstempel::lees(db(), StempelSoort, QString::number(nr));
    if (s.vingerafdruk.isEmpty())
        return ResultatenStand::ZonderStempel;
    // Compared with 1, the value CalculateBerekening stores for a calculation that succeeded, and
    // with the fingerprint of the stored rows as they are now.
    return Rekenstempel::stand(s, 1, vingerafdruk(laad(nr)));
}

bool TDataModuleSchenking::ResetAanslag()
{
    // Written outside any transaction and before the checks, so a refused or failed calculation
    // leaves zeros and empty reasons behind.
    Opslag::zet(db(), SchAlgemeen,
                {{QStringLiteral("Vrijstelling"), 0},
                 {QStringLiteral("Belastinggrondslag"), 0},
                 {QStringLiteral("TotaalTeBetalen"), 0},
                 {QStringLiteral("CorrectTeBetalen"), 0},
                 {QStringLiteral("VrijstellingReden"), QVariant()},
                 {QStringLiteral("CorrectieReden"), QVariant()}},
                Opslag::Waar(Veld::SchAlgemeen::Nr, m_nr));
    return true;
}

bool TDataModuleSchenking::CalculateBerekening()
{
    // stand accumulates across stap() calls; progress runs 9 after the reset, then 18, 27, 36..90
    // over the seven categories and 99 after the subtotal.
    int stand = 0;
    auto stap = [&] { emit voortgang(stand += Stap); };
    bool klaar = false;
    try {
        ResetAanslag();
        stap();
        // A refused check re-reads the sets, because the check may have deleted empty item rows.
        if (!CheckInvoerVoorCalcBerekening()) {
            RefreshTables();
            emit voortgang(0);
            return false;
        }

        // Declared outside the lambda so that correctieZichtbaar can read it after the
        // transaction.
        SchenkingEngine::Uitkomst uit;
        // The return and its detail rows are read and the totals and tax stored in one
        // transaction: another workstation's change cannot come in between, and a failure
        // part-way leaves the return as the reset left it, never with totals that do not match
        // its tax.
        Database::metHerhaling(db(), [&] {
            // Reset at the start of each attempt, so a repeated attempt restarts progress at 9
            // rather than passing 99.
            stand = Stap;
            Rij alg = leesAangifte(m_nr);
            // Kept unchanged so that schrijfVerschil writes only the fields this calculation
            // altered.
            const Rij gelezen = alg;
            const auto totalen = SchenkingEngine::berekenTotalen(leesDetails(SchWoning, m_nr), leesDetails(SchEerdere, m_nr),
                                                                 leesDetails(SchGegevens, m_nr));
            namespace V = Veld::SchAlgemeen;
            alg.zet(V::EerdereSchBedrag, totalen.eerdereSchBedrag);
            alg.zet(V::EerdereSchBetaald, totalen.eerdereSchBetaald);
            stap();
            alg.zet(V::TotaalWoning, totalen.totaalWoning);
            stap();
            // Category c is stored in TotaalCat(c+1): index 0 goes to TotaalCat1, index 6 to
            // TotaalCat7.
            for (int c = 0; c < 7; ++c) {
                alg.zet(QStringLiteral("TotaalCat%1").arg(c + 1), totalen.totaalCat[c]);
                stap();
            }
            alg.zet(V::Subtotaal, totalen.subtotaal);
            stap();

            // CalcSchenkbelasting reads the Subtotaal and earlier-gift fields that were just set
            // on alg, so these assignments must come before this call.
            klaar = SchenkingEngine::CalcSchenkbelasting(alg, uit);
            if (klaar) {
                alg.zet(V::Vrijstelling, Currency::fromEuros(uit.vrijstelling));
                alg.zet(V::Belastinggrondslag, Currency::fromEuros(uit.belastinggrondslag));
                alg.zet(V::TotaalTeBetalen, uit.totaalTeBetalen);
                alg.zet(V::CorrectTeBetalen, uit.correctTeBetalen);
                // The exemption reason is always cleared here; the engine gives no reason to
                // store.
                alg.maakLeeg(V::VrijstellingReden);
                alg.zet(V::CorrectieReden, uit.correctieReden);
                alg.zet(V::TotaalSchenkingNetto, Currency::fromEuros(uit.totaalSchenkingNetto));
                alg.zet(V::TotaalSchenkingBruto, Currency::fromEuros(uit.totaalSchenkingBruto));
            }
            // Runs even when klaar is false, so the totals are stored and the results stay as the
            // reset left them.
            Database::schrijfVerschil(db(), SchAlgemeen, gelezen, alg);
            // Read back as a later check reads it, in the same transaction.
            Rekenstempel::zet(db(), StempelSoort, QString::number(m_nr), alg.geheel(V::KlantNr),
                              {klaar ? 1 : 0, vingerafdruk(laad(m_nr))});
        });
        // Emitted only for a completed calculation; equal tax and corrected tax hide the line.
        if (klaar)
            emit correctieZichtbaar(uit.totaalTeBetalen != uit.correctTeBetalen);
    } catch (const GewijzigdFout &e) {
        // The return was changed or removed by another workstation since it was shown.
        m_meldingen.fout(e.tekst());
        // The first catch handles GewijzigdFout with its own text; any other std::exception shows
        // the general calculation message.
        klaar = false;
    } catch (const std::exception &) {
        m_meldingen.fout(FoutBerekening);
        klaar = false;
    }
    try {
        // Done on every path so that the window shows the stored outcome, including totals written
        // by a successful attempt.
        RefreshTables();
    } catch (const DatabaseFout &) {
        // The calculation's own outcome stands; the window re-reads on its next refresh.
    }
    emit voortgang(0);
    return klaar;
}

const QString TDataModuleSchenking::ToelichtingVerouderd = QStringLiteral(
    "De uitkomsten horen niet meer bij de ingevoerde gegevens. Bereken de aangifte opnieuw (tabblad \"Berekening\") "
    "om de toelichting te zien.");

// reden is set to the stale message first and cleared only on success, so every early false,
// including a thrown exception, reports it.
bool TDataModuleSchenking::MaakToelichting(qint64 nr, Toelichting &uit, QString &reden) const
{
    uit.clear();
    reden = ToelichtingVerouderd;
    try {
        // A missing return throws, which lands in the catch and answers false.
        const Rij opgeslagen = leesAangifte(nr);
        Rij alg = opgeslagen;
        namespace V = Veld::SchAlgemeen;
        const auto totalen = SchenkingEngine::berekenTotalen(leesDetails(SchWoning, nr), leesDetails(SchEerdere, nr),
                                                             leesDetails(SchGegevens, nr));
        // The totals as the calculation stores them; they must still be what the details add up to.
        alg.zet(V::EerdereSchBedrag, totalen.eerdereSchBedrag);
        alg.zet(V::EerdereSchBetaald, totalen.eerdereSchBetaald);
        alg.zet(V::TotaalWoning, totalen.totaalWoning);
        for (int c = 0; c < 7; ++c)
            alg.zet(QStringLiteral("TotaalCat%1").arg(c + 1), totalen.totaalCat[c]);
        alg.zet(V::Subtotaal, totalen.subtotaal);
        static const QStringList totaalVelden = {
            QStringLiteral("EerdereSchBedrag"), QStringLiteral("EerdereSchBetaald"), QStringLiteral("TotaalWoning"),
            QStringLiteral("TotaalCat1"), QStringLiteral("TotaalCat2"), QStringLiteral("TotaalCat3"),
            QStringLiteral("TotaalCat4"), QStringLiteral("TotaalCat5"), QStringLiteral("TotaalCat6"),
            QStringLiteral("TotaalCat7"), QStringLiteral("Subtotaal")};
        // Any difference between the totals as they are added up now and as stored means the
        // details changed after the last calculation.
        for (const QString &veld : totaalVelden)
            if (alg.bedrag(veld) != opgeslagen.bedrag(veld))
                return false;

        Toelichting regels;
        SchenkingEngine::Uitkomst u;
        // Recorded into a local Toelichting, so uit stays empty unless every comparison below
        // passes.
        if (!SchenkingEngine::CalcSchenkbelasting(alg, u, &regels))
            return false;
        if (opgeslagen.bedrag(V::Vrijstelling) != Currency::fromEuros(u.vrijstelling)
            || opgeslagen.bedrag(V::Belastinggrondslag) != Currency::fromEuros(u.belastinggrondslag)
            || opgeslagen.bedrag(V::TotaalTeBetalen) != u.totaalTeBetalen
            || opgeslagen.bedrag(V::CorrectTeBetalen) != u.correctTeBetalen
            || opgeslagen.bedrag(V::TotaalSchenkingNetto) != Currency::fromEuros(u.totaalSchenkingNetto)
            || opgeslagen.bedrag(V::TotaalSchenkingBruto) != Currency::fromEuros(u.totaalSchenkingBruto)
            || opgeslagen.tekst(V::CorrectieReden) != u.correctieReden)
            return false;
        // Explanation lines bound to a field and carrying an amount must match that stored field
        // too; lines without either are not compared.
        for (const ToelichtingRegel &r : regels)
            if (!r.veld.isEmpty() && r.bedrag && opgeslagen.bedrag(r.veld) != *r.bedrag)
                return false;
        uit = regels;
        reden.clear();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Reads the stored return, not the window's set. uit stays all zero when the checks refuse, and is
// zeroed again when the engine answers false; the signal is emitted in every case.
SchenkingEngine::NettoBruto TDataModuleSchenking::CalcNettoBruto()
{
    SchenkingEngine::NettoBruto uit;
    if (CheckInvoerVoorCalcBerekening() && !SchenkingEngine::CalcNettoBruto(leesAangifte(m_nr), uit))
        uit = {};
    emit nettoBrutoBerekend(uit);
    return uit;
}

// ----- checks and lifecycle -------------------------------------------------------------------

bool TDataModuleSchenking::CheckInvoerVoorCalcBerekening()
{
    // A missing current return throws DatabaseFout out of this method.
    const Rij alg = leesAangifte(m_nr);
    QList<qint64> leeg;
    // SchenkingControles shows its own messages and fills leeg with the row ids of item rows that
    // hold no entry.
    const bool goed = SchenkingControles::CheckInvoerVoorCalcBerekening(
        alg, leesDetails(SchWoning, m_nr), leesDetails(SchEerdere, m_nr), leesDetails(SchGegevens, m_nr),
        m_meldingen, leeg);
    // Item rows with nothing filled in are removed for good, whatever the later checks say.
    if (!leeg.isEmpty()) {
        // Deleted in a separate transaction that is committed whatever goal says.
        Transactie t(db());
        for (qint64 rowid : leeg)
            Opslag::verwijder(db(), SchGegevens, Opslag::Waar().rij(rowid));
        t.commit();
        // Both the set and its last-read copy are replaced, so a later post does not try to write
        // the deleted rows. Unposted item edits in the window are replaced as well.
        if (m_open)
            m_gegevensGelezen = m_gegevens = leesDetails(SchGegevens, m_nr);
    }
    return goed;
}

bool TDataModuleSchenking::CheckInvoerVoorPrinten()
{
    return SchenkingControles::CheckInvoerVoorPrinten(leesAangifte(m_nr), m_meldingen);
}

bool TDataModuleSchenking::ExistAangifte(qint64 klantNr)
{
    return AantalAangiften(klantNr) > 0;
}

int TDataModuleSchenking::AantalAangiften(qint64 klantNr)
{
    return int(Opslag::aantal(db(), SchAlgemeen, Opslag::Waar(Veld::SchAlgemeen::KlantNr, klantNr)));
}

void TDataModuleSchenking::DeleteAangiften(qint64 klantNr)
{
    // Detail rows first: they are found through the client's return rows, so deleting the returns
    // first would leave those details unmatched.
    Transactie t(db());
    for (const QString &tabel : DetailTabellen)
        Opslag::verwijder(db(), tabel, vanAangiftenVan(klantNr));
    Opslag::verwijder(db(), SchAlgemeen, Opslag::Waar(Veld::SchAlgemeen::KlantNr, klantNr));
    t.commit();
    // Only a deletion for the client shown changes the open sets.
    if (m_open && klantNr == m_klant.klantNr())
        RefreshTables();
}

bool TDataModuleSchenking::DeleteAangifte(qint64 nr)
{
    // Details and the return are deleted together or not at all.
    try {
        Transactie t(db());
        for (const QString &tabel : DetailTabellen)
            Opslag::verwijder(db(), tabel, vanAangifte(nr));
        Opslag::verwijder(db(), SchAlgemeen, Opslag::Waar(Veld::SchAlgemeen::Nr, nr));
        t.commit();
    } catch (const std::exception &) {
        m_meldingen.fout(FoutVerwijderen);
        return false;
    }
    if (m_open) {
        // With the current return gone, RefreshTables falls back to the first remaining return.
        if (nr == m_nr)
            m_nr = 0;
        RefreshTables();
    }
    return true;
}

// ----- import ---------------------------------------------------------------------------------

bool TDataModuleSchenking::OpenQueryImporteren()
{
    // The previous source is cleared first, so every false answer below leaves it empty.
    SluitQueryImporteren();
    const QString sofinummer =
        Opslag::waardeVan(db(), QStringLiteral("Klanten"), QStringLiteral("Sofinummer"),
                          Opslag::Waar(Veld::Klanten::Klantnr, m_klant.klantNr()))
            .toString();

    // Last year's own file, read only: never this year's database under last year's name, and
    // its tables are read by the columns they have, so an older layout reads as well.
    const ImportDatabase vorig(Aliassen::VorigJaar);
    VreemdeTabel klanten, aangiften;
    // Both the client table and the return table must be readable, or the import reports that it
    // could not connect.
    if (!vorig.isOpen() || !vorig.lees(QStringLiteral("Klanten"), klanten)
        || !vorig.lees(SchAlgemeen, aangiften)) {
        m_meldingen.fout(FoutVerbindingVorigJaar);
        return false;
    }
    // An empty fiscal number matches nobody: it would otherwise pick an arbitrary donor.
    int klant = -1;
    // The first client whose trimmed fiscal number equals the current client's is taken; the loop
    // stops there.
    for (int i = 0; i < klanten.rijen.size() && klant < 0 && !sofinummer.isEmpty(); ++i)
        if (klanten.tekst(i, QStringLiteral("Sofinummer")).trimmed() == sofinummer.trimmed())
            klant = i;
    if (klant < 0) {
        m_meldingen.fout(FoutSchenkerNietGevonden);
        return false;
    }
    const QVariant oudNr = klanten.waarde(klant, QStringLiteral("Klantnr"));
    // Every return of that donor in last year's table contributes one source row, in table order.
    for (int i = 0; i < aangiften.rijen.size(); ++i) {
        if (aangiften.waarde(i, QStringLiteral("KlantNr")).toLongLong() != oudNr.toLongLong())
            continue;
        Rij r(Tabellen::SchAlgemeen);
        for (const QString &veld : VerkrijgerVelden) {
            const QVariant w = aangiften.waarde(i, veld);
            // The group is kept as a number when the text parses as an integer, otherwise as
            // empty.
            if (veld == QStringLiteral("VerkGroep")) {
                bool ok = false;
                const int groep = w.toString().trimmed().toInt(&ok);
                r.zet(veld, ok ? QVariant::fromValue<qlonglong>(groep) : QVariant());
            } else if (veld == QStringLiteral("VerkGeboortedatum")) {
                // Only the first 10 characters are read as an ISO date, so a stored date with a
                // time part still converts; anything else gives an invalid date.
                r.zet(veld, QDate::fromString(w.toString().left(10), Qt::ISODate));
            } else {
                r.zet(veld, w.toString());
            }
        }
        m_importBron.append(r);
    }
    // The first source row becomes the one the next import takes, or none when the donor had no
    // returns.
    m_importRij = m_importBron.isEmpty() ? -1 : 0;
    return true;
}

void TDataModuleSchenking::SluitQueryImporteren()
{
    m_importBron.clear();
    m_importRij = -1;
}

bool TDataModuleSchenking::ImporteerSchenkingUitQuiraAdviesV()
{
    // Refuses an index outside the source and a state with no current client (client number 0).
    if (m_importRij < 0 || m_importRij >= m_importBron.size() || m_klant.klantNr() == 0)
        return false;
    const Rij &bron = m_importBron.at(m_importRij);
    Rij nieuw(Tabellen::SchAlgemeen);
    nieuw.zet(Veld::SchAlgemeen::KlantNr, m_klant.klantNr());
    // A source row without a birth date leaves the new return's birth date empty rather than
    // filling in the store's zero date.
    for (const QString &veld : VerkrijgerVelden)
        nieuw.zet(veld, bron.waarde(veld));
    try {
        // Inserted at once, not through the row sets, so it does not wait for a post.
        Database::voegToe(db(), SchAlgemeen, nieuw);
        if (m_open)
            RefreshTables();
    } catch (const std::exception &) {
        // Any failure in the insert or the re-read answers false without a message of its own.
        return false;
    }
    return true;
}

// Hands out a copy of the handle; QSqlDatabase copies share the same connection.
QSqlDatabase TDataModuleSchenking::db() const { return *m_db; }
