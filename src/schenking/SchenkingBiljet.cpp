/*
 * Lays out the gift return form as one report, section by section, from the stored data of
 * SchenkingAfdrukGegevens. Biljet writes each section's bands into a Rapport, mostly through a
 * Formulier that appends to the same report. The fixed order in maak is the printed order, and
 * some sections start a new page. The specification at the end lists the real-estate items and
 * then categories 1 to 7, each kept together and left out when empty. betalerVak and
 * bedrijfsopvolgingVak turn stored codes into which answer box is ticked.
 */
#include "schenking/SchenkingBiljet.h"
#include "core/Opmaak.h"

#include "clients/TDataModuleAdvies.h"
#include "core/Datum.h"
#include "reports/Formulier.h"
#include "reports/Meting.h"
#include "schenking/SchenkingCodes.h"

namespace {

constexpr qreal VakMaat = 6.35;

// Shorthands taking the field name as a literal; datum formats the stored date for display.
QString datum(const Rij &r, const char *veld) { return Datum::toonDatumStreep(r.datum(QString::fromLatin1(veld))); }
QString tekst(const Rij &r, const char *veld) { return r.tekst(QString::fromLatin1(veld)); }
bool ja(const Rij &r, const char *veld) { return r.isJa(QString::fromLatin1(veld)); }
Currency bedrag(const Rij &r, const char *veld) { return r.bedrag(QString::fromLatin1(veld)); }
// Amount cells of the earlier-gifts table carry their own euro sign, since that table has no
// separate sign column.
QString euroCel(Currency c) { return QStringLiteral("€ ") + Formulier::euro(c); }

// Keeps the rows whose Categorie is filled and equal to the asked value, in their stored order.
// Rows with an empty Categorie never match, not even category 0.
QList<Rij> perCategorie(const QList<Rij> &rijen, int categorie)
{
    QList<Rij> uit;
    for (const Rij &r : rijen)
        if (!r.isLeeg(QStringLiteral("Categorie")) && r.geheel(QStringLiteral("Categorie")) == categorie)
            uit.append(r);
    return uit;
}

// Holds references to the print data, so it must not outlive the SchenkingAfdrukGegevens it was
// built from. m_f is built from m_r, which works because m_r is declared before m_f.
class Biljet
{
public:
    explicit Biljet(const SchenkingAfdrukGegevens &g)
        : m_g(g), m_klant(g.aangifte.klant), m_alg(g.aangifte.algemeen), m_r(SchenkingBiljet::Documentnaam), m_f(m_r)
    {
    }

    // Each section only appends bands, so the order of these calls is the order on paper.
    RapportDocument maak()
    {
        koptekst();
        voorblad();
        gekozenWoonplaatsEnOndertekening();
        schenker();
        verkrijger();
        ondernemingsvermogen();
        gegevensSchenking();
        gift();
        eerdereSchenkingen();
        verdereGegevens();
        toelichting();
        specificatie();
        return m_r.maak();
    }

private:
    void koptekst()
    {
        const QString naam = TDataModuleAdvies::CalcZoeknaam(m_klant);
        const QString nummer = tekst(m_alg, "SchenkingsNr");
        const qreal breedte = m_r.breedte();
        // Name, number and width are captured by value, so the header does not depend on this
        // object. The page arguments are ignored, and the footer prints the page number.
        m_r.zetKoptekst([naam, nummer, breedte](int, int) {
            Band b;
            b.label(0, 0, QStringLiteral("Schenking van"), Formulier::Klein);
            b.label(22, 0, naam, Formulier::Vet);
            b.label(120, 0, QStringLiteral("Schenkingsnummer"), Formulier::Klein);
            b.label(148, 0, nummer, Formulier::Vet);
            b.lijn(0, 5, breedte, 5, 0.2);
            b.zetMinHoogte(8);
            return b;
        });
        m_r.zetVoettekst(Rapport::paginaNummerVoet(breedte));
    }

    // What follows starts on a new page (an empty band that asks for one).
    void nieuwePagina()
    {
        Band b;
        b.nieuwePagina = true;
        m_r.voegToe(b);
    }

    // A question whose answers are more than a yes and a no: the question over the whole
    // width, its boxes on the row below, all on one page.
    void vraagMetVakken(const QString &vraag, const QList<Formulier::Vak> &vakken)
    {
        Band b;
        const qreal hVraag = b.memo(0, 0, m_f.breedte(), vraag, Formulier::Gewoon);
        const qreal y = hVraag + 1;
        // naast centres a text line against a box. For each box the text starts 1 mm right of the
        // box and may wrap up to 2 mm before the next box, and the last text runs to the full
        // width. With boxes at 0, 30 and 105, the first text starts at 7.35 and is 20.65 wide.
        const qreal naast = (VakMaat - Meting::regelHoogte(Formulier::Gewoon)) / 2;
        qreal h = VakMaat;
        for (int i = 0; i < vakken.size(); ++i) {
            const qreal x = vakken[i].x;
            const qreal tot = i + 1 < vakken.size() ? vakken[i + 1].x - 2 : m_f.breedte();
            TmyCheckBox box(vakken[i].aangevinkt, x, y);
            b.vinkje(box);
            h = std::max(h, naast + b.memo(x + VakMaat + 1, y + naast, tot - x - VakMaat - 1, vakken[i].tekst,
                                          Formulier::Gewoon));
        }
        // The row is as high as the box or the tallest wrapped answer, whichever is greater.
        b.zetMinHoogte(y + h + 0.8);
        b.houdHeel();
        m_f.voegToe(b);
    }

    // An empty block to sign: place, date and signature of one party.
    Band ondertekenblok(const QString &wie, qreal x, qreal breed, Band b)
    {
        b.label(x, 2, wie, Formulier::Vet);
        const qreal lijnX = x + 24;
        b.label(x, 9, QStringLiteral("Plaats"));
        b.lijn(lijnX, 13, x + breed, 13);
        b.label(x, 17, QStringLiteral("Datum"));
        b.lijn(lijnX, 21, x + breed, 21);
        b.label(x, 25, QStringLiteral("Handtekening"));
        // The signature frame spans 25 to 41 mm; the caller's minimum height of 44 leaves room
        // under it.
        b.kader(QRectF(lijnX, 25, x + breed - lijnX, 16), 0.2);
        return b;
    }

    void voorblad()
    {
        Band titel;
        titel.label(0, 0, QStringLiteral("Aangifte"), Letter{22, true});
        titel.label(0, 10, QStringLiteral("Schenkbelasting"), Letter{22, true});
        titel.label(0, 20, QStringLiteral("Belastingjaar 2015"), Formulier::Gewoon);
        // The tax office, where a window envelope shows it.
        titel.label(110, 6, m_g.inspectieNaam, Letter{10});
        titel.label(110, 11, m_g.inspectieAdres, Letter{10});
        titel.zetMinHoogte(30);
        m_r.voegToe(titel);
        m_f.wit(4);
        m_f.veld(QStringLiteral("Schenkingsnummer"), tekst(m_alg, "SchenkingsNr"));
        m_f.veld(QStringLiteral("Datum schenking"), datum(m_alg, "DatumSchenking"));
        m_f.veld(QStringLiteral("Naam schenker"), TDataModuleAdvies::CalcZoeknaam(m_klant));
    }

    void gekozenWoonplaatsEnOndertekening()
    {
        m_f.kop(QStringLiteral("Gekozen woonplaats"));
        m_f.veld(QStringLiteral("Naam"), tekst(m_alg, "GekWplNaam"));
        m_f.veld(QStringLiteral("Adres"), tekst(m_alg, "GekWplAdres"));
        m_f.veld(QStringLiteral("Postcode en plaats"),
                 Opmaak::postcode(tekst(m_alg, "GekWplPostcode")) + QStringLiteral("  ") + tekst(m_alg, "GekWplPlaats"));
        m_f.veld(QStringLiteral("Telefoonnummer"), tekst(m_alg, "GekWplTelefoon"));
        m_f.kop(QStringLiteral("Ondertekening"));
        // An empty count prints a blank rather than 0.
        m_f.veld(QStringLiteral("Aantal bijlagen"),
                 m_alg.isLeeg(QStringLiteral("AantalBijlagen")) ? QString()
                                                                : QString::number(m_alg.geheel(QStringLiteral("AantalBijlagen"))));
        const TmyDBCheckBox afzonderlijk(&m_alg, QStringLiteral("AfzonderlijkBiljet"));
        m_f.vak(QStringLiteral("Wilt u per verkrijger afzonderlijk een aanslag ontvangen ?"), afzonderlijk.GetChecked());
        m_f.alinea(QStringLiteral("Wij verklaren deze aangifte met de bijlage(n) duidelijk, stellig en zonder voorbehoud "
                                  "te hebben ingevuld."));
        // Two equal blocks with a 10 mm gap between them fill the width.
        const qreal half = (m_f.breedte() - 10) / 2;
        Band blokken = ondertekenblok(QStringLiteral("Schenker"), 0, half, Band{});
        blokken = ondertekenblok(QStringLiteral("Verkrijger"), half + 10, half, blokken);
        blokken.zetMinHoogte(44);
        m_r.voegToe(blokken);
    }

    void schenker()
    {
        nieuwePagina();
        m_f.kop(QStringLiteral("Gegevens schenker"));
        m_f.veld(QStringLiteral("Naam"), TDataModuleAdvies::CalcZoeknaam(m_klant));
        m_f.veld(QStringLiteral("Sofi-nummer"), tekst(m_klant, "Sofinummer"));
        m_f.veld(QStringLiteral("Geboortedatum"), datum(m_klant, "Geboortedatum"));
        m_f.veld(QStringLiteral("Adres"), TDataModuleAdvies::CalcAdres(m_klant));
        m_f.veld(QStringLiteral("Postcode en woonplaats"),
                 Opmaak::postcode(tekst(m_klant, "Postcode")) + QStringLiteral("  ") + tekst(m_klant, "Woonplaats"));
        m_f.veld(QStringLiteral("Land"), tekst(m_klant, "Land"));
    }

    void verkrijger()
    {
        m_f.kop(QStringLiteral("Gegevens verkrijger"));
        m_f.veld(QStringLiteral("Naam"), tekst(m_alg, "VerkNaam"));
        m_f.veld(QStringLiteral("Sofi-nummer"), tekst(m_alg, "VerkSofinummer"));
        m_f.veld(QStringLiteral("Geboortedatum"), datum(m_alg, "VerkGeboortedatum"));
        m_f.veld(QStringLiteral("Adres"), tekst(m_alg, "VerkAdres"));
        m_f.veld(QStringLiteral("Postcode en woonplaats"),
                 Opmaak::postcode(tekst(m_alg, "VerkPostcode")) + QStringLiteral("  ") + tekst(m_alg, "VerkWoonplaats"));
        m_f.veld(QStringLiteral("Land"), tekst(m_alg, "VerkLand"));
        m_f.veld(QStringLiteral("Verwantschap"), tekst(m_alg, "VerkVerwantschap"));
        m_f.veld(QStringLiteral("Groep"), SchenkingCodes::verwantschapTekst(m_alg.geheel(QStringLiteral("VerkGroep"))));
        m_f.jaNee(QStringLiteral("Zijn de verkrijger en de schenker elkaars partner ?"), ja(m_alg, "VerkGezamenlijkeHH"));
    }

    void ondernemingsvermogen()
    {
        m_f.kop(QStringLiteral("Ondernemingsvermogen / aandelen behorende tot een aanmerkelijk belang"));
        m_f.jaNee(QStringLiteral("Bestaat de schenking (mede) uit ondernemingsvermogen of aandelen behorende tot een "
                                 "aanmerkelijk belang ?"),
                  ja(m_alg, "OndernemingAandelen"));
        // The stored code is turned into the index of the box to tick: 0, 1 or 2, matching the
        // order of the three boxes.
        const int vak = SchenkingBiljet::bedrijfsopvolgingVak(m_alg);
        vraagMetVakken(QStringLiteral("Wordt een beroep gedaan op de faciliteiten voor de bedrijfsopvolging ?"),
                       {{0, QStringLiteral("Nee"), vak == 0},
                        {30, QStringLiteral("Ja, op de kwijtscheldingsregeling"), vak == 1},
                        {105, QStringLiteral("Ja, op de conserverende aanslag"), vak == 2}});
    }

    void gegevensSchenking()
    {
        m_f.kop(QStringLiteral("Gegevens van de schenking"));
        m_f.veld(QStringLiteral("Datum van de schenking"), datum(m_alg, "DatumSchenking"));
        m_f.bedrag(QStringLiteral("Totaal onroerende zaken"), bedrag(m_alg, "TotaalWoning"));
        m_f.bedrag(QStringLiteral("Totaal geldbedrag"), bedrag(m_alg, "TotaalCat1"));
        m_f.bedrag(QStringLiteral("Totaal effecten"), bedrag(m_alg, "TotaalCat2"));
        m_f.bedrag(QStringLiteral("Totaal ondernemingsvermogen / AB aandelen"), bedrag(m_alg, "TotaalCat3"));
        m_f.bedrag(QStringLiteral("Totaal overige zaken"), bedrag(m_alg, "TotaalCat4"));
        m_f.bedrag(QStringLiteral("Totaal afgezonderd particulier vermogen (APV)"), bedrag(m_alg, "TotaalCat5"));
        m_f.bedrag(QStringLiteral("Totaal giften onroerend goed"), bedrag(m_alg, "TotaalCat6"));
        m_f.bedrag(QStringLiteral("Totaal giften overig"), bedrag(m_alg, "TotaalCat7"));
    }

    void gift()
    {
        nieuwePagina();
        m_f.kop(QStringLiteral("Gift"));
        const bool gift = ja(m_alg, "SchenkingOokGift");
        m_f.jaNee(QStringLiteral("Bestaat de schenking uit een gift ?"), gift);
        // Without a gift the two follow-up questions are not printed at all.
        if (!gift)
            return;
        m_f.subkop(QStringLiteral("Op grond van welke rechtshandeling heeft dit plaatsgevonden ?"));
        m_f.alinea(tekst(m_alg, "GiftRechtshandeling"));
        m_f.subkop(QStringLiteral("Nadere gegevens van de bevoordeling"));
        m_f.alinea(tekst(m_alg, "GiftGegevens"));
    }

    void eerdereSchenkingen()
    {
        m_f.kop(QStringLiteral("Eerdere schenkingen"));
        m_f.jaNee(QStringLiteral("Heeft de schenker in hetzelfde kalenderjaar meer schenkingen gedaan aan de verkrijger ?"),
                  ja(m_alg, "MeerdereSchDitJaar"));
        const QList<Rij> &eerdere = m_g.aangifte.eerdere;
        // The yes/no question is always printed; the table of other gifts is printed only when
        // there are rows.
        if (eerdere.isEmpty())
            return;
        m_f.subkop(QStringLiteral("Gegevens van andere schenkingen"));
        // Column starts in millimetres; the last two columns, the amounts, are right-aligned.
        m_f.tabelKop({0, 22, 92, 116, 145, 172},
                     {QStringLiteral("Datum"), QStringLiteral("Omschrijving"), QStringLiteral("Aangiftedatum"),
                      QStringLiteral("Schenkingsnr"), QStringLiteral("Waarde"), QStringLiteral("Betaald")},
                     {false, false, false, false, true, true});
        for (const Rij &r : eerdere)
            m_f.tabelRij({datum(r, "Datum"), tekst(r, "Omschrijving"), datum(r, "AangifteDatum"), tekst(r, "SchenkingsNr"),
                          euroCel(bedrag(r, "Bedrag")), euroCel(bedrag(r, "Betaald"))});
    }

    void verdereGegevens()
    {
        m_f.kop(QStringLiteral("Verdere gegevens"));
        m_f.jaNee(QStringLiteral("Doet u een beroep op de eenmalig verhoogde vrijstelling ?"), ja(m_alg, "VrijstEenmaligVerhoogd"));
        m_f.jaNee(QStringLiteral("Heeft u v\u00f3\u00f3r 1 januari 2010 reeds gebruik gemaakt van de 'normale' eenmalig "
                                 "verhoogde vrijstelling ?"),
                  ja(m_alg, "VrijstEenmVerhEerder"));
        m_f.jaNee(QStringLiteral("Doet u een beroep op de eenmalig verhoogde vrijstelling of de aanvullende verhoogde "
                                 "vrijstelling voor de eigen woning ?"),
                  ja(m_alg, "VrijstEenmVerhWoning"));
        m_f.jaNee(QStringLiteral("Doet u een beroep op de eenmalig verhoogde vrijstelling voor het financieren van een dure "
                                 "studie ?"),
                  ja(m_alg, "VrijstEenmVerhStudie"));
        m_f.jaNee(QStringLiteral("Doet u een beroep op een andere bijzondere vrijstelling ?"), ja(m_alg, "VrijstAndereBijzondere"));
        m_f.veld(QStringLiteral("Zo ja, welke vrijstelling"), tekst(m_alg, "VrijstAndereOmschrijving"));
        m_f.bedrag(QStringLiteral("Zo ja, bedrag vrijstelling"), bedrag(m_alg, "VrijstAndereBedrag"));
        m_f.jaNee(QStringLiteral("Voor wiens rekening komt het verschuldigde schenkbelastinging ?"),
                  SchenkingBiljet::betalerVak(m_alg) == 1, QStringLiteral("Schenker"), QStringLiteral("Verkrijger"));
        m_f.jaNee(QStringLiteral("Is er een notari\u00eble akte van de schenking opgemaakt ?"), ja(m_alg, "AkteGemaakt"));
        m_f.veld(QStringLiteral("Zo ja, datum akte"), datum(m_alg, "DatumAkte"));
        m_f.veld(QStringLiteral("Zo ja, naam en standplaats van de notaris"), tekst(m_alg, "NotarisNaamPlaats"));
    }

    void toelichting()
    {
        nieuwePagina();
        m_f.kop(QStringLiteral("Ruimte voor nadere toelichting"));
        m_f.alinea(tekst(m_alg, "Toelichting"));
    }

    // A closing rule under a list over the whole width.
    void slotLijn()
    {
        Band b(2);
        b.lijn(0, 0.6, m_f.breedte(), 0.6, 0.3);
        m_r.voegToe(b);
    }

    void onroerendeZaken()
    {
        const QList<Rij> &woningen = m_g.aangifte.woningen;
        if (woningen.isEmpty())
            return;
        // Remembers where this section begins so houdSamen can keep every band added after it
        // together.
        const int begin = m_r.aantalBanden();
        m_f.kop(QStringLiteral("Onroerende zaken"));
        for (const Rij &w : woningen) {
            m_f.subkop(QStringLiteral("Gegevens onroerende zaak"));
            m_f.veld(QStringLiteral("Gegevens kadastrale gemeente"), tekst(w, "KadastraleGemeente"));
            m_f.veld(QStringLiteral("Sectie"), tekst(w, "Sectie"));
            m_f.veld(QStringLiteral("Nummer"), tekst(w, "Nummer"));
            m_f.veld(QStringLiteral("Grootte"), tekst(w, "Grootte"));
            m_f.bedrag(QStringLiteral("Waarde"), bedrag(w, "Bedrag"));
        }
        slotLijn();
        m_r.houdSamen(begin);
    }

    void categorie(int c)
    {
        // A category without rows prints nothing, not even its heading.
        const QList<Rij> rijen = perCategorie(m_g.aangifte.gegevens, c);
        if (rijen.isEmpty())
            return;
        const int begin = m_r.aantalBanden();
        m_f.kop(SchenkingCodes::categorieKop(c));
        const qreal euro = m_f.kolommen().euro;
        // Securities are described by their face value or number, fund and price.
        const QString omschrijving = c == 2 ? QStringLiteral("Nominale waarde / Aantal / Naam van het fonds / Koers")
                                            : QStringLiteral("Omschrijving");
        // Four columns: description, the euro sign at the amount column, the amount right-aligned
        // from 3 mm after it, and an empty column from 2 mm past the amount's end. Each row fills
        // the first three.
        m_f.tabelKop({0, euro, euro + 3, m_f.kolommen().bedragTot + 2}, {omschrijving, QString(), QStringLiteral("Bedrag"), QString()},
                     {false, false, true, false});
        for (const Rij &r : rijen)
            m_f.tabelRij({tekst(r, "Omschrijving"), QStringLiteral("€"), Formulier::euro(bedrag(r, "Bedrag"))});
        slotLijn();
        m_r.houdSamen(begin);
    }

    void specificatie()
    {
        Band titel;
        titel.label(0, 0, QStringLiteral("Specificatie"), Letter{16, true});
        titel.zetMinHoogte(10);
        // The title starts a new page and stays with the section after it. When there are no homes
        // and no category has rows, that page holds only this title.
        titel.nieuwePagina = true;
        titel.houdBijVolgende = true;
        m_r.voegToe(titel);
        onroerendeZaken();
        // Categories are printed in ascending order from 1 to 7, after the real-estate section.
        for (int c = 1; c <= 7; ++c)
            categorie(c);
    }

    const SchenkingAfdrukGegevens &m_g;
    const Rij &m_klant;
    const Rij &m_alg;
    Rapport m_r;
    Formulier m_f;
};

} // namespace

namespace SchenkingBiljet {

int betalerVak(const Rij &algemeen)
{
    // Answers 0 when the field is 1 and 1 for any other value, including an empty field.
    return algemeen.geheel(QStringLiteral("WieBetaaldSchenkingsrecht")) == 1 ? 0 : 1;
}

int bedrijfsopvolgingVak(const Rij &algemeen)
{
    // Code 2 gives box 1 and code 3 gives box 2; any other code, including an empty field, ticks
    // box 0, "Nee".
    switch (algemeen.geheel(QStringLiteral("Bedrijfsopvolging"))) {
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

RapportDocument maak(const SchenkingAfdrukGegevens &g)
{
    // A fresh Biljet per call, living only while its report is built from g.
    return Biljet(g).maak();
}

} // namespace SchenkingBiljet
