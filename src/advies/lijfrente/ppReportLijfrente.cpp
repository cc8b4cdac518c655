/*
 * Builds the two annuity printouts for one client and tax year from the client's stored annuity
 * record: the year-room letter and the reservation-room worksheet. LijfrenteAfdruk::lees picks
 * that year's parameters by a 1-based index that it clamps. It reads the stored "Lijfrente" record
 * of the year and derives the client's age and maximum reservation room. The overloads that take
 * an AdviesAfdruk call lees and pass its result to the letter builders. Regels lays out each
 * printed row as one Band of caption, optional note and right-aligned amount at fixed positions,
 * so every figure lines up under one "€" column.
 */
#include "advies/lijfrente/Lijfrente.h"

#include "advies/AdviesAfdruk.h"
#include "advies/AdviesModule.h"
#include "fiscal/Fiscaal.h"

#include "advies/AdviesTabellen.h"
#include "core/Opmaak.h"
#include "reports/Meting.h"

namespace {

const Letter Gewoon = AdviesBrief::Brief;
// The letter's own point size with bold set, used for headings and the final total.
const Letter Vet{AdviesBrief::Brief.punten, true};

// Rows of a caption, an optional note and an amount after a "€", each row one band.
class Regels
{
public:
    static constexpr qreal Toelichting = 100; // where a note beside the caption starts
    // Column of the "€" sign; the amount fills the space from 3 after it up to Tot.
    static constexpr qreal Euro = 146;
    static constexpr qreal Tot = 174;         // right edge of the amounts

    explicit Regels(Rapport &r) : m_r(r) {}

    // The caption wraps up to 3 before the next column: 143 wide (146 - 3) without a note, or 97
    // wide with a note, which then gets 43 (146 - 100 - 3). The band takes the taller of the two
    // texts, at least one line, plus 0.8 spacing, and houdHeel keeps it from splitting over a
    // page.
    void bedrag(const QString &label, const QString &waarde, const Letter &l = Gewoon, const QString &toelichting = {})
    {
        Band b;
        const qreal breed = toelichting.isEmpty() ? Euro - 3 : Toelichting - 3;
        qreal h = b.memo(0, 0, breed, label, l);
        if (!toelichting.isEmpty())
            h = std::max(h, b.memo(Toelichting, 0, Euro - Toelichting - 3, toelichting, l));
        b.label(Euro, 0, QStringLiteral("€"), l);
        b.label(Euro + 3, 0, waarde, l, Tot - Euro - 3, Qt::AlignRight);
        b.zetMinHoogte(std::max(h, Meting::regelHoogte(l)) + 0.8);
        b.houdHeel();
        m_r.voegToe(b);
    }
    // Formats the amount with Opmaak::bedrag and uses the text overload, so both kinds of row
    // share one layout.
    void bedrag(const QString &label, Currency waarde, const Letter &l = Gewoon, const QString &toelichting = {})
    {
        bedrag(label, Opmaak::bedrag(waarde), l, toelichting);
    }
    // A row with no "€": the caption left of the note column and the value text from 100 up to the
    // right edge at 174.
    void tekst(const QString &label, const QString &waarde, const Letter &l = Gewoon)
    {
        Band b;
        const qreal h = std::max(b.memo(0, 0, Toelichting - 3, label, l), b.memo(Toelichting, 0, Tot - Toelichting, waarde, l));
        b.zetMinHoogte(std::max(h, Meting::regelHoogte(l)) + 0.8);
        b.houdHeel();
        m_r.voegToe(b);
    }
    // The bold title sits 2 below the band's top, and houdBijVolgende keeps the heading on the
    // same page as the row after it.
    void kop(const QString &titel)
    {
        Band b;
        b.label(0, 2, titel, Vet);
        b.zetMinHoogte(2 + Meting::regelHoogte(Vet) + 0.8);
        b.houdBijVolgende = true;
        m_r.voegToe(b);
    }
    // A rule over the amounts before a result.
    void somLijn()
    {
        // A band 1.4 high with a line at 0.4 running only from the "€" column to the right edge,
        // kept with the result row that follows.
        Band b(1.4);
        b.lijn(Euro, 0.4, Tot, 0.4);
        b.houdBijVolgende = true;
        m_r.voegToe(b);
    }
    void wit(qreal mm) { m_r.voegToe(Band(mm)); }

private:
    Rapport &m_r;
};

// Reads a named amount field from the stored record.
Currency veld(const Rij &r, const char *naam) { return r.bedrag(QString::fromLatin1(naam)); }

QString maximaal(Currency c) { return QStringLiteral("( maximaal ") + Opmaak::bedrag(c) + QStringLiteral(")"); }

// The stored kind of annuity ("1".."5") as its name; empty when none or unknown.
QString soortTekst(const QString &soort)
{
    // Every kind that was ever offered, so a kind stored in an earlier year keeps its name.
    const QStringList soorten = AdviesTabellen::LijfrenteSoorten(AdviesTabellen::lijfrenteParameters().front().jaar);
    // "3" gives soorten[2], while "x", "0" or a number past the list gives an empty string, and
    // the caller then leaves the row out.
    bool getal = false;
    const int i = soort.toInt(&getal);
    return getal && i >= 1 && i <= soorten.size() ? soorten[i - 1] : QString();
}

} // namespace

namespace ppReportLijfrente {

// Loads the letter text with the tax year and data year filled in; if loading fails it returns
// false with fout set by laadTekst and leaves doc untouched. Every amount comes from the stored
// record's fields, the parameters or lees; none is recomputed here.
bool jaarruimte(const AdviesBriefGegevens &g, const LijfrenteAfdruk &l, RapportDocument &doc, QString &fout)
{
    // jaarIndex is 1-based; it is in range when the LijfrenteAfdruk comes from lees, which clamps
    // it.
    const auto &p = AdviesTabellen::lijfrenteParameters()[std::size_t(l.jaarIndex - 1)];
    const Rij &rec = l.rec;
    const int jaar = l.jaar();
    QString brief;
    if (!AdviesBrief::laadTekst(g, QStringLiteral("QuiraAdviesLijfrente1.html"),
                                {{QStringLiteral("JaarAangifte"), QString::number(jaar)},
                                 {QStringLiteral("JaarGegevens"), QString::number(p.gegevensjaar)}},
                                brief, fout))
        return false;

    Rapport r = AdviesBrief::nieuw(DocumentnaamJaarruimte);
    AdviesBrief::kop(r, g);
    AdviesBrief::tekst(r, brief);
    Regels f(r);
    f.wit(2);
    f.tekst(QStringLiteral("Leeftijd op 01-01-%1:").arg(jaar), QStringLiteral("%1 jaar").arg(l.leeftijd));
    f.wit(2);
    // From 2015 the personal income is capped, up to 2014 the premium base.
    const bool inkomenMax = jaar >= 2015;
    // The maximum note goes beside the capped line: beside the personal income from 2015 on, and
    // beside the premium base before that.
    f.bedrag(QStringLiteral("Persoonlijk inkomen"), veld(rec, "PersoonlijkInkomen"), Gewoon,
             inkomenMax ? maximaal(p.maximum) : QString());
    f.bedrag(QStringLiteral("Bij: wijziging FOR"), veld(rec, "ToenameFOR"));
    f.bedrag(QStringLiteral("Af: reisaftrek openbaar vervoer"), veld(rec, "Reisaftrek"));
    f.bedrag(QStringLiteral("Af: franchise"), p.franchise);
    f.somLijn();
    f.bedrag(QStringLiteral("Premiegrondslag "), veld(rec, "Premiegrondslag"), Gewoon,
             inkomenMax ? QString() : maximaal(p.maximum));
    f.wit(2);
    f.bedrag(QStringLiteral("Subtotaal jaarruimte ( ") + Opmaak::percentage(p.jaarruimtePerc) + QStringLiteral(" % van premiegrondslag )"),
             veld(rec, "SubtotaalJaarruimte"));
    // The amount printed is the stored total accrual, and the note beside it shows this year's
    // accrual times the factor.
    f.bedrag(QStringLiteral("Af: aangroei pensioen"), veld(rec, "PensioenGroeiTotaal"), Gewoon,
             QStringLiteral("€ ") + Opmaak::bedrag(veld(rec, "PensioenGroeiDitJaar")) + QStringLiteral("  x ")
                 + Opmaak::percentage(p.factor));
    f.bedrag(QStringLiteral("Af: toename FOR ( n.v.t. bij afname )"), veld(rec, "AftrekbareFOR"));
    f.bedrag(QStringLiteral("Af: spaarloon gedeblokkeerd ivm pensioenpremies"), veld(rec, "SpaarloonPensioen"));
    f.somLijn();
    f.bedrag(QStringLiteral("Jaarruimte ") + maximaal(p.maxJaarruimte), veld(rec, "TotaalJaarruimte"));
    f.bedrag(QStringLiteral("Af: niet benutte deel van de jaarruimte"), veld(rec, "JaarruimteNietBenut"));
    f.somLijn();
    f.bedrag(QStringLiteral("Benutte deel van de jaarruimte"), veld(rec, "JaarruimteBenut"));
    f.wit(2);
    // The maximum comes from lees, derived from the birth date, not from the record.
    f.bedrag(QStringLiteral("Reserveringsruimte ") + maximaal(l.maxResRuimte), veld(rec, "TotaalReserveringsruimte"));
    f.bedrag(QStringLiteral("Benutte deel van de reserveringsruimte"), veld(rec, "Reserveringsruimte"));

    // The overview block is printed only when at least one conversion is nonzero.
    if (!veld(rec, "OmzettingFOR").isZero() || !veld(rec, "OmzettingStakingswinst").isZero()) {
        f.wit(2);
        f.kop(QStringLiteral("Overzicht:"));
        f.bedrag(QStringLiteral("Benutte jaarruimte"), veld(rec, "JaarruimteBenut"));
        f.bedrag(QStringLiteral("Reserveringsruimte"), veld(rec, "Reserveringsruimte"));
        f.bedrag(QStringLiteral("Omzetting FOR in lijfrente"), veld(rec, "OmzettingFOR"));
        f.bedrag(QStringLiteral("Omzetting stakingswinst in lijfrente"), veld(rec, "OmzettingStakingswinst"));
        const QString soort = soortTekst(rec.tekst(QStringLiteral("SoortLijfrente")));
        if (!soort.isEmpty()) {
            f.wit(1);
            f.tekst(QStringLiteral("Soort lijfrente waarin is omgezet:"), soort);
        }
    }
    // This rule and the total sit outside the block, so without conversions the rule follows the
    // reservation-room rows directly.
    f.somLijn();
    f.bedrag(QStringLiteral("Totale mogelijke aftrek"), veld(rec, "TotaleAftrek"), Vet);
    f.wit(4);
    AdviesBrief::slot(r, g);
    // doc is assigned only on this successful path.
    doc = r.maak();
    return true;
}

// A worksheet of the year room followed by blank dotted lines for the seven following years; for
// 2020 the rows run from 2021 through 2027.
RapportDocument resRuimte(const AdviesBriefGegevens &g, const LijfrenteAfdruk &l)
{
    // The 24 dots go through the text overload of bedrag, so the space left to write in stays
    // right-aligned in the amount column.
    const QString invullen = QString(24, u'.');
    const int jaar = l.jaar();
    Rapport r = AdviesBrief::nieuw(DocumentnaamResRuimte);
    // A worksheet the client keeps, so no date and no signature; the name says whose it is.
    r.voegToe(Band(20));
    AdviesBrief::kop(r, g, false);
    Regels f(r);
    f.tekst(QStringLiteral("Belastingjaar"), QString::number(jaar), Vet);
    f.wit(2);
    f.bedrag(QStringLiteral("Jaarruimte"), veld(l.rec, "TotaalJaarruimte"));
    f.bedrag(QStringLiteral("Niet benutte deel van de jaarruimte"), veld(l.rec, "JaarruimteNietBenut"));
    f.bedrag(QStringLiteral("Benutte deel van de jaarruimte"), veld(l.rec, "JaarruimteBenut"));
    for (int j = jaar + 1; j <= jaar + 7; ++j) {
        f.wit(5);
        f.bedrag(QStringLiteral("Reserveringsruimte benut in %1").arg(j), invullen);
        f.bedrag(QStringLiteral("Resterende reserveringsruimte"), invullen);
    }
    f.wit(5);
    f.bedrag(QStringLiteral("Niet benutte reserveringsruimte"), invullen, Vet);
    return r.maak();
}

} // namespace ppReportLijfrente

// No clamp here, so it relies on jaarIndex being in range as lees sets it.
int LijfrenteAfdruk::jaar() const
{
    return AdviesTabellen::lijfrenteParameters()[std::size_t(jaarIndex - 1)].jaar;
}

LijfrenteAfdruk LijfrenteAfdruk::lees(const AdviesAfdruk &afdruk, int jaarIndex)
{
    const auto parameters = AdviesTabellen::lijfrenteParameters();
    LijfrenteAfdruk l;
    // Out-of-range indexes are clamped: 0 becomes 1, and an index past the table becomes the last
    // year.
    l.jaarIndex = std::clamp(jaarIndex, 1, int(parameters.size()));
    const auto &r = parameters[std::size_t(l.jaarIndex - 1)];
    l.rec = afdruk.vanJaar(QStringLiteral("Lijfrente"), r.jaar);
    // As the window derives them, from the same client fields.
    const AdviesModule::Klant klant = AdviesModule::Klant::uit(afdruk.brief().klant);
    l.maxResRuimte = AdviesEngines::LijfrenteMaxResRuimte(r, klant.geboortedatum);
    // Age on 1 January of the tax year.
    l.leeftijd = Fiscaal::LeeftijdOpDatum(QDate(r.jaar, 1, 1), klant.geboortedatum);
    return l;
}

// Reads the record with lees, then builds the letter from it.
bool ppReportLijfrente::jaarruimte(const AdviesAfdruk &afdruk, int jaarIndex, RapportDocument &doc, QString &fout)
{
    return jaarruimte(afdruk.brief(), LijfrenteAfdruk::lees(afdruk, jaarIndex), doc, fout);
}

RapportDocument ppReportLijfrente::resRuimte(const AdviesAfdruk &afdruk, int jaarIndex)
{
    return resRuimte(afdruk.brief(), LijfrenteAfdruk::lees(afdruk, jaarIndex));
}
