/*
 * Builds the whole inheritance tax return as one printable document. ppReportBiljet::maak
 * constructs a Biljet over the print data, and Biljet::maak calls the section methods in a fixed
 * order. Each section writes headings, fields, yes/no questions, tables and bands through one
 * Formulier into one Rapport, so the order of those calls is the order on paper. The sections read
 * the deceased's row, the general row, a copy of the first totals row and the return's detail
 * lists. No figure is computed here, only chosen and formatted. The page header and footer are set
 * first, and the specification part starts on a new page at the end.
 */
#include "successie/ppReportBiljet.h"

#include "clients/TDataModuleAdvies.h"
#include "core/Datum.h"
#include "core/Opmaak.h"
#include "reports/Formulier.h"
#include "reports/Meting.h"
#include "successie/SuccessieCodes.h"
#include "successie/TDataModuleSuccessie.h"

#include <algorithm>

#include <functional>

namespace {

using V = QString;

// Row helpers: datum formats a date with dashes, getal yields an empty string for an empty field
// instead of 0, and ja uses the row's own yes test.
QString datum(const Rij &r, const QString &veld) { return Datum::toonDatumStreep(r.datum(veld)); }
QString getal(const Rij &r, const QString &veld) { return r.isLeeg(veld) ? QString() : QString::number(r.geheel(veld)); }
bool ja(const Rij &r, const char *veld) { return r.isJa(QString::fromLatin1(veld)); }
Currency bedrag(const Rij &r, const char *veld) { return r.bedrag(QString::fromLatin1(veld)); }
// nietNul tests the exact amount, so a single cent counts. euroNietNul tests whole euros after
// half-even rounding, so an amount such as 0.40 counts as zero.
bool nietNul(Currency c) { return !c.isZero(); }
bool euroNietNul(Currency c) { return c.euros(Rounding::HalfEvenEuro) != 0; }

// The four balance rows by category (1 total, 2 own, 3 partner, 4 community); an empty row
// for a category that was never calculated.
Rij saldoRij(const SuccessieGegevens &a, int categorie)
{
    // A linear scan over the balance rows; only the first row with a category is used, and any
    // duplicate after it is ignored.
    for (const Rij &r : a.saldo)
        if (r.geheel(QStringLiteral("Categorie")) == categorie)
            return r;
    return {};
}

// Returns the first row, or an empty Rij for an empty list, so callers need no special case.
Rij eerste(const QList<Rij> &rijen) { return rijen.isEmpty() ? Rij() : rijen.first(); }

// The recipients as the form shows them: every row but the estate's own (group 99).
QList<Rij> erfgenamen(const SuccessieGegevens &a)
{
    QList<Rij> uit;
    // A row with an empty Groep is kept, so only a row explicitly in group 99 is dropped; the list
    // order is preserved.
    for (const Rij &r : a.erfgenamen)
        if (r.isLeeg(QStringLiteral("Groep")) || r.geheel(QStringLiteral("Groep")) != 99)
            uit.append(r);
    return uit;
}

// Keeps, in order, the rows of one category; lijsten uses it to split items into their captioned
// lists.
QList<Rij> perCategorie(const QList<Rij> &rijen, int categorie)
{
    QList<Rij> uit;
    for (const Rij &r : rijen)
        if (r.geheel(QStringLiteral("Categorie")) == categorie)
            uit.append(r);
    return uit;
}

// Keeps, in order, the rows whose amount is strictly positive; zero and negative amounts are left
// out.
QList<Rij> metBedragBoven(const QList<Rij> &rijen, const char *veld)
{
    QList<Rij> uit;
    for (const Rij &r : rijen)
        if (bedrag(r, veld) > Currency())
            uit.append(r);
    return uit;
}

// Holds references into the print data for the length of one build, so a Biljet must not outlive
// the AfdrukGegevens it was made from. The Rapport and the Formulier that writes into it are owned
// here, and every section appends to them.
class Biljet
{
public:
    // m_totaal takes a copy of the first totals row, or of an empty row. m_f is built on m_r,
    // which is declared before it and so is constructed first.
    explicit Biljet(const AfdrukGegevens &g)
        : m_g(g), m_a(g.aangifte), m_klant(g.aangifte.klant), m_alg(g.aangifte.algemeen),
          m_totaal(eerste(g.aangifte.totaal)), m_r(ppReportBiljet::Documentnaam), m_f(m_r)
    {
    }

    // The order of these calls is the order of the sections on paper. koptekst comes first so that
    // the header and footer are set before any content is added.
    RapportDocument maak()
    {
        koptekst();
        voorblad();
        contactEnOndertekening();
        ondertekenaars();
        persoonlijkeGegevens();
        eerderHuwelijk();
        omstandigheden();
        bezittingen();
        saldo();
        zuiverSaldo();
        fictieveVerkrijgingen();
        vruchtgebruikVragen();
        verkrijgers();
        toelichting();
        specificatie();
        return m_r.maak();
    }

private:
    void koptekst()
    {
        // The name, number and width are copied into the lambda, so drawing the header for each
        // page reads no members of this object.
        const QString naam = TDataModuleAdvies::CalcZoeknaam(m_klant);
        const QString nummer = m_alg.tekst(QStringLiteral("SuccessieNr"));
        const qreal breedte = m_r.breedte();
        // The page arguments go unused: every page gets the same header.
        m_r.zetKoptekst([naam, nummer, breedte](int, int) {
            Band b;
            b.label(0, 0, QStringLiteral("Nalatenschap van"), Formulier::Klein);
            const qreal h1 = b.memo(25, 0, 97, naam, Formulier::Vet);
            b.label(125, 0, QStringLiteral("Erfbelastingnummer"), Formulier::Klein);
            const qreal h2 = b.memo(155, 0, breedte - 155, nummer, Formulier::Vet);
            // The rule goes 1 below the taller memo, and no higher than 5. Memos 4.2 and 8.4 high
            // put it at 9.4 and make the band 12.4.
            const qreal onder = std::max({h1, h2, qreal(4)}) + 1;
            b.lijn(0, onder, breedte, onder, 0.2);
            b.zetMinHoogte(onder + 3);
            return b;
        }, false);
        m_r.zetVoettekst(Rapport::paginaNummerVoet(breedte));
    }

    void voorblad()
    {
        Band titel;
        titel.label(0, 0, QStringLiteral("Aangifte"), Letter{22, true});
        titel.label(0, 10, QStringLiteral("Erfbelasting"), Letter{22, true});
        titel.label(0, 20, QStringLiteral("Belastingjaar 2015"), Formulier::Gewoon);
        // The tax office, where a window envelope shows it.
        const qreal h = titel.memo(110, 6, m_r.breedte() - 110, m_g.inspectieNaam, Letter{10});
        // The address follows the office name by the name's height, but by at least 5, so with an
        // empty name the address still starts at 11.
        titel.memo(110, 6 + std::max(h, qreal(5)), m_r.breedte() - 110, m_g.inspectieAdres, Letter{10});
        // The title band takes at least 30 and is kept whole; the identification fields follow it,
        // 4 lower, through the form.
        titel.zetMinHoogte(30);
        titel.houdHeel();
        m_r.voegToe(titel);
        m_f.wit(4);
        m_f.veld(QStringLiteral("Erfbelastingnummer"), m_alg.tekst(QStringLiteral("SuccessieNr")));
        m_f.veld(QStringLiteral("Naam overledene"), TDataModuleAdvies::CalcZoeknaam(m_klant));
        m_f.veld(QStringLiteral("Overlijdensdatum"), datum(m_klant, QStringLiteral("Overlijdensdatum")));
    }

    void contactEnOndertekening()
    {
        m_f.kop(QStringLiteral("Contactpersoon"));
        // The contact fields come from the GekWpl fields of the general row; the postcode gets the
        // shared formatting and two spaces before the place.
        m_f.veld(QStringLiteral("Naam"), m_alg.tekst(QStringLiteral("GekWplNaam")));
        m_f.veld(QStringLiteral("Adres"), m_alg.tekst(QStringLiteral("GekWplAdres")));
        m_f.veld(QStringLiteral("Postcode en plaats"), Opmaak::postcode(m_alg.tekst(QStringLiteral("GekWplPostcode"))) + QStringLiteral("  ")
                                                          + m_alg.tekst(QStringLiteral("GekWplPlaats")));
        m_f.veld(QStringLiteral("Telefoon"), m_alg.tekst(QStringLiteral("GekWplTelefoon")));
        m_f.kop(QStringLiteral("Ondertekening"));
        m_f.veld(QStringLiteral("Aantal bijlagen"), getal(m_alg, QStringLiteral("AantalBijlagen")));
        // The checkbox wrapper reads AfzonderlijkBiljet from the general row to decide whether the
        // box is ticked.
        const TmyDBCheckBox afzonderlijk(&m_alg, QStringLiteral("AfzonderlijkBiljet"));
        m_f.vak(QStringLiteral("Wilt u per verkrijger afzonderlijk een aanslag ontvangen ?"), afzonderlijk.GetChecked());
        m_f.alinea(QStringLiteral("Wij verklaren deze aangifte met de bijlage(n) duidelijk, stellig en zonder voorbehoud "
                                  "te hebben ingevuld."));
    }

    void ondertekenaars()
    {
        // One signing band per entry in ondertekenaars, numbered with the entry's own text; an
        // empty list prints no signing bands.
        for (const QString &nr : m_g.ondertekenaars) {
            Band b;
            b.label(0, 3, nr + QLatin1Char('.'), Formulier::Vet);
            // Two columns, at 8 and 105. Each writing line starts 22 right of its label, and the
            // left lines stop 4 before the second column.
            const qreal x1 = 8, x2 = 105;
            b.label(x1, 3, QStringLiteral("Naam"));
            b.lijn(x1 + 22, 7, x2 - 4, 7);
            b.label(x2, 3, QStringLiteral("Datum"));
            b.lijn(x2 + 22, 7, m_f.breedte(), 7);
            b.label(x1, 12, QStringLiteral("Plaats"));
            b.lijn(x1 + 22, 16, x2 - 4, 16);
            b.label(x2, 12, QStringLiteral("Handtekening"));
            // The signature frame runs from 127 to the form width and from 10 down for 14, inside
            // the band's 26.
            b.kader(QRectF(x2 + 22, 10, m_f.breedte() - x2 - 22, 14), 0.2);
            b.zetMinHoogte(26);
            m_r.voegToe(b);
        }
    }

    void persoonlijkeGegevens()
    {
        m_f.kop(QStringLiteral("Persoonlijke gegevens"));
        m_f.veld(QStringLiteral("Naam"), TDataModuleAdvies::CalcZoeknaam(m_klant));
        m_f.veld(QStringLiteral("Geboortedatum"), datum(m_klant, QStringLiteral("Geboortedatum")));
        m_f.veld(QStringLiteral("Adres"), TDataModuleAdvies::CalcAdres(m_klant));
        m_f.veld(QStringLiteral("Postcode en woonplaats"),
                 Opmaak::postcode(m_klant.tekst(QStringLiteral("Postcode"))) + QStringLiteral("  ") + m_klant.tekst(QStringLiteral("Woonplaats")));
        m_f.veld(QStringLiteral("Land"), m_klant.tekst(QStringLiteral("Land")));
        m_f.veld(QStringLiteral("Burgerservicenummer"), m_klant.tekst(QStringLiteral("Sofinummer")));
        m_f.kop(QStringLiteral("Persoonlijke omstandigheden op de sterfdag"));
        // An unmarried deceased gets only the Nee answer; the partner details, the property regime
        // and the separation question are left out.
        const bool gehuwd = m_klant.waar(QStringLiteral("Gehuwd"));
        m_f.jaNee(QStringLiteral("Was de overledene gehuwd of geregistreerd partner ?"), gehuwd);
        if (!gehuwd)
            return;
        m_f.veld(QStringLiteral("Naam echtgenoot/partner"), TDataModuleAdvies::CalcPartnerZoeknaam(m_klant));
        m_f.veld(QStringLiteral("Geboortedatum echtgenoot/partner"), datum(m_klant, QStringLiteral("Partner_Geboortedatum")));
        m_f.veld(QStringLiteral("Burgerservicenummer echtgenoot/partner"), m_klant.tekst(QStringLiteral("Partner_Sofinummer")));
        m_f.subkop(QStringLiteral("Van toepassing zijnde goederenregime"));
        // Exactly one of the two regime boxes is ticked, as the complement of
        // GemeenschapVanGoederen; the deed date prints either way.
        const bool gemeenschap = ja(m_alg, "GemeenschapVanGoederen");
        m_f.vak(QStringLiteral("In gemeenschap van goederen"), gemeenschap);
        m_f.vak(QStringLiteral("Op huwelijkse/partnerschaps-voorwaarden"), !gemeenschap);
        m_f.veld(QStringLiteral("Datum akte"), datum(m_alg, QStringLiteral("DatumHuwelijksVoorwaarden")));
        m_f.jaNee(QStringLiteral("Was de overledene gescheiden van tafel en bed ?"), ja(m_alg, "GescheidenVanTafelEnBed"));
    }

    void eerderHuwelijk()
    {
        // Without an earlier marriage neither the table nor the estate question prints, whatever
        // rows eerderHuwelijk holds.
        const bool eerder = ja(m_alg, "EerderGehuwdGeweest");
        m_f.jaNee(QStringLiteral("Is de overledene eerder gehuwd geweest ?"), eerder);
        if (!eerder)
            return;
        // The columns start at 0, 95 and 135 for name, end date and reason, with one row per
        // earlier marriage in list order.
        m_f.tabelKop({0, 95, 135}, {QStringLiteral("Naam vroegere echtgenoot/echtgenoten"),
                                    QStringLiteral("Datum einde huwelijk"), QStringLiteral("Reden einde huwelijk")});
        for (const Rij &r : m_a.eerderHuwelijk)
            m_f.tabelRij({r.tekst(QStringLiteral("NaamEerderePartner")), datum(r, QStringLiteral("DatumEindeEerderHuwelijk")),
                          r.tekst(QStringLiteral("RedenEindeEerderHuwelijk"))});
        m_f.jaNee(QStringLiteral("Indien het huwelijk door overlijden werd ontbonden: werd de nalatenschap van de eerder "
                                 "overleden echtgenoot verdeeld ?"),
                  ja(m_alg, "EerderNalatenschapVerdeel"));
    }

    void omstandigheden()
    {
        m_f.jaNee(QStringLiteral("Voerde de overledene een gemeenschappelijke huishouding met \u00e9\u00e9n of meer "
                                 "huisgenoten ?"),
                  ja(m_alg, "GemeenschHuishHuisgenoten"));
        m_f.jaNee(QStringLiteral("Laat de overledene kinderen na ?"), ja(m_alg, "LaatKinderenNa"));
        // Counts print blank when their field is empty, not as 0.
        m_f.veld(QStringLiteral("Aantal kinderen"), getal(m_alg, QStringLiteral("AantalKinderen")));
        m_f.jaNee(QStringLiteral("Zijn er v\u00f3\u00f3roverleden kinderen van de overledene ?"), ja(m_alg, "VooroverledenKinderen"));
        m_f.veld(QStringLiteral("Aantal vooroverleden kinderen"), getal(m_alg, QStringLiteral("AantalVooroverledenKinder")));
        m_f.jaNee(QStringLiteral("Hadden vooroverleden kinderen nakomelingen ?"), ja(m_alg, "VooroverledenKindNakomel"));
        m_f.subkop(QStringLiteral("Testament / codicil"));
        m_f.jaNee(QStringLiteral("Heeft de overledene een testament gemaakt ?"), ja(m_alg, "TestamentGemaakt"));
        m_f.veld(QStringLiteral("Datum akte"), datum(m_alg, QStringLiteral("DatumTestament")));
        m_f.veld(QStringLiteral("Naam en standplaats van de notaris"), m_alg.tekst(QStringLiteral("NotarisNaamPlaats")));
        // The codicil answer uses its own Nee and Ja wording, the Ja asking for a copy.
        m_f.jaNee(QStringLiteral("Heeft de overledene een codicil gemaakt ?"), ja(m_alg, "CodicilGemaakt"), QStringLiteral("Nee"),
                  QStringLiteral("Ja, stuur een kopie van het codicil mee"));
    }

    // The balance as a table of the four columns: total, own, partner, community.
    void saldoTabelKop(const QString &eerste)
    {
        // The columns start at 0, 80, 110, 140 and 170; the flags mark the four amount columns
        // apart from the caption column.
        m_f.tabelKop({0, 80, 110, 140, 170}, {eerste, QStringLiteral("Totaal vermogen"), QStringLiteral("Eigen vermogen"),
                                               QStringLiteral("Vermogen partner"), QStringLiteral("In gemeenschap van goederen ")},
                     {false, true, true, true, true});
    }

    void saldoTabelRij(const QString &label, const char *veld)
    {
        QStringList cellen{label};
        // Columns 1 to 4 read the balance rows of categories 1 to 4, matching the header order:
        // total, own, partner, community. A missing category reads from an empty row.
        for (int c = 1; c <= 4; ++c)
            cellen << QStringLiteral("€ ") + Formulier::euro(bedrag(saldoRij(m_a, c), veld));
        m_f.tabelRij(cellen);
    }

    void bezittingen()
    {
        m_f.kop(QStringLiteral("Bezittingen en schulden"));
        // The question reads the total category's value in whole euros and is Ja only when the
        // value rounds to at least one euro; the amount line below prints either way.
        const Currency onderneming = bedrag(saldoRij(m_a, 1), "OndernemingsvermAandelen");
        m_f.jaNee(QStringLiteral("Had de overledene ondernemingsvermogen of aandelen behorende tot een aanmerkelijk belang ?"),
                  euroNietNul(onderneming), QStringLiteral("Nee, verder naar Overige bezittingen"));
        m_f.bedrag(QStringLiteral("Zo ja, waarde"), onderneming);
        m_f.veld(QStringLiteral("Faciliteiten bij bedrijfsopvolging / verkrijging aandelen behorende tot een aanmerkelijk "
                                "belang"),
                 QStringLiteral("Zie specificatie Verkrijgers"));
        m_f.subkop(QStringLiteral("Overige bezittingen"));
        // Both balance tables leave the first column's caption empty.
        saldoTabelKop(QString());
        saldoTabelRij(QStringLiteral("Eigen woning"), "EigenWoning");
        saldoTabelRij(QStringLiteral("Overige onroerende zaken"), "OverigeOnroerendeZaken");
        saldoTabelRij(QStringLiteral("Roerende zaken"), "RoerendeZaken");
        saldoTabelRij(QStringLiteral("Bank- en girotegoeden"), "BankGiroTegoeden");
        saldoTabelRij(QStringLiteral("Contant geld"), "ContantGeld");
        saldoTabelRij(QStringLiteral("Vorderingen/restituties"), "VorderingenRestituties");
        saldoTabelRij(QStringLiteral("Effecten"), "Effecten");
        saldoTabelRij(QStringLiteral("Ondernemingsvermogen/AB-aandelen"), "OndernemingsvermAandelen");
        saldoTabelRij(QStringLiteral("Aandeel in onverdeelde boedel(s)"), "AandeelOnverdeeldeBoedels");
        saldoTabelRij(QStringLiteral("Afgezonderd particulier vermogen"), "AfgezonderdPartVerm");
        saldoTabelRij(QStringLiteral("Overige bezittingen"), "OverigeBezittingen");
        m_f.jaNee(QStringLiteral("Horen bij de vorderingen leningen die direct opeisbaar zijn ?"), ja(m_alg, "VorderingDirectOpeisbaar"));
        // These two loan questions come straight from general-row flags, not from the amounts in
        // the table above.
        m_f.jaNee(QStringLiteral("Moet de lener over deze leningen een rente betalen die lager is dan 6% per jaar ?"),
                  ja(m_alg, "VorderingRenteLager6Proc"));
    }

    void saldo()
    {
        m_f.kop(QStringLiteral("Saldo bezittingen en schulden"));
        saldoTabelKop(QString());
        saldoTabelRij(QStringLiteral("Totaalbedrag bezittingen"), "TotaalBezittingen");
        saldoTabelRij(QStringLiteral("Hypotheekschulden"), "Hypotheekschulden");
        saldoTabelRij(QStringLiteral("Overige schulden"), "OverigeSchulden");
        saldoTabelRij(QStringLiteral("Overige belastingschulden"), "OverigeBelastingschulden");
        saldoTabelRij(QStringLiteral("Inkomstenbelasting enz."), "Inkomstenbelasting");
        saldoTabelRij(QStringLiteral("Totaalbedrag schulden"), "TotaalSchulden");
        saldoTabelRij(QStringLiteral("Saldo bezittingen en schulden"), "TotaalSaldoBezitSchulden");
        m_f.jaNee(QStringLiteral("Heeft de overledene tijdens zijn leven schenkingen gedaan die pas na zijn overlijden "
                                 "uitbetaald worden (zogenoemde schenkingen op papier via een notari\u00eble akte) ?"),
                  ja(m_alg, "SchenkingOpPapier"));
        m_f.jaNee(QStringLiteral("Heeft hij over deze schenkingen jaarlijks een rente van minder dan 6% betaald ?"),
                  ja(m_alg, "SchenkingOpPapierMin6Proc"));
    }

    void zuiverSaldo()
    {
        // All figures come from the totals row as stored. The + and - marks and the sum lines only
        // show how the figures relate; nothing is added up here.
        const Rij &t = m_totaal;
        m_f.kop(QStringLiteral("Berekening zuiver saldo van de nalatenschap"));
        m_f.bedrag(QStringLiteral("Saldo eigen vermogen"), bedrag(t, "SaldoEigenVermogen"));
        m_f.bedrag(QStringLiteral("Saldo vermogen huwelijksgoederengemeenschap"), bedrag(t, "SaldoVermogenHGG"));
        m_f.bedrag(QStringLiteral("Helft van saldo vermogen huwelijksgoederengemeenschap"), bedrag(t, "HelftSaldoVermogenHGG"),
                   QStringLiteral("+"));
        m_f.somLijn();
        m_f.bedrag(QStringLiteral("Saldo van de nalatenschap"), bedrag(t, "SaldoNalatenschap"));
        m_f.bedrag(QStringLiteral("Begrafenis- of crematiekosten"), bedrag(t, "BegrafenisKosten"));
        m_f.bedrag(QStringLiteral("Af: uitkeringen (uitvaart)verzekering"), bedrag(t, "BegrafenisVergoeding"), QStringLiteral("-"));
        m_f.bedrag(QStringLiteral("Saldo begrafenis- of crematiekosten"), bedrag(t, "SaldoBegrafenisKosten"), QStringLiteral("-"));
        m_f.somLijn();
        m_f.bedrag(QStringLiteral("Zuiver saldo van de nalatenschap"), bedrag(t, "ZuiverSaldoNalatenschap"), {}, Formulier::Vet);
        m_f.subkop(QStringLiteral("Legaten en lastbevoordelingen"));
        m_f.bedrag(QStringLiteral("Totale waarde legaten en lastbevoordelingen"), bedrag(t, "TotaalWaardeLegaten"),
                   QStringLiteral("-"));
        m_f.somLijn();
        m_f.bedrag(QStringLiteral("Totale verkrijging door de erfgenamen"), bedrag(t, "TotaleVerkrijgErfgenamen"), {},
                   Formulier::Vet);
        m_f.bedrag(QStringLiteral("Totale bruto waarde legaten van vruchtgebruik"), bedrag(t, "TotaalLegaatVanVruchtgebr"));
        m_f.bedrag(QStringLiteral("Totale waarde Vruchtgebruik & Fide\u00ef commis"), bedrag(t, "TotaalFictVerkrVruchtgebr"));
    }

    void fictieveVerkrijgingen()
    {
        // Ja as soon as one recipient has an amount for the question.
        auto iemand = [this](const char *veld) { return !metBedragBoven(m_a.erfgenamen, veld).isEmpty(); };
        static const std::pair<const char *, const char *> vragen[] = {
            {"De overledene bezat vergunningen of aanspraken die op een ander zijn overgeschreven", "FicVerWrdVergunAanspraak"},
            {"De overledene (of een ander voor hem) bewaarde roerende zaken of daarop betrekking hebbende bewijsstukken "
             "die bij overlijden aan een bepaald persoon moesten worden doorgegeven",
             "FicVerWrdBewaardeRoerZaak"},
            {"De overledene heeft iets schuldig erkend of kwijtgescholden onder voorwaarde dat de andere partij hem zou "
             "overleven of heeft iets schuldig erkend bij testament",
             "FicVerWrdSchuldigErkend"},
            {"De overledene heeft tijdens leven zijn woning overgedragen onder voorwaarde van vruchtgebruik of een "
             "periodieke uitkering",
             "FicVerWrdVruchtgebruikEW"},
            {"De overledene heeft tijdens zijn leven vermogen, anders dan de eigen woning, overgedragen onder voorwaarde "
             "van vruchtgebruik of een periodieke uitkering",
             "FicVerWrdVruchtgebruik"},
            {"De overledene heeft \u00e9\u00e9n van de volgende bedingen gemaakt: verblijvingsbeding, toedelingsbeding, "
             "overnemingsbeding",
             "FicVerWrdBedingGemaakt"},
            {"De overledene heeft binnen 180 dagen voor overlijden schenkingen gedaan", "FicVerWrdSchenkingGedaan"},
            {"Iemand heeft recht op een uitkering als gevolg van het overlijden op grond van: een levens- of "
             "ongevallenverzekering of een derdenbeding",
             "FicVerWrdRechtOpUitkering"},
            {"Is er sprake van een andere fictieve verkrijging ?", "FicVerWrdAndereVerkrijg"},
        };
        m_f.kop(QStringLiteral("Fictieve verkrijgingen"));
        // iemand scans every row of m_a.erfgenamen for a positive amount, the estate's own row
        // included.
        for (const auto &[vraag, veld] : vragen)
            m_f.jaNee(QString::fromUtf8(vraag), iemand(veld));
    }

    void vruchtgebruikVragen()
    {
        // Here each answer comes from the general row: any non-zero amount, a negative one
        // included, gives Ja.
        static const std::pair<const char *, const char *> vragen[] = {
            {"Bezat de overledene vermogen in vruchtgebruik anders dan aangegeven bij fictieve verkrijgingen ?",
             "VrGebVruchtgebruik"},
            {"Bezat de overledene zaken als: bezwaard erfgenaam, bezwaard legataris, bezwaarde lastbevoordeelde, "
             "bezwaarde begiftigde (fide\u00ef commis) ?",
             "VrGebBezwaarden"},
            {"Zijn door het overlijden periodieke uitkeringen ge\u00ebindigd of bij opvolging overgegaan ?", "VrGebPUGeeindigd"},
            {"Heeft de overledene andere schenkingen dan bij fictieve verkrijgingen gedaan die zijn onderworpen aan recht "
             "van schenking ?",
             "VrGebSchenkingGedaan"},
            {"Zijn er verkrijgingen door een ex-werknemer van de overledene op grond van een morele verplichting ?",
             "VrGebVerkrijgingWerknemer"},
        };
        m_f.kop(QStringLiteral("Vruchtgebruik, fide\u00ef commis e.d."));
        for (const auto &[vraag, veld] : vragen)
            m_f.jaNee(QString::fromUtf8(vraag), nietNul(bedrag(m_alg, veld)));
    }

    void verkrijgers()
    {
        m_f.kop(QStringLiteral("Verkrijgers"));
        // Recipients are numbered from 1 in the filtered order, so removing the estate's row
        // leaves no gap in the numbering.
        const QList<Rij> lijst = erfgenamen(m_a);
        for (int i = 0; i < lijst.size(); ++i) {
            const Rij &e = lijst[i];
            // db reads one checkbox field of this recipient through the same wrapper used for the
            // general questions.
            auto db = [&e](const char *veld) { return TmyDBCheckBox(&e, QString::fromLatin1(veld)).GetChecked(); };
            m_f.groepKop(QStringLiteral("Verkrijger %1").arg(i + 1));
            m_f.veld(QStringLiteral("Naam"), e.tekst(QStringLiteral("Naam")));
            m_f.veld(QStringLiteral("Adres"), e.tekst(QStringLiteral("Adres")));
            m_f.veld(QStringLiteral("Postcode en woonplaats"),
                     Opmaak::postcode(e.tekst(QStringLiteral("Postcode"))) + QStringLiteral("  ") + e.tekst(QStringLiteral("Woonplaats")));
            m_f.veld(QStringLiteral("Land"), e.tekst(QStringLiteral("Land")));
            m_f.veld(QStringLiteral("Geboortedatum"), datum(e, QStringLiteral("Geboortedatum")));
            m_f.veld(QStringLiteral("Verwantschap"), e.tekst(QStringLiteral("Verwantschap")));
            m_f.veld(QStringLiteral("Burgerservicenummer"), e.tekst(QStringLiteral("Sofinummer")));
            // Groep shows the number and two spaces before its text; an empty field shows the text
            // alone.
            const qint64 groep = e.geheel(QStringLiteral("Groep"));
            m_f.veld(QStringLiteral("Groep"), (e.isLeeg(QStringLiteral("Groep")) ? QString() : QString::number(groep) + QStringLiteral("  "))
                                                  + SuccessieCodes::verwantschapTekst(groep));
            m_f.veld(QStringLiteral("Naam partner"), e.tekst(QStringLiteral("Partner_Naam")));
            m_f.veld(QStringLiteral("Burgerservicenummer partner"), e.tekst(QStringLiteral("Partner_Sofinummer")));
            // The box lines place entries at 0, at the value column and at 150 or 115; the middle
            // entries carry the share and the legacy value as text, with both flags false.
            m_f.vakken({{0, QStringLiteral("Erfgenaam"), db("IsErfgenaam")},
                        {m_f.kolommen().waarde, QStringLiteral("Erfdeel  ") + TDataModuleSuccessie::CalcErfdeel(e), false, false},
                        {150, QStringLiteral("Mantelzorger"), db("Mantelzorger")}});
            m_f.vakken({{0, QStringLiteral("Legataris"), db("IsLegataris")},
                        {m_f.kolommen().waarde, QStringLiteral("Waarde legaat  € ") + Formulier::euro(bedrag(e, "LegaatWaarde")), false,
                         false},
                        {115, QStringLiteral("Vrij van recht"), db("LegaatVrijVanRecht")},
                        {150, QStringLiteral("Niet aanvaard"), db("LegaatNietAanvaard")}});
            m_f.veld(QStringLiteral("Omschrijving legaat"), e.tekst(QStringLiteral("LegaatOmschrijving")));
            // A filled-in description is appended to the caption in brackets.
            m_f.bedrag(QStringLiteral("Lastbevoordeling") + omschrijving(e, "LastbevoordelingOmschr"),
                       bedrag(e, "LastbevoordelingWaarde"));
            m_f.bedrag(QStringLiteral("Correctie op de verkrijging") + omschrijving(e, "ErfdeelCorrectieOmschr"),
                       bedrag(e, "ErfdeelCorrectieWaarde"));
            m_f.bedrag(QStringLiteral("Fictieve verkrijgingen"), bedrag(e, "FicVerWrdTotaal"));
            m_f.bedrag(QStringLiteral("Fictieve verkrijgingen, reeds betaalde belasting"), bedrag(e, "FicVerBelTotaal"));
            m_f.vak(QStringLiteral("Deze verkrijger krijgt (de blote eigendom van) de woning van de overledene en vraagt "
                                   "daarom om uitstel van betaling."),
                    db("UitstelIvmBlootEigWoning"));
            // The three relief answers are independent checkboxes; nothing here forces just one of
            // them.
            bedrijfsopvolging(e, db("BedrijfsopvFacNee"), db("BedrijfsopvFacKwijtsch"), db("BedrijfsopvFacUitstel"));
            pensioenen(e);
            // eindeGroep closes the group opened by groepKop for this recipient, before the
            // spacing.
            m_f.eindeGroep();
            m_f.wit(3);
        }
    }

    static QString omschrijving(const Rij &e, const char *veld)
    {
        const QString o = e.tekst(QString::fromLatin1(veld));
        // Example: auto yields " (auto)", while an empty description yields nothing and the
        // caption stays bare.
        return o.isEmpty() ? QString() : QStringLiteral(" (") + o + QLatin1Char(')');
    }

    void bedrijfsopvolging(const Rij &e, bool nee, bool kwijtschelding, bool uitstel)
    {
        m_f.alinea(QStringLiteral("Wordt door de verkrijger een verzoek gedaan om toepassing van de faciliteiten bij "
                                  "bedrijfsopvolging ?"));
        // Box positions 0, 40 and 115 keep the three answers on one line.
        m_f.vakken({{0, QStringLiteral("Nee"), nee},
                    {40, QStringLiteral("Ja, op de voorwaardelijke vrijstelling"), kwijtschelding},
                    {115, QStringLiteral("Ja, op de conserverende aanslag"), uitstel}});
        m_f.bedrag(QStringLiteral("Aandeel in het ondernemingsvermogen / AB-aandelen"), bedrag(e, "BedrijfsopvAandeel"));
        m_f.bedrag(QStringLiteral("Totale onderbedelingsvordering op overige verkrijgers"), bedrag(e, "BedrijfsopvVordering"));
        // A request for the relief needs its own signature: then the request and its frame
        // stand out.
        const bool verzoek = kwijtschelding || uitstel;
        // With either relief requested the text is bold and the frame 0.7 thick; otherwise the
        // text is plain and the frame 0.35.
        const Letter letter = verzoek ? Formulier::Vet : Formulier::Gewoon;
        Band b;
        b.label(0, 3, QStringLiteral("Verzoekt u om toepassing van de bedrijfsopvolgingsfaciliteiten,"), letter);
        // The second line sits one line height of the chosen letter below the first.
        b.label(0, 3 + Meting::regelHoogte(letter), QStringLiteral("zet dan binnen het kader rechts uw handtekening:"), letter);
        // The frame runs from 125 to half a unit short of the form width and is 16 high, inside
        // the 18-high band.
        b.kader(QRectF(125, 0.5, m_f.breedte() - 125 - 0.5, 16), verzoek ? 0.7 : 0.35);
        b.zetMinHoogte(18);
        m_f.voegToe(b);
    }

    void pensioenen(const Rij &e)
    {
        QList<Rij> rijen;
        // Pension rows link to the recipient through NrX equal to the recipient's Nr; only
        // positive yearly amounts are listed, and with none no table prints.
        for (const Rij &p : m_a.pensioen)
            if (p.geheel(QStringLiteral("NrX")) == e.geheel(QStringLiteral("Nr")) && bedrag(p, "PensioenJaarlijks") > Currency())
                rijen.append(p);
        if (rijen.isEmpty())
            return;
        // Seven columns: the five numeric ones are flagged true, the type and the paying body are
        // not.
        m_f.tabelKop({0, 24, 46, 62, 78, 96, 153},
                     {QStringLiteral("Pensioen jaarlijks"), QStringLiteral("Premie totaal"), QStringLiteral("Leeftijd oudste"),
                      QStringLiteral("Looptijd"), QStringLiteral("Leeftijd jongste"), QStringLiteral("Soort"),
                      QStringLiteral("Uitkerende instantie")},
                     {true, true, true, true, true, false, false});
        // Amounts get a euro sign, ages and term print blank when empty, and SuccessieCodes turns
        // the type code into text.
        for (const Rij &p : rijen)
            m_f.tabelRij({QStringLiteral("€ ") + Formulier::euro(bedrag(p, "PensioenJaarlijks")),
                          QStringLiteral("€ ") + Formulier::euro(bedrag(p, "PensioenPremie")),
                          getal(p, QStringLiteral("PensioenLeeftijdOudste")), getal(p, QStringLiteral("PensioenLooptijd")),
                          getal(p, QStringLiteral("PensioenLeeftijdJongste")),
                          SuccessieCodes::pensioenSoort(p.geheel(QStringLiteral("PensioenCode"))),
                          p.tekst(QStringLiteral("PensioenUitkerendeInstant"))});
    }

    void toelichting()
    {
        m_f.kop(QStringLiteral("Ruimte voor nadere toelichting"));
        // The explanation prints as one paragraph, empty when the field is empty.
        m_f.alinea(m_alg.tekst(QStringLiteral("Toelichting")));
    }

    // The lines every usufruct specification shares.
    void vruchtgebruikRegels()
    {
        // The burdened part comes from the totals row; age, life expectancy and factor come from
        // the general row and print blank when empty.
        m_f.bedrag(QStringLiteral("Met vruchtgebruik belast deel van de nalatenschap"), bedrag(m_totaal, "VrGbrRestantVerkrijging"));
        m_f.veld(QStringLiteral("Leeftijd vruchtgebruiker"), getal(m_alg, QStringLiteral("VrGbrLeeftijd")));
        m_f.veld(QStringLiteral("Levensverwachting in jaren (afgerond)"), getal(m_alg, QStringLiteral("VrGbrLevensverwachting")));
        m_f.veld(QStringLiteral("Factor i.v.m. leeftijd"), getal(m_alg, QStringLiteral("VrGbrLeeftijdFactor")));
        // The statutory rate of the inheritance act.
        m_f.veld(QStringLiteral("Rentepercentage Wet Erfbelasting"), QStringLiteral("6 %"));
    }

    void percentageBlok()
    {
        // Each percentage is formatted by Opmaak and followed by " %".
        m_f.veld(QStringLiteral("Afgesproken rentepercentage"),
                 Opmaak::percentage(bedrag(m_alg, "PercVruchtgebRentClausule")) + QStringLiteral(" %"));
        m_f.jaNee(QStringLiteral("Is dit een samengesteld rentepercentage ?"), ja(m_alg, "PercVrGebSamengesteld"));
        m_f.veld(QStringLiteral("Overeenkomend samengesteld rentepercentage"),
                 Opmaak::percentage(bedrag(m_alg, "VrGbrOvereenkPercSamengst")) + QStringLiteral(" %"));
        m_f.veld(QStringLiteral("Datum waarop het afwijkende percentage is afgesproken"),
                 datum(m_alg, QStringLiteral("DatumAfgewekenPercTestm")));
    }

    void berekendeWaarde()
    {
        m_f.bedrag(QStringLiteral("Berekende waarde vruchtgebruik"), bedrag(m_totaal, "VrGbrBerekendeWaarde"), {}, Formulier::Vet);
    }

    void specificatie()
    {
        Band titel;
        // The title starts a new page and stays with the next band, so the specification never
        // begins with a lone heading at the bottom of a page.
        titel.label(0, 0, QStringLiteral("Specificatie"), Letter{16, true});
        titel.zetMinHoogte(10);
        titel.nieuwePagina = true;
        titel.houdBijVolgende = true;
        m_r.voegToe(titel);

        // The flags are read once. Each case below is tested on its own, so several usufruct
        // specifications can print one after another.
        const bool testament = ja(m_alg, "TestamentGemaakt");
        const bool geenTestament = ja(m_alg, "VruchtgebrGeenTestament");
        const bool wettelijk = ja(m_alg, "TestamentWetVerdeling");
        const bool percentage = nietNul(bedrag(m_alg, "PercVruchtgebRentClausule"));
        // The survivor's usufruct and the parental division always print the agreed-rate block;
        // the two legal-division cases below print it only with a non-zero agreed rate.
        if (ja(m_alg, "VruchtgebrLangstlevende")) {
            m_f.kop(QStringLiteral("Het betreft hier een erfenis, waar vruchtgebruik op rust."));
            vruchtgebruikRegels();
            percentageBlok();
            berekendeWaarde();
        }
        if (ja(m_alg, "BoedelverdMetRenteclausul")) {
            m_f.kop(QStringLiteral("Het betreft hier een ouderlijke boedelverdeling"));
            vruchtgebruikRegels();
            percentageBlok();
            // The parental division ends with the cash value of the children's shares instead of
            // the usufruct value.
            m_f.bedrag(QStringLiteral("Berekende contante waarde kindsdelen"), bedrag(m_totaal, "VrGbrContanteWaarde"), {},
                       Formulier::Vet);
        }
        // The legacy case has its own method, which also names the recipient of the legacy.
        if (ja(m_alg, "LegaatVanVruchtgebr"))
            legaatVanVruchtgebruik();
        if (!testament && geenTestament) {
            m_f.kop(QStringLiteral("Er is geen testament. Vruchtgebruik wordt berekend volgens de wettelijke verdeling."));
            vruchtgebruikRegels();
            if (percentage)
                percentageBlok();
            berekendeWaarde();
        }
        if (wettelijk && !geenTestament) {
            m_f.kop(QStringLiteral("Er is sprake van een testament met wettelijke verdeling"));
        }
        if (wettelijk && geenTestament) {
            m_f.kop(QStringLiteral("Er is een testament, waarbij het vruchtgebruik berekend wordt volgens de wettelijke "
                                   "verdeling. "));
            vruchtgebruikRegels();
            if (percentage)
                percentageBlok();
            berekendeWaarde();
        }
        // After the usufruct cases come the detail sections; each prints nothing when its data is
        // absent.
        huisgenoten();
        ondernemingen();
        aandelen();
        woning();
        lijsten();
        fictieveLijsten();
    }

    void legaatVanVruchtgebruik()
    {
        m_f.kop(QStringLiteral("Het betreft hier een testament met een legaat van vruchtgebruik"));
        // The first recipient of a legacy of usufruct names it and tells whether it covers the
        // whole estate.
        const Rij *legataris = nullptr;
        // The scan covers every row of m_a.erfgenamen in order, the estate's own row included, and
        // stops at the first match.
        for (const Rij &e : m_a.erfgenamen)
            if (bedrag(e, "LegaatVanVruchtgebr") > Currency() || e.waar(QStringLiteral("LegaatvVrGebr100Perc"))) {
                legataris = &e;
                break;
            }
        // Without a match the name is empty, the answer is Nee, and the partial-estate amount from
        // the totals row prints.
        const bool geheel = legataris && legataris->waar(QStringLiteral("LegaatvVrGebr100Perc"));
        m_f.veld(QStringLiteral("Naam van de verkrijger"), legataris ? legataris->tekst(QStringLiteral("Naam")) : QString());
        m_f.jaNee(QStringLiteral("Het legaat van vruchtgebruik omvat de gehele nalatenschap"), geheel);
        if (!geheel)
            m_f.bedrag(QStringLiteral("Zo nee, Waarde legaat van vruchtgebruik over gedeelte nalatenschap"),
                       bedrag(m_totaal, "TotaalLegaatVanVruchtgebr"));
        vruchtgebruikRegels();
        percentageBlok();
        berekendeWaarde();
    }

    void huisgenoten()
    {
        // The section prints only for a non-empty list of housemates, as one block per housemate
        // followed by 2 of spacing.
        if (m_a.huisgenoten.isEmpty())
            return;
        m_f.kop(QStringLiteral("Huisgenoten - Model A"));
        for (const Rij &h : m_a.huisgenoten) {
            m_f.veld(QStringLiteral("Naam"), h.tekst(QStringLiteral("Naam")));
            m_f.veld(QStringLiteral("Geboortedatum"), datum(h, QStringLiteral("Geboortedatum")));
            m_f.veld(QStringLiteral("Adres"), h.tekst(QStringLiteral("Adres")));
            m_f.veld(QStringLiteral("Postcode en woonplaats"),
                     Opmaak::postcode(h.tekst(QStringLiteral("Postcode"))) + QStringLiteral("  ") + h.tekst(QStringLiteral("Woonplaats")));
            m_f.veld(QStringLiteral("Burgerservicenummer"), h.tekst(QStringLiteral("Sofinummer")));
            m_f.veld(QStringLiteral("Verwantschap"), h.tekst(QStringLiteral("Verwantschap")));
            m_f.jaNee(QStringLiteral("Contract"), h.isJa(QStringLiteral("Contract")), QStringLiteral("Nee"),
                      QStringLiteral("Ja, stuur een afschrift mee"));
            m_f.veld(QStringLiteral("Aantal jaren gemeenschappelijke huishouding"),
                     getal(h, QStringLiteral("AantalJarenGemeenschHuish")));
            m_f.wit(2);
        }
    }

    void ondernemingen()
    {
        // The section prints only when there are business rows; each business gets its own block,
        // with its figures taken from its row as stored.
        if (m_a.ondernemingen.isEmpty())
            return;
        m_f.kop(QStringLiteral("Ondernemingsvermogen"));
        for (const Rij &o : m_a.ondernemingen) {
            m_f.veld(QStringLiteral("Naam van de onderneming"), o.tekst(QStringLiteral("Naam")));
            m_f.bedrag(QStringLiteral("Ondernemingsvermogen op basis van de balans per overlijdensdatum"),
                       bedrag(o, "OndernemingsvermBalans"));
            m_f.bedrag(QStringLiteral("Waarde van de stille reserves"), bedrag(o, "BedragStilleReserves"), QStringLiteral("+"));
            m_f.somLijn();
            m_f.bedrag(QStringLiteral("Goingconcernwaarde"), bedrag(o, "TotaleOndernemingsverm"));
            m_f.bedrag(QStringLiteral("Liquidatiewaarde, indien deze hoger is dan de goingconcernwaarde"), bedrag(o, "Boekwaarde"));
            m_f.bedrag(QStringLiteral("Waarde aandeel van de erflater in het ondernemingsvermogen"),
                       bedrag(o, "WaardeAandeelOverledene"), {}, Formulier::Vet);
            m_f.wit(2);
        }
    }

    void aandelen()
    {
        // Written as a negated comparison: the section prints only for a value strictly above
        // zero.
        if (!(bedrag(m_alg, "WaardeABAandelen") > Currency()))
            return;
        m_f.kop(QStringLiteral("Aanmerkelijkbelangaandelen"));
        m_f.bedrag(QStringLiteral("Goingconcernwaarde"), bedrag(m_alg, "FicVerAndereVerkrijging"));
        m_f.bedrag(QStringLiteral("Liquidatiewaarde, indien deze hoger is dan de goingconcernwaarde"),
                   bedrag(m_alg, "FicVerBedingGemaakt"));
        m_f.bedrag(QStringLiteral("Waarde van het aandeel van de erflater in aanmerkelijk belang"), bedrag(m_alg, "WaardeABAandelen"),
                   {}, Formulier::Vet);
    }

    void woning()
    {
        if (m_a.woning.isEmpty())
            return;
        // Only the first home row is printed; any further rows are not shown.
        const Rij &w = m_a.woning.first();
        m_f.kop(QStringLiteral("Eigen woning - Model C 1"));
        m_f.veld(QStringLiteral("Adres"), w.tekst(QStringLiteral("Adres")));
        m_f.veld(QStringLiteral("Plaats"), w.tekst(QStringLiteral("Plaats")));
        m_f.veld(QStringLiteral("Gegevens kadastrale gemeente"), w.tekst(QStringLiteral("GegevensKadGemeente")));
        m_f.veld(QStringLiteral("Sectie en nummer"), w.tekst(QStringLiteral("SectieEnNummer")));
        m_f.veld(QStringLiteral("Korte omschrijving van de woning"), w.tekst(QStringLiteral("KorteOmschrijving")));
        m_f.veld(QStringLiteral("Juridische benaming van de woning"), w.tekst(QStringLiteral("JuridischeBenaming")));
        m_f.bedrag(QStringLiteral("Waarde aandeel overledene (+ eventuele partner) in de eigen woning"), bedrag(w, "Bedrag"));
    }

    // One list of items of one category: description and amount; nothing when it has no rows.
    void postenLijst(const QString &titel, const QList<Rij> &rijen)
    {
        if (rijen.isEmpty())
            return;
        m_f.kop(titel);
        // The columns line up with the form's amount columns: the euro sign at the euro column,
        // the amount 3 right of it, and a last column 2 past where amounts end.
        const qreal euro = m_f.kolommen().euro;
        m_f.tabelKop({0, euro, euro + 3, m_f.kolommen().bedragTot + 2},
                     {QStringLiteral("Omschrijving"), QString(), QStringLiteral("Bedrag"), QString()},
                     {false, false, true, false});
        // Each row gives its description and amount, and rows print in list order.
        for (const Rij &r : rijen)
            m_f.tabelRij({r.tekst(QStringLiteral("Omschrijving")), QStringLiteral("€"), Formulier::euro(bedrag(r, "Bedrag"))});
    }

    void lijsten()
    {
        // Captions by category number: category c prints under entry c - 1, so each array's size
        // must match its loop bound of 12, 5 or 2.
        static const char *const bezit[] = {
            "Overige onroerende zaken - Model C 2",
            "Tegoeden op bank- en/of girorekeningen, spaartegoeden",
            "Effecten die in de Prijscourant voorkomen",
            "Effecten die niet in de Prijscourant voorkomen",
            "Vorderingen / restituties",
            "Contant geld",
            "Voertuigen, vaartuigen",
            "Meubilair en huisraad",
            "Sieraden, schilderijen, antiek",
            "Aandeel in onverdeelde boedel(s)",
            "Afgezonder particulier vermogen (APV)",
            "Overige bezittingen",
        };
        static const char *const schuld[] = {
            "Hypotheekschulden in verband met de eigen woning",
            "Hypotheekschulden in verband met overige onroerende zaken",
            "Inkomstenbelasting / premie volksverzekeringen",
            "Overige belastingschulden",
            "Overige schulden",
        };
        static const char *const begrafenis[] = {"Begrafenis- of crematiekosten", "Uitkeringen (uitvaart)verzekering"};
        // Categories outside the captioned ranges never print, and postenLijst skips empty
        // categories.
        for (int c = 1; c <= 12; ++c)
            postenLijst(QString::fromUtf8(bezit[c - 1]), perCategorie(m_a.bezittingen, c));
        for (int c = 1; c <= 5; ++c)
            postenLijst(QString::fromUtf8(schuld[c - 1]), perCategorie(m_a.schulden, c));
        for (int c = 1; c <= 2; ++c)
            postenLijst(QString::fromUtf8(begrafenis[c - 1]), perCategorie(m_a.begrafenis, c));
    }

    void fictieveLijsten()
    {
        // These lists use the form's recipients, so the estate's own row never appears; a
        // recipient is listed only for a strictly positive amount.
        const QList<Rij> lijst = erfgenamen(m_a);
        const qreal euro = m_f.kolommen().euro;
        const QList<Rij> uitkering = metBedragBoven(lijst, "FicVerWrdRechtOpUitkering");
        if (!uitkering.isEmpty()) {
            m_f.kop(QStringLiteral("Verzekeringen, pensioenen en lijfrenten - eenmalige uitkering"));
            // Columns for paying body, recipient, tax already paid and amount, with an empty last
            // column after the amounts.
            m_f.tabelKop({0, 60, 115, euro, m_f.kolommen().bedragTot + 2},
                         {QStringLiteral("Uitkerende instantie"), QStringLiteral("Verkrijger"),
                          QStringLiteral("Reeds betaalde belasting"), QStringLiteral("Bedrag"), QString()},
                         {false, false, true, true, false});
            for (const Rij &e : uitkering)
                m_f.tabelRij({e.tekst(QStringLiteral("FicVerOmsRechtOpUitkering")), e.tekst(QStringLiteral("Naam")),
                              QStringLiteral("€ ") + Formulier::euro(bedrag(e, "FicVerBelRechtOpUitkering")),
                              QStringLiteral("€ ") + Formulier::euro(bedrag(e, "FicVerWrdRechtOpUitkering"))});
        }
        const QList<Rij> schenking = metBedragBoven(lijst, "FicVerWrdSchenkingGedaan");
        if (!schenking.isEmpty()) {
            m_f.kop(QStringLiteral("Schenkingen en voordelen uit verkoop of schenking - 180 dagen"));
            m_f.tabelKop({0, 80, 115, euro, m_f.kolommen().bedragTot + 2},
                         {QStringLiteral("Verkrijger"), QStringLiteral("Datum schenking"),
                          QStringLiteral("Reeds betaalde belasting"), QStringLiteral("Bedrag"), QString()},
                         {false, false, true, true, false});
            for (const Rij &e : schenking)
                m_f.tabelRij({e.tekst(QStringLiteral("Naam")), datum(e, QStringLiteral("FicVerDateSchenkingGedaan")),
                              QStringLiteral("€ ") + Formulier::euro(bedrag(e, "FicVerBelSchenkingGedaan")),
                              QStringLiteral("€ ") + Formulier::euro(bedrag(e, "FicVerWrdSchenkingGedaan"))});
        }
        const QList<Rij> woning = metBedragBoven(lijst, "FicVerWrdVruchtgebruikEW");
        // The home transfer has no table: each recipient gets a block of fields followed by 2 of
        // spacing.
        if (!woning.isEmpty()) {
            m_f.kop(QStringLiteral("Schenkingen en voordelen uit verkoop of schenking - eigen woning"));
            for (const Rij &e : woning) {
                m_f.veld(QStringLiteral("Verkrijger"), e.tekst(QStringLiteral("Naam")));
                m_f.bedrag(QStringLiteral("Reeds betaalde belasting"), bedrag(e, "FicVerBelVruchtgebruikEW"));
                m_f.bedrag(QStringLiteral("Bedrag"), bedrag(e, "FicVerWrdVruchtgebruikEW"));
                m_f.veld(QStringLiteral("Datum akte"), datum(e, QStringLiteral("FicVerVrgebrEWDatumAkte")));
                m_f.veld(QStringLiteral("Adres woning"), e.tekst(QStringLiteral("FicVerVrgebrEWAdres")));
                m_f.bedrag(QStringLiteral("WOZ-waarde woning op moment van overlijden"), bedrag(e, "FicVerVrgebrEWWOZWaarde"));
                m_f.bedrag(QStringLiteral("Bedrag dat de verkrijger voor de woning betaald heeft"),
                           bedrag(e, "FicVerVrgebrEWVerkrBet"));
                m_f.veld(QStringLiteral("Mag iemand anders in deze woning blijven wonen? Zo ja, wie?"),
                         e.tekst(QStringLiteral("FicVerVrgebrEWWieBlijft")));
                m_f.wit(2);
            }
        }
    }

    // References into the print data, valid only while the AfdrukGegevens passed in lives.
    const AfdrukGegevens &m_g;
    const SuccessieGegevens &m_a;
    const Rij &m_klant;
    const Rij &m_alg;
    // Held by value, so it does not depend on the totals list keeping a row.
    Rij m_totaal;
    // m_r is declared before m_f, so it is constructed first and can be handed to the Formulier;
    // swapping the two would give m_f a report that is not yet constructed.
    Rapport m_r;
    Formulier m_f;
};

} // namespace

namespace ppReportBiljet {

// Each call builds a fresh Biljet, so nothing carries over between documents.
RapportDocument maak(const AfdrukGegevens &g)
{
    return Biljet(g).maak();
}

} // namespace ppReportBiljet
