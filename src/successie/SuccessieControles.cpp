/*
 * Validates an inheritance return held in a SuccessieGegevens before each calculation stage and
 * before printing, and reports through a Meldingen. Each public check applies its rules in a fixed
 * order and stops at the first failure: weigert records the error and returns false. Information
 * messages are added without stopping. CheckInvoerVoorCalcSaldo and CheckInvoerVoorCalcBerekening
 * also drop fully empty item rows from the lists they inspect, which is why they take the data by
 * non-const reference. Balance figures are read per category (1 to 4) through
 * SaldoEngine::saldoRij, so the later checks only see amounts once the balance rows exist.
 */
#include "successie/SuccessieControles.h"
#include "schema/Velden.h"

#include "core/Opmaak.h"
#include "successie/SaldoEngine.h"

namespace SuccessieControles {

namespace {

// Field names shared by several rules below; Groep comes from the schema keys, the others are
// plain column names.
const QString Categorie = QStringLiteral("Categorie");
constexpr auto Groep = Veld::SucErfgenamen::Groep;
const QString Naam = QStringLiteral("Naam");

// A row counts as empty only when category, description and amount are all empty. A row with only
// a description is kept, and then fails the category check.
bool isLegeItemRij(const Rij &r)
{
    return r.isLeeg(Categorie) && r.tekst(QStringLiteral("Omschrijving")).isEmpty()
        && r.isLeeg(QStringLiteral("Bedrag"));
}

// Runs before ongeldigeCategorie so that blank rows left by a grid don't count as missing
// categories. removeIf changes the caller's list in place, and the caller later stores that list.
void verwijderLegeRijen(QList<Rij> &rijen) { rijen.removeIf(isLegeItemRij); }

// True when any row has an empty category or one outside 1..hoogste inclusive. With hoogste 12,
// categories 0 and 13 fail and 12 passes. An empty list is never invalid.
bool ongeldigeCategorie(const QList<Rij> &rijen, int hoogste)
{
    for (const Rij &r : rijen) {
        const qint64 c = r.geheel(Categorie);
        // The emptiness test comes first, so an empty field is refused whatever value geheel reads
        // for it.
        if (r.isLeeg(Categorie) || c < 1 || c > hoogste)
            return true;
    }
    return false;
}

// Records the message as an error and returns false, so each rule can refuse with a single return
// statement.
bool weigert(Meldingen &m, const QString &tekst)
{
    m.fout(tekst);
    return false;
}

// Groep 99 marks the estate's own row. An empty Groep is not treated as 99.
bool isEstateRij(const Rij &r) { return !r.isLeeg(Groep) && r.geheel(Groep) == 99; }

// The first row of the heirs view, which never shows the estate's own row; an empty row when
// there are no recipients, so its fields read as empty.
Rij eersteVerkrijger(const SuccessieGegevens &g)
{
    for (const Rij &r : g.erfgenamen)
        if (!isEstateRij(r))
            return r;
    return {};
}

// A money field of the balance row of one category (by name or by key); 0 without that row.
template <typename Veldnaam>
Currency saldoVeld(const SuccessieGegevens &g, int categorie, const Veldnaam &veld)
{
    // saldoRij yields a pointer into g's saldo list, or null when that category row is missing;
    // the null case reads as zero.
    const Rij *r = SaldoEngine::saldoRij(g, categorie);
    return r ? r->bedrag(veld) : Currency();
}

// Each prefix ends in a newline so the rule's text starts on the next line. Verkrijger and
// verkrijger are separate helpers because the messages use both capitalisations.
QString bijVerkrijger(const QString &naam) { return QStringLiteral("Bij Verkrijger ") + naam + u'\n'; }
QString bijErfgenaam(const QString &naam) { return QStringLiteral("Bij erfgenaam ") + naam + u'\n'; }
QString bijLegataris(const QString &naam) { return QStringLiteral("Bij legataris ") + naam + u'\n'; }
QString bijVerkrijgerKlein(const QString &naam) { return QStringLiteral("Bij verkrijger ") + naam + u'\n'; }

} // namespace

// Prepares the item lists for the balance stage: assets may use categories 1 to 12, debts 1 to 5.
// Assets are cleaned and checked before debts, so when an asset is refused the debt list keeps its
// empty rows.
bool CheckInvoerVoorCalcSaldo(SuccessieGegevens &g, Meldingen &m)
{
    verwijderLegeRijen(g.bezittingen);
    if (ongeldigeCategorie(g.bezittingen, 12))
        return weigert(m, QStringLiteral("Bij een van de bezittingen is geen of een ongeldige categorie ingevuld."));
    verwijderLegeRijen(g.schulden);
    if (ongeldigeCategorie(g.schulden, 5))
        return weigert(m, QStringLiteral("Bij een van de schulden is geen of een ongeldige categorie ingevuld."));

    // A business row with an empty Boekwaarde is not compared at all; a filled one must exceed
    // TotaleOndernemingsverm in whole euros. Example: Boekwaarde 100 000 against
    // TotaleOndernemingsverm 100 000 is refused, because equal does not count as larger.
    for (const Rij &o : g.ondernemingen) {
        if (o.isLeeg(Veld::SucOndernemingen::Boekwaarde))
            continue;
        if (o.heleEuros(Veld::SucOndernemingen::TotaleOndernemingsverm) >= o.heleEuros(Veld::SucOndernemingen::Boekwaarde))
            return weigert(m, QStringLiteral("De liquidatiewaarde van een onderneming dient alléén ingevuld te worden,\n"
                                             "als de liquidatiewaarde groter is dan de goingconcernwaarde.\n"
                                             "Bij onderneming ")
                                  + o.tekst(Naam) + u'\n' + QStringLiteral("is dit niet het geval."));
    }

    const Rij &h = g.algemeen;
    const Currency liq = h.bedrag(Veld::SucAlgemeen::FicVerBedingGemaakt);
    const Currency gc = h.bedrag(Veld::SucAlgemeen::FicVerAndereVerkrijging);
    // The rule applies only when both header amounts are filled: FicVerAndereVerkrijging must then
    // stay below FicVerBedingGemaakt. If either one is zero, the rule is skipped.
    if (!liq.isZero() && !gc.isZero() && gc >= liq)
        return weigert(m, QStringLiteral("De liquidatiewaarde van aanmerkelijk belang dient alléén ingevuld te worden,\n"
                                         "als de liquidatiewaarde groter is dan de goingconcernwaarde.\n"
                                         "Dit is nu niet het geval."));
    return true;
}

// Categories 1, 2 and 3 are the rows that TDataModuleSuccessie::rijen shows as total, own capital
// and partner capital; category 4 is the community balance.
bool CheckInvoerVoorCalcBerekening(SuccessieGegevens &g, Meldingen &m)
{
    // A community share below zero means rows 2 and 3 claim more than the return reports.
    auto negatiefInGemeenschap = [&](const QStringList &velden, const QStringList &labels) -> QString {
        // velden and labels are parallel lists: index i names the same item in both, so the two
        // must keep the same order and length.
        for (qsizetype i = 0; i < velden.size(); ++i) {
            // Example: EigenWoning 300 000 in category 1, 200 000 in category 2 and 150 000 in
            // category 3 leaves −50 000, so the message names "Eigen Woning". Only the first
            // negative item is reported.
            const Currency rest = saldoVeld(g, 1, velden[i]) - saldoVeld(g, 2, velden[i]) - saldoVeld(g, 3, velden[i]);
            if (rest < Currency())
                return QStringLiteral("Door de ingegeven bedragen komt het Saldo Huwelijksgoederengemeenschap\nvoor ")
                    + labels[i] + QStringLiteral(" op een waarde kleiner dan 0.\nDit is niet toegestaan.");
        }
        return {};
    };

    // The asset fields are named by their column text here, while the debt fields below come from
    // SaldoEngine::SchuldVelden; the debt labels must follow that list's order.
    const QString bezit = negatiefInGemeenschap(
        {QStringLiteral("EigenWoning"), QStringLiteral("OverigeOnroerendeZaken"), QStringLiteral("RoerendeZaken"),
         QStringLiteral("BankGiroTegoeden"), QStringLiteral("ContantGeld"), QStringLiteral("VorderingenRestituties"),
         QStringLiteral("Effecten"), QStringLiteral("AandeelOnverdeeldeBoedels"), QStringLiteral("AfgezonderdPartVerm"),
         QStringLiteral("OverigeBezittingen")},
        {QStringLiteral("Eigen Woning"), QStringLiteral("Overige onroerende zaken"), QStringLiteral("Roerende zaken"),
         QStringLiteral("Bank- en girotegoeden"), QStringLiteral("Contant geld"),
         QStringLiteral("Vorderingen/restituties"), QStringLiteral("Effecten"),
         QStringLiteral("Aandeel in onverdeelde boedel(s)"), QStringLiteral("Afgezonderd Particulier Vermogen (APV)"),
         QStringLiteral("Overige bezittingen")});
    if (!bezit.isEmpty())
        return weigert(m, bezit);

    // A non-zero community balance in category 4 is allowed only when GemeenschapVanGoederen is
    // answered yes. Without a category 4 row, saldoVeld gives zero and the rule passes.
    if (!saldoVeld(g, 4, QStringLiteral("TotaalSaldoBezitSchulden")).isZero()
        && !g.algemeen.isJa(Veld::SucAlgemeen::GemeenschapVanGoederen))
        return weigert(m, QStringLiteral("Er is geen sprake van een huwelijk op basis van gemeenschap van goederen.\n"
                                         "In het scherm Saldo dient daarom het Totale vermogen verdeeld te worden\n"
                                         "tussen Eigen vermogen overledene en diens eventuele Partner."));

    const QString schuld = negatiefInGemeenschap(SaldoEngine::SchuldVelden,
                                                 {QStringLiteral("Hypotheekschulden"), QStringLiteral("Overige schulden"),
                                                  QStringLiteral("Overige belastingschulden"),
                                                  QStringLiteral("Inkomstenbelasting enz.")});
    if (!schuld.isEmpty())
        return weigert(m, schuld);

    // Funeral costs are cleaned like the balance-stage item lists and may only use categories 1
    // and 2. This runs last, so an earlier refusal leaves their empty rows in place.
    verwijderLegeRijen(g.begrafenis);
    if (ongeldigeCategorie(g.begrafenis, 2))
        return weigert(m, QStringLiteral("Bij een van de begrafeniskosten is geen of een ongeldige categorie ingevuld."));
    return true;
}

// Checks the dates, the will questions, every recipient and the business shares before assessment.
// It only reads, so it takes the data as const.
bool CheckInvoerVoorCalcAanslag(const SuccessieGegevens &g, Meldingen &m)
{
    const Rij &k = g.klant;
    const Rij &h = g.algemeen;
    const QDate geboren = k.datum(QStringLiteral("Geboortedatum"));
    const QDate overleden = k.datum(Veld::Klanten::Overlijdensdatum);
    if (!geboren.isValid())
        return weigert(m, QStringLiteral("De geboortedatum van de overledene is niet ingevuld."));
    if (!overleden.isValid())
        return weigert(m, QStringLiteral("De overlijdensdatum van de overledene is niet ingevuld."));
    // Strictly before: a birth date equal to the date of death is refused.
    if (!(geboren < overleden))
        return weigert(m, QStringLiteral("De geboortedatum van de overledene ligt niet voor de overlijdensdatum."));
    // Only deaths in 2015 are accepted. The year in the message is zero-padded to four digits, so
    // a year 999 would read 0999.
    if (overleden.year() != 2015)
        return weigert(m, QStringLiteral("De overlijdensdatum ligt niet in 2015\nU dient Quira Advies ")
                              + QString::number(overleden.year()).rightJustified(4, u'0')
                              + QStringLiteral(" te gebruiken."));

    const bool vruchtgebruik = h.isJa(Veld::SucAlgemeen::VruchtgebrLangstlevende);
    const bool boedelverdeling = h.isJa(Veld::SucAlgemeen::BoedelverdMetRenteclausul);
    const bool legaatVruchtgebruik = h.isJa(Veld::SucAlgemeen::LegaatVanVruchtgebr);
    // With a will, at least one of the five form questions must be answered yes. Without a will
    // this rule is skipped.
    if (h.isJa(Veld::SucAlgemeen::TestamentGemaakt) && !vruchtgebruik && !boedelverdeling && !legaatVruchtgebruik
        && !h.isJa(Veld::SucAlgemeen::TestamentWetVerdeling) && !h.isJa(Veld::SucAlgemeen::WettelijkErfZonderRentecl))
        return weigert(m, QStringLiteral("Als er een testament gemaakt is dan dient een van\n"
                                         "de volgende vragen met Ja beantwoord te worden:\n"
                                         "- Vruchtgebruik bij langstlevende partner,\n"
                                         "- Ouderlijke boedelverdeling met renteclausule,\n"
                                         "- Legaat van vruchtgebruik,\n"
                                         "- Testament met wettelijke verdeling,\n"
                                         "- Ander testament.\n\n"
                                         "Ga hiervoor naar tabblad \"Vragen - Testamenten\""));

    // Taken once, outside the loop: only the first non-estate recipient is checked for being the
    // partner (Groep 1), and a partner there must have a gender filled in.
    const Rij eerste = eersteVerkrijger(g);
    if (eerste.geheel(Groep) == 1 && eerste.tekst(QStringLiteral("Geslacht")).isEmpty())
        return weigert(m, QStringLiteral("Bij de partner is het geslacht niet ingevuld."));
    // Both vruchtgebruik and boedelverdeling assume a surviving partner, so with either chosen the
    // first recipient must be in Groep 1.
    if (eerste.geheel(Groep) != 1 && (vruchtgebruik || boedelverdeling))
        return weigert(m, QStringLiteral("Er is gekozen voor een Testamentsvorm waarbij een langstlevende partner verwacht wordt.\n"
                                         "In het scherm Verkrijgers is de eerste verkrijger echter geen partner.\n"
                                         "Een langstlevende partner dient altijd als eerste Verkrijger ingevoerd te worden.\n"
                                         "Is er geen partner, selecteer dan een andere testamentsvorm."));

    constexpr auto percVeld = Veld::SucAlgemeen::PercVruchtgebRentClausule;
    // The percentage is read in whole units. For usufruct or distribution it must be filled and
    // not negative. A positive percentage also needs the compound-percentage answer, and that rule
    // covers a legacy of usufruct too.
    const qint64 perc = h.heleEuros(percVeld);
    if ((vruchtgebruik || boedelverdeling) && (h.isLeeg(percVeld) || perc < 0))
        return weigert(m, QStringLiteral("Indien er sprake is van vruchtgebruik of boedelverdeling,\n"
                                         "dient percentage vruchtgebruik/renteclausule ingevuld te zijn."));
    if ((vruchtgebruik || boedelverdeling || legaatVruchtgebruik) && perc > 0
        && h.tekst(Veld::SucAlgemeen::PercVrGebSamengesteld).isEmpty())
        return weigert(m, QStringLiteral("Indien er sprake is van vruchtgebruik,\n"
                                         "dient de vraag samengesteld percentage ingevuld te zijn."));

    // With a one-euro threshold, an amount such as 0.50 counts as not filled.
    const Currency een = 1_eur;
    Currency aandelen;
    // Recipients are checked in table order, skipping the estate row; only the first failing rule
    // of the first failing recipient is reported. aandelen collects each recipient's
    // BedrijfsopvAandeel for the total check after the loop.
    for (const Rij &r : g.erfgenamen) {
        if (isEstateRij(r))
            continue;
        const QString naam = r.tekst(Naam);
        const qint64 groep = r.geheel(Groep);
        const bool erfgenaam = r.waar(Veld::SucErfgenamen::IsErfgenaam);
        const bool legataris = r.waar(Veld::SucErfgenamen::IsLegataris);
        const bool geheel = r.waar(Veld::SucErfgenamen::LegaatvVrGebr100Perc);
        const Currency legaatVrgebr = r.bedrag(Veld::SucErfgenamen::LegaatVanVruchtgebr);
        const bool facNee = r.waar(Veld::SucErfgenamen::BedrijfsopvFacNee);
        const bool facKwijtsch = r.waar(Veld::SucErfgenamen::BedrijfsopvFacKwijtsch);
        const bool facUitstel = r.waar(Veld::SucErfgenamen::BedrijfsopvFacUitstel);
        const Currency aandeel = r.bedrag(Veld::SucErfgenamen::BedrijfsopvAandeel);

        // Every group except 6 needs a birth date. This runs before the group itself is checked.
        if (r.isLeeg(QStringLiteral("Geboortedatum")) && groep != 6)
            return weigert(m, bijVerkrijger(naam) + QStringLiteral("is de geboortedatum niet ingevuld."));
        if (r.isLeeg(Groep))
            return weigert(m, bijVerkrijger(naam) + QStringLiteral("is de groep niet ingevuld."));
        // Recipient groups run from 1 to 9; 99 never reaches this point because the estate row was
        // skipped.
        if (groep < 1 || groep > 9)
            return weigert(m, bijVerkrijger(naam) + QStringLiteral("is de groep niet correct ingevuld."));
        // Only groups 2, 3 and 4 may be marked as carer.
        if (r.waar(Veld::SucErfgenamen::Mantelzorger) && groep != 2 && groep != 3 && groep != 4)
            return weigert(m, bijVerkrijger(naam) + QStringLiteral("is aangegeven dat deze mantelzorger was voor de overledene.")
                                  + u'\n'
                                  + QStringLiteral("Dit is alleen mogelijk voor bloedverwanten in de rechte lijn (1e graad)."));
        // An heir's share needs a numerator and a denominator of at least 1. Whether the shares
        // add up is checked separately by CheckErfdelenTotaal.
        if (erfgenaam
            && (r.geheel(Veld::SucErfgenamen::ErfdeelTeller) < 1 || r.geheel(Veld::SucErfgenamen::ErfdeelNoemer) < 1))
            return weigert(m, bijErfgenaam(naam) + QStringLiteral("is het erfdeel niet correct ingevuld."));
        if (erfgenaam) {
            // A benefit belongs to this heir when its NrX equals the heir's rowid(); benefits with
            // a zero yearly amount are ignored. Codes run from 1 to 6: code 3 needs the youngest
            // age, code 4 the oldest, codes 5 and 6 a term, matching PensioenRegels in the data
            // module.
            for (const Rij &p : g.pensioen) {
                if (p.geheel(Veld::SucPensioen::NrX) != r.rowid() || p.bedrag(Veld::SucPensioen::PensioenJaarlijks).isZero())
                    continue;
                const qint64 code = p.geheel(Veld::SucPensioen::PensioenCode);
                if (code < 1 || code > 6)
                    return weigert(m, bijErfgenaam(naam) + QStringLiteral("is de PensioenCode niet ingevuld."));
                if (code == 3 && p.geheel(Veld::SucPensioen::PensioenLeeftijdJongste) <= 0)
                    return weigert(m, bijErfgenaam(naam) + QStringLiteral("is de Pensioen Leeftijd Jongste niet ingevuld."));
                if (code == 4 && p.geheel(Veld::SucPensioen::PensioenLeeftijdOudste) <= 0)
                    return weigert(m, bijErfgenaam(naam) + QStringLiteral("is de Pensioen Leeftijd Oudste niet ingevuld."));
                if ((code == 5 || code == 6) && p.geheel(Veld::SucPensioen::PensioenLooptijd) <= 0)
                    return weigert(m, bijErfgenaam(naam) + QStringLiteral("is de Pensioen Looptijd niet ingevuld."));
            }
        }
        // A legatee needs at least one euro of legacy or of usufruct legacy, unless the usufruct
        // covers the whole estate. Example: LegaatWaarde 0.50 with no usufruct amount is refused.
        if (legataris && r.bedrag(Veld::SucErfgenamen::LegaatWaarde) < een && legaatVrgebr < een && !geheel)
            return weigert(m, bijLegataris(naam) + QStringLiteral("is de waarde van het legaat (van vruchtgebr) niet ingevuld."));
        // Both the whole-estate tick and a usufruct amount require the will form
        // LegaatVanVruchtgebr to be answered yes.
        if (geheel && !legaatVruchtgebruik)
            return weigert(m, bijLegataris(naam)
                                  + QStringLiteral("is aangevinkt dat de waarde van het legaat van vruchtgebruik de gehele nalatenschap omvat.")
                                  + u'\n'
                                  + QStringLiteral("Bij de testamentsvormen is echter niet gekozen voor Legaat van Vruchtgebruik."));
        if (r.heleEuros(Veld::SucErfgenamen::LegaatVanVruchtgebr) > 0 && !legaatVruchtgebruik)
            return weigert(m, bijLegataris(naam) + QStringLiteral("is de waarde van het legaat van vruchtgebruik ingevuld.")
                                  + u'\n'
                                  + QStringLiteral("Bij de testamentsvormen is echter niet gekozen voor Legaat van Vruchtgebruik."));
        // An heir with a whole-estate usufruct is refused. An heir with only a usufruct amount
        // gets the information message below, which does not stop the check.
        if (erfgenaam && geheel)
            return weigert(m, QStringLiteral("Verkrijger ") + naam + u'\n'
                                  + QStringLiteral("kan geen erfgenaam zijn als er sprake is van een Legaat van Vruchtgebruik over de gehele nalatenschap."));
        if (erfgenaam && legaatVrgebr > Currency())
            m.informatie(QStringLiteral("Verkrijger ") + naam + u'\n'
                         + QStringLiteral("is zowel erfgenaam als ontvanger van een Legaat van Vruchtgebruik.") + u'\n'
                         + QStringLiteral("Deze combinatie komt niet vaak voor, controleer goed of de gegevens juist zijn ingevuld.")
                         + u'\n'
                         + QStringLiteral("Dit is slechts een opmerking, als u op Ok klikt gaat de berekening gewoon verder."));
        // Business-succession answers: Nee excludes both yes answers; a share needs some answer; a
        // claim needs Nee or Uitstel, because Kwijtsch alone is not enough; Kwijtsch needs a
        // non-zero share.
        if (facNee && (facKwijtsch || facUitstel))
            return weigert(m, bijVerkrijgerKlein(naam)
                                  + QStringLiteral("is bij de vraag over bedrijfsopvolging een ongeldige combinatie ingevuld.") + u'\n'
                                  + QStringLiteral("De combinatie Nee en Ja tegelijk is niet toegestaan."));
        if (aandeel > Currency() && !facNee && !facKwijtsch && !facUitstel)
            return weigert(m, bijVerkrijgerKlein(naam)
                                  + QStringLiteral("is een aandeel in Ondernemingsvermogen/AB-aandelen ingevuld.") + u'\n'
                                  + QStringLiteral("De vraag of er gebruik gemaakt wordt van de faciliteiten") + u'\n'
                                  + QStringLiteral("bij bedrijfsopvolging moet dan ook ingevuld worden."));
        if (r.bedrag(Veld::SucErfgenamen::BedrijfsopvVordering) > Currency() && !facNee && !facUitstel)
            return weigert(m, bijVerkrijgerKlein(naam)
                                  + QStringLiteral("is een Onderbedelingsvordering op andere verkrijgers ingevuld.") + u'\n'
                                  + QStringLiteral("De vraag of er gebruik gemaakt wordt van de faciliteiten") + u'\n'
                                  + QStringLiteral("bij bedrijfsopvolging moet dan ook ingevuld worden.") + u'\n'
                                  + QStringLiteral("(Bij alleen een vordering is de kwijtscheldingsregeling geen optie.)"));
        if (facKwijtsch && aandeel.isZero())
            return weigert(m, bijVerkrijgerKlein(naam)
                                  + QStringLiteral("is aangegeven dat verzocht wordt om toepassing van de kwijtscheldingsregeling.")
                                  + u'\n'
                                  + QStringLiteral("Dit kan alleen als een aandeel in Ondernemingsvermogen/AB-aandelen is ingevuld."));
        aandelen += aandeel;
    }

    // This count covers all rows, the estate row included, since it is not skipped here. At most
    // one recipient may hold a usufruct legacy, either by amount or by the whole-estate tick.
    int vruchtgebruikers = 0;
    for (const Rij &r : g.erfgenamen)
        if (r.bedrag(Veld::SucErfgenamen::LegaatVanVruchtgebr) > Currency() || r.waar(Veld::SucErfgenamen::LegaatvVrGebr100Perc))
            ++vruchtgebruikers;
    if (vruchtgebruikers > 1)
        return weigert(m, QStringLiteral("Er kan maar 1 verkrijger zijn die een legaat van vruchtgebruik ontvangt.\n"
                                         "Momenteel zijn er meer verkrijgers waarbij of\n"
                                         "een waarde van een legaat van vruchtgebruik is ingevuld, of\n"
                                         "is aangevinkt dat de waarde van het legaat van vruchtgebruik de gehele nalatenschap omvat."));

    // Only half of a business held in community belongs to the estate.
    constexpr auto ondVeld = Veld::SucSaldo::OndernemingsvermAandelen;
    // Example: category 4 holds 200 000 and category 2 holds 30 000, so the shares must total 100
    // 000 + 30 000 = 130 000; the halving uses TruncEuro rounding. When no recipient gave a share,
    // the rule is skipped.
    const Currency verwacht = saldoVeld(g, 4, ondVeld).maalDeel(1, 2, Rounding::TruncEuro)
        + saldoVeld(g, 2, ondVeld);
    if (!aandelen.isZero() && aandelen != verwacht)
        return weigert(m, QStringLiteral("Het totaal van de bij de verkrijgers opgegeven aandelen in\n"
                                         "Ondernemingsvermogen / AB-aandelen is ongelijk aan het totaal.\n")
                              + Opmaak::bedrag(aandelen) + QStringLiteral(" is ongelijk aan ") + Opmaak::bedrag(verwacht)
                              + u'\n'
                              + QStringLiteral("Houdt er rekening mee dat bij een Huwelijksgoederengemeenschap slechts")
                              + u'\n'
                              + QStringLiteral("de helft van het opgegeven vermogen tot de nalatenschap behoort."));
    return true;
}

// Only rows marked as heir count. With no heirs at all, the check passes.
bool CheckErfdelenTotaal(const SuccessieGegevens &g, Meldingen &m)
{
    // The shares are added as an unreduced fraction a/b, so "1/3 + 1/3 + 1/4" reads "11 / 12".
    bool eerste = true;
    qint64 a = 0, b = 0;
    // Example with 1/2, 1/4, 1/4: start with a=1, b=2. For the first 1/4, 2 is not a multiple of 4
    // but 4 is a multiple of 2, so a=1·2+1=3 and b=4. The last 1/4 has the same denominator, so
    // a=4. Now a equals b and the check passes.
    for (const Rij &r : g.erfgenamen) {
        if (!r.waar(Veld::SucErfgenamen::IsErfgenaam))
            continue;
        const qint64 t = r.geheel(Veld::SucErfgenamen::ErfdeelTeller);
        const qint64 c = r.geheel(Veld::SucErfgenamen::ErfdeelNoemer);
        if (eerste) {
            a = t;
            b = c;
            eerste = false;
        } else if (c == b) {
            a += t;
        } else if (c != 0 && b % c == 0) {
            a += t * (b / c);
        } else if (b != 0 && c % b == 0) {
            a = a * (c / b) + t;
            b = c;
        } else {
            a = a * c + b * t;
            b = b * c;
        }
    }
    // A refused total is printed unreduced. Example: 1/4 + 1/2 gives a=1+1·2=3 and b=4, so the
    // message shows "3 / 4".
    if (eerste || (b != 0 && a == b))
        return true;
    return weigert(m, QStringLiteral("Het totaal van de erfdelen is niet gelijk aan 1:\n") + QString::number(a)
                          + QStringLiteral(" / ") + QString::number(b));
}

bool CheckInvoerFideiCommis(const SuccessieGegevens &g, Meldingen &m)
{
    // Reads only the first SucTotaal row; with none the amount is zero and no message is given.
    // This message uses \r\n line breaks, unlike the other checks.
    const Currency fict = g.totaal.isEmpty() ? Currency() : g.totaal.first().bedrag(Veld::SucTotaal::TotaalFictVerkrVruchtgebr);
    if (fict > Currency())
        m.informatie(
            QStringLiteral("Er is een waarde ingevuld bij 1 van de vragen op tabblad \"Vruchtgebruik en Fideï commis\".\r\n"
                           "Het komt niet vaak voor dat u bij deze vragen iets in moet vullen.\r\n"
                           "Als er bijv. sprake is van een tweetrapsmaking dan vult u deze vraag/vragen wel in.\r\n"
                           "Voor meer informatie hierover zie Helpfile - Erfbelasting - Tweetrapsmaking."
                           "\r\n\r\n"
                           "Let op:"
                           "\r\n"
                           "Als er sprake is van een Fictieve Verkrijging die toekomt aan een bepaalde Verkrijger,"
                           "\r\n"
                           "dan dient u die in te vullen bij de gegevens van die Verkrijger."
                           "\r\n"
                           "Ga in dat geval naar het tabblad Verkrijgers, selecteer de Verkrijger en klik op Wijzig."
                           "\r\n"
                           "In het scherm dat geopend wordt vindt u vervolgens de tabbladen Fictieve verkrijgingen 1 && 2."
                           "\r\n\r\n"
                           "Dit is slechts een opmerking, als u op Ok klikt gaat de berekening gewoon verder."));
    return true;
}

// Checks before printing: the return number, the will's deed date and notary, the date of a
// deviating interest agreement, and each non-estate recipient's name and tax numbers.
bool CheckInvoerVoorPrinten(const SuccessieGegevens &g, Meldingen &m)
{
    const Rij &h = g.algemeen;
    const bool testament = h.isJa(Veld::SucAlgemeen::TestamentGemaakt);
    if (h.tekst(Veld::SucAlgemeen::SuccessieNr).isEmpty())
        return weigert(m, QStringLiteral("Het Erfbelastingnummer dient ingevuld te zijn.\n"
                                         "Dit nummer is in te vullen in het scherm \"Vragen - Voorblad\"."));
    if (testament && h.isLeeg(Veld::SucAlgemeen::DatumTestament))
        return weigert(m, QStringLiteral("Als er een testament gemaakt is dan dient de datum akte ingevuld te zijn."));
    if (testament && h.tekst(Veld::SucAlgemeen::NotarisNaamPlaats).isEmpty())
        return weigert(m, QStringLiteral("Als er een testament gemaakt is dan dient de naam/plaats notaris ingevuld te zijn."));
    // Applies when there is no will, or a will with statutory distribution, and the percentage is
    // non-zero; the date of the agreement must then be filled.
    if ((!testament || h.isJa(Veld::SucAlgemeen::TestamentWetVerdeling))
        && !h.bedrag(Veld::SucAlgemeen::PercVruchtgebRentClausule).isZero()
        && h.isLeeg(Veld::SucAlgemeen::DatumAfgewekenPercTestm))
        return weigert(m, QStringLiteral("Als er geen testament gemaakt is of er is een testament met wettelijke verdeling\r\n"
                                         "en de nabestaanden spreken een rentepercentage af, dat afwijkt van de wettelijke rente,\r\n"
                                         "dan dient ook de datum waarop de nabestaanden deze afspraak gemaakt hebben ingevuld te zijn."));
    for (const Rij &r : g.erfgenamen) {
        if (isEstateRij(r))
            continue;
        const QString naam = r.tekst(Naam);
        // A missing name is refused without a prefix, since there is no name to cite. Group 6 is
        // again exempt from the Sofi-number rule.
        if (naam.isEmpty())
            return weigert(m, QStringLiteral("Bij een van de Verkrijgers is de Naam niet ingevuld."));
        if (r.tekst(QStringLiteral("Sofinummer")).isEmpty() && r.geheel(Groep) != 6)
            return weigert(m, bijVerkrijger(naam) + QStringLiteral("is het Sofi-nummer niet ingevuld."));
        // A partner Sofi-number is required only once a partner name is filled.
        if (!r.tekst(Veld::SucErfgenamen::Partner_Naam).isEmpty() && r.tekst(QStringLiteral("Partner_Sofinummer")).isEmpty())
            return weigert(m, bijVerkrijger(naam) + QStringLiteral("is het Partner Sofi-nummer niet ingevuld."));
    }
    return true;
}

} // namespace SuccessieControles
