/*
 * Validates a gift tax return before calculation and before printing, reading the general row, the
 * real-estate rows, the earlier-gift rows and the item rows. The checks run in a fixed order, and
 * the first one that fails reports its message through Meldingen and returns false, so later
 * checks never run. The calculation check also splits out item rows with nothing filled in. It
 * hands their ids back to the caller and runs the item checks only on the remaining rows. One age
 * check asks for confirmation instead of failing outright.
 */
#include "schenking/SchenkingControles.h"
#include "schema/Velden.h"

#include "core/Datum.h"
#include "core/Meldingen.h"
#include "fiscal/Fiscaal.h"

namespace SchenkingControles {

namespace {

// Text of the tax year, used only in the earlier-gift date message.
const QString Belastingjaar = QStringLiteral("2015");

// Records the error and returns false, so each check can end with a single return of this call.
bool fout(Meldingen &m, const QString &tekst)
{
    m.fout(tekst);
    return false;
}

// Counts the rows whose category equals any of the given codes, skipping rows with an empty
// category rather than reading them as a number. For {6, 7} and rows with categories 6, 7, 3 and
// empty, the result is 2.
int aantalMetCategorie(const QList<Rij> &gegevens, std::initializer_list<int> categorieen)
{
    int n = 0;
    for (const Rij &r : gegevens) {
        if (r.isLeeg(Veld::SchGegevens::Categorie))
            continue;
        const qint64 c = r.geheel(Veld::SchGegevens::Categorie);
        for (int gezocht : categorieen)
            if (c == gezocht)
                ++n;
    }
    return n;
}

// The maximum age appears twice in the text, so a maximum of 40 prints "maximaal 40 jaar" in both
// sentences.
QString leeftijdsVraag(int max)
{
    const QString m = QString::number(max);
    return QStringLiteral("De eenmalig verhoogde vrijstelling mag alleen toegepast worden\nals het kind ten minste 18 en maximaal ")
        + m + QStringLiteral(" jaar is.") + u'\n' + QStringLiteral("Dit is bij de verkrijger niet het geval.") + u'\n'
        + QStringLiteral("Indien de verkrijger een echtgenoot of geregistreerde partner heeft,") + u'\n'
        + QStringLiteral("die wel ten minste 18 en maximaal ") + m + QStringLiteral(" jaar is, dan kan de") + u'\n'
        + QStringLiteral("eenmalig verhoogde vrijstelling wel toegepast worden.") + u'\n' + u'\n'
        + QStringLiteral("Weet u zeker dat u door wilt gaan ?");
}

} // namespace

// A row counts as empty only when all three fields are empty. A row with just a description is
// kept and then fails the category check.
bool isLeegGegeven(const Rij &g)
{
    return g.isLeeg(Veld::SchGegevens::Categorie) && g.tekst(QStringLiteral("Omschrijving")).isEmpty()
        && g.isLeeg(QStringLiteral("Bedrag"));
}

bool CheckInvoerVoorCalcBerekening(const Rij &alg, const QList<Rij> &woningen, const QList<Rij> &eerdere,
                                   const QList<Rij> &alleGegevens, Meldingen &m, QList<qint64> &legeGegevens)
{
    // Cleared first, so a failure before the split below leaves it empty and no row is marked for
    // deletion.
    legeGegevens.clear();
    const QDate datum = alg.datum(Veld::SchAlgemeen::DatumSchenking);
    if (!datum.isValid())
        return fout(m, QStringLiteral("De schenkingsdatum is nog niet ingevuld."));
    // The gift must fall in 2015. The year in the message is zero-padded to four digits.
    if (datum.year() != 2015)
        return fout(m, QStringLiteral("De schenkingsdatum ligt niet in 2015.\nU dient Quira Advies %1 te gebruiken.")
                           .arg(datum.year(), 4, 10, QLatin1Char('0')));

    // Only earlier gifts with an amount above zero count. A row with an empty or zero amount
    // neither satisfies nor contradicts the answer about more gifts this year.
    int eerdereMetWaarde = 0;
    for (const Rij &r : eerdere)
        if (r.bedrag(QStringLiteral("Bedrag")) > Currency())
            ++eerdereMetWaarde;
    const bool meerdere = alg.isJa(Veld::SchAlgemeen::MeerdereSchDitJaar);
    if (meerdere && eerdereMetWaarde == 0)
        return fout(m, QStringLiteral("Er is bij de vragen aangegeven dat er eerdere schenkingen zijn.\n"
                                      "Er zijn echter geen eerdere schenkingen aangegeven met een waarde."));
    if (!meerdere && eerdereMetWaarde > 0)
        return fout(m, QStringLiteral("Er is bij de vragen aangegeven dat er geen eerdere schenkingen zijn.\n"
                                      "Er is echter wel minimaal 1 eerdere schenking aangegeven met een waarde."));
    // Every earlier-gift row needs a valid date in 2015, including rows without an amount.
    for (const Rij &r : eerdere) {
        const QDate d = r.datum(Veld::SchEerdere::Datum);
        if (!d.isValid() || d.year() != 2015)
            return fout(m, QStringLiteral("De schenkingsdatum van een eerdere schenking ligt niet in ") + Belastingjaar
                               + QStringLiteral(".\nU dient alleen schenkingen in hetzelfde kalenderjaar op te geven."));
    }
    const qint64 wie = alg.geheel(Veld::SchAlgemeen::WieBetaaldSchenkingsrecht);
    // Only the codes 1 and 2 pass. An empty field fails whatever its numeric reading is.
    if (alg.isLeeg(Veld::SchAlgemeen::WieBetaaldSchenkingsrecht) || (wie != 1 && wie != 2))
        return fout(m, QStringLiteral("Er is nog niet aangegeven voor wiens rekening het schenkingsrecht dient te komen.\n"
                                      "U kunt dit aangeven bij \"Vragen - Verdere gegevens\"."));

    // Empty item rows are collected for deletion and left out of every later check; all other rows
    // go on.
    QList<Rij> gegevens;
    for (const Rij &r : alleGegevens) {
        if (isLeegGegeven(r))
            legeGegevens.append(r.rowid());
        else
            gegevens.append(r);
    }

    for (const Rij &r : gegevens) {
        const qint64 c = r.geheel(Veld::SchGegevens::Categorie);
        // A row reaching this point with an empty category has a description or an amount but no
        // category.
        if (r.isLeeg(Veld::SchGegevens::Categorie) || c < 1 || c > 7)
            return fout(m, QStringLiteral("Bij een van de gegevens is geen of een ongeldige categorie ingevuld."));
    }
    // Real estate is present when there are property rows or an item of category 6. Its total WOZ
    // value, rounded half-even to whole euros, must then be non-zero, so a total of 0.40 rounds to
    // 0 and fails.
    if ((!woningen.isEmpty() || aantalMetCategorie(gegevens, {6}) > 0)
        && alg.bedrag(Veld::SchAlgemeen::TotaalWOZ).euros(Rounding::HalfEvenEuro) == 0)
        return fout(m, QStringLiteral("Als er onroerende zaken geschonken worden, dan dient u op het tabblad Onroerende zaken\n"
                                      "de totale WOZ-waarde van deze zaken te vermelden."));
    // Any WOZ value above zero needs the transfer tax percentage, whether or not real-estate rows
    // exist.
    if (alg.bedrag(Veld::SchAlgemeen::TotaalWOZ) > Currency() && alg.isLeeg(Veld::SchAlgemeen::PercOverdrBel))
        return fout(m, QStringLiteral("Als er onroerende zaken geschonken worden, dan dient u op het tabblad Onroerende zaken\n"
                                      "het percentage verschuldigde overdrachtsbelasting te kiezen."));

    // The gift answer and the presence of items in category 6 or 7 must agree in both directions.
    // The business answer and category 3 are matched the same way below.
    const bool gift = alg.isJa(Veld::SchAlgemeen::SchenkingOokGift);
    const bool heeftGift = aantalMetCategorie(gegevens, {6, 7}) > 0;
    if (heeftGift && !gift)
        return fout(m, QStringLiteral("Bij de gegevens is aangegeven dat er sprake is van een gift.\n"
                                      "U dient dan ook bij de vragen aan te geven dat dat zo is,\n"
                                      "en de bijbehorende toelichtingen in te vullen."));
    if (!heeftGift && gift)
        return fout(m, QStringLiteral("Bij de vragen is aangegeven dat er sprake is van een gift.\n"
                                      "U dient dan ook bij de gegevens de waarde aan te geven."));

    const bool onderneming = alg.isJa(Veld::SchAlgemeen::OndernemingAandelen);
    const bool heeftOnderneming = aantalMetCategorie(gegevens, {3}) > 0;
    if (heeftOnderneming && !onderneming)
        return fout(m, QStringLiteral("Bij de gegevens is aangegeven dat er sprake is van ondernemingsvermogen.\n"
                                      "U dient dan ook bij de vragen aan te geven dat dat zo is."));
    if (!heeftOnderneming && onderneming)
        return fout(m, QStringLiteral("Bij de vragen is aangegeven dat er sprake is van ondernemingsvermogen.\n"
                                      "U dient dan ook bij de gegevens de waarde aan te geven."));

    // Prefix naming the recipient, shared by the group and birth date messages.
    const QString verkrijger = QStringLiteral("Bij Verkrijger ") + alg.tekst(Veld::SchAlgemeen::VerkNaam) + u'\n';
    if (alg.isLeeg(Veld::SchAlgemeen::VerkGroep))
        return fout(m, verkrijger + QStringLiteral("is de groep niet ingevuld."));
    const qint64 groep = alg.geheel(Veld::SchAlgemeen::VerkGroep);
    if (groep < 1 || groep > 6)
        return fout(m, verkrijger + QStringLiteral("is de groep niet correct ingevuld."));
    // A birth date is required only for group 2, the one group the one-off raised exemption is
    // allowed for.
    if (!alg.datum(Veld::SchAlgemeen::VerkGeboortedatum).isValid() && groep == 2)
        return fout(m, verkrijger + QStringLiteral("is de geboortedatum niet ingevuld."));

    const bool eenmalig = alg.isJa(Veld::SchAlgemeen::VrijstEenmaligVerhoogd);
    const bool woning = alg.isJa(Veld::SchAlgemeen::VrijstEenmVerhWoning);
    // For the one-off raised exemption, the recipient must be in group 2. After an earlier use
    // only the home variant remains, and home and study cannot both be chosen.
    if (eenmalig && groep != 2)
        return fout(m, QStringLiteral("De eenmalig verhoogde vrijstelling geldt alleen voor\nschenkingen van ouders aan kinderen."));
    if (eenmalig && alg.isJa(Veld::SchAlgemeen::VrijstEenmVerhEerder) && !woning)
        return fout(m, QStringLiteral("Als u al voor 1 januari 2010 gebruikt gemaakt heeft van de 'normale' eenmalig verhoogde vrijstelling,\n"
                                      "kunt u alleen nog gebruik maken van de eenmalige aanvullende verhoogde vrijstelling,\n"
                                      "als die dient voor aankoop van een eigen woning"));
    if (woning && alg.isJa(Veld::SchAlgemeen::VrijstEenmVerhStudie))
        return fout(m, QStringLiteral("De eenmalig extra verhoogde vrijstelling dient of voor aankoop van een eigen woning\n"
                                      "of voor de bekostiging van een ongebruikelijk dure studie, maar niet voor beide."));
    // Age is measured on the gift date. Outside the year's minimum and maximum the user is asked:
    // declining returns false without an error message, and accepting lets the check pass.
    if (eenmalig) {
        const auto &jaar = Fiscaal::jaar2015();
        const int leeftijd = Fiscaal::LeeftijdOpDatum(datum, Datum::ofNul(alg.datum(Veld::SchAlgemeen::VerkGeboortedatum)));
        if (leeftijd < jaar.schenkingMinLeeftijdEenmalig || leeftijd > jaar.schenkingMaxLeeftijdEenmalig)
            if (!m.bevestigd(leeftijdsVraag(jaar.schenkingMaxLeeftijdEenmalig)))
                return false;
    }
    return true;
}

// Checks the fields the printed form needs. Of the calculation checks, only the payer is tested
// again here.
bool CheckInvoerVoorPrinten(const Rij &alg, Meldingen &m)
{
    const bool gift = alg.isJa(Veld::SchAlgemeen::SchenkingOokGift);
    const QString toelichting = QStringLiteral("Bij de vragen is aangegeven dat er sprake is van een gift.\n"
                                               "U dient dan ook de bijbehorende toelichtingen in te vullen.");
    // Both explanation texts are needed when the gift answer is yes, and either one being empty
    // gives the same message.
    if (gift && alg.tekst(Veld::SchAlgemeen::GiftRechtshandeling).isEmpty())
        return fout(m, toelichting);
    if (gift && alg.tekst(Veld::SchAlgemeen::GiftGegevens).isEmpty())
        return fout(m, toelichting);
    if (alg.isJa(Veld::SchAlgemeen::OndernemingAandelen) && alg.isLeeg(Veld::SchAlgemeen::Bedrijfsopvolging))
        return fout(m, QStringLiteral("Bij de vragen is aangegeven dat er sprake is van ondernemingsvermogen.\n"
                                      "U dient dan ook de vraag over bedrijfsopvolging in te vullen."));
    // A deed needs both its date and the notary's name and place.
    const bool akte = alg.isJa(Veld::SchAlgemeen::AkteGemaakt);
    if (akte && !alg.datum(Veld::SchAlgemeen::DatumAkte).isValid())
        return fout(m, QStringLiteral("Als er een akte gemaakt is dan dient de datum akte ingevuld te zijn."));
    if (akte && alg.tekst(Veld::SchAlgemeen::NotarisNaamPlaats).isEmpty())
        return fout(m, QStringLiteral("Als er een akte gemaakt is dan dient de naam/plaats notaris ingevuld te zijn."));
    const QString naam = alg.tekst(Veld::SchAlgemeen::VerkNaam);
    if (naam.isEmpty())
        return fout(m, QStringLiteral("Bij de Verkrijger is de Naam niet ingevuld."));
    // Recipients in group 4 may leave the number empty; every other group must fill it in.
    if (alg.tekst(Veld::SchAlgemeen::VerkSofinummer).isEmpty() && alg.geheel(Veld::SchAlgemeen::VerkGroep) != 4)
        return fout(m, QStringLiteral("Bij de Verkrijger ") + naam + QStringLiteral("\nis het Sofi-nummer niet ingevuld."));
    const qint64 wie = alg.geheel(Veld::SchAlgemeen::WieBetaaldSchenkingsrecht);
    // Unlike the calculation check, emptiness is not tested separately; only the numeric value is
    // compared.
    if (wie != 1 && wie != 2)
        return fout(m, QStringLiteral("Er is nog niet aangegeven wie het schenkingsrecht betaalt,\nde schenker of de verkrijger."));
    return true;
}

} // namespace SchenkingControles
