/*
 * Builds the averaging letter. Both request texts are loaded first, and the letter gets a header,
 * a block with income and tax before and after averaging, a foreign-income block only when the
 * foreign total is positive, a result block, and the refund request only when the estimated refund
 * is positive. Blok lays out rows at a running vertical offset and adds each block to the report
 * as one band kept whole. MiddelingAfdruk reads the three year records and the totals record of a
 * period, and the printing entry point combines both.
 */
#include "advies/middeling/Middeling.h"

#include "advies/AdviesAfdruk.h"
#include "advies/AdviesTabellen.h"
#include "core/Opmaak.h"
#include "reports/Meting.h"

namespace {

const Letter Gewoon = AdviesBrief::Brief;
// Same size as the normal letter, but bold.
const Letter Vet{AdviesBrief::Brief.punten, true};

// A block of rows with a caption and four amount columns (the three years and the total), kept
// on one page: a figure torn from its heading cannot be read.
class Blok
{
public:
    static constexpr qreal Insprong = 4;
    // Right edges of the year columns and of the total column.
    static constexpr qreal Kolom[4] = {98, 124, 150, 174};
    static constexpr qreal KolomBreedte = 24;
    // Just right of the totals edge at 174.
    static constexpr qreal Teken = 176; // the "-" of an amount that is subtracted

    // Prints at most four values and skips empty ones, then moves down by one line height plus
    // 0.6.
    void rij(const QString &label, const QStringList &waarden, const Letter &l = Gewoon, qreal x = Insprong,
             const QString &teken = {})
    {
        m_band.label(x, m_y, label, l);
        for (int i = 0; i < 4 && i < waarden.size(); ++i)
            if (!waarden[i].isEmpty())
                m_band.label(Kolom[i] - KolomBreedte, m_y, waarden[i], l, KolomBreedte, Qt::AlignRight);
        if (!teken.isEmpty())
            m_band.label(Teken, m_y, teken, l);
        m_y += Meting::regelHoogte(l) + 0.6;
    }
    // A bold caption at the left margin, without the indent of ordinary rows.
    void kop(const QString &titel) { rij(titel, {}, Vet, 0); }
    void lijn()
    {
        // The rule runs from the left margin to the right edge of the totals column.
        m_band.lijn(0, m_y + 0.3, Kolom[3], m_y + 0.3);
        m_y += 1.2;
    }
    void tekst(qreal breedte, const QString &t)
    {
        m_y += 1.5;
        // The memo returns the height it took, and the offset moves past it.
        m_y += m_band.memo(0, m_y, breedte, t, Gewoon);
    }
    void wit(qreal mm) { m_y += mm; }
    void voegToe(Rapport &r)
    {
        // The band ends 3 below the last row and is kept on one page; then the band and the offset
        // are reset, so the Blok starts empty again.
        m_band.zetMinHoogte(m_y + 3);
        m_band.houdHeel();
        r.voegToe(m_band);
        m_band = Band();
        m_y = 0;
    }

private:
    Band m_band;
    qreal m_y = 0;
};

QString bedrag(const Rij &r, const char *veld) { return Opmaak::bedrag(r.bedrag(QString::fromLatin1(veld))); }

// The three year amounts of a field plus the given total; an empty total leaves that column blank.
QStringList perJaar(const MiddelingAfdruk &m, const char *veld, const QString &totaal = {})
{
    return {bedrag(m.jaren[0], veld), bedrag(m.jaren[1], veld), bedrag(m.jaren[2], veld), totaal};
}

QStringList alleenTotaal(const QString &waarde) { return {QString(), QString(), QString(), waarde}; }

} // namespace

namespace ppReportMiddeling {

// Returns false, with fout filled by laadTekst, as soon as a text fails to load, before any of the
// letter is built.
bool maak(const AdviesBriefGegevens &g, const MiddelingAfdruk &m, RapportDocument &doc, QString &fout)
{
    const Rij &t = m.totaal;
    QString verzoek1;
    if (!AdviesBrief::laadTekst(g, QStringLiteral("QuiraAdviesMidVerzoek1.html"),
                                {{QStringLiteral("MidJaarBegin"), QString::number(m.jaar(0))},
                                 {QStringLiteral("MidJaarEind"), QString::number(m.jaar(2))}},
                                verzoek1, fout))
        return false;
    // The foreign block and the foreign deduction row appear only when the total foreign income is
    // above zero.
    const bool buitenland = t.bedrag(QStringLiteral("TotaalInkomenBox1Buitenl")) > Currency();
    const Currency teruggave = t.bedrag(QStringLiteral("GeraamdeTeruggave"));
    QString verzoek2;
    // The second request text is loaded, and needed, only when a refund is expected.
    if (teruggave > Currency()
        && !AdviesBrief::laadTekst(g, QStringLiteral("QuiraAdviesMidVerzoek2.html"),
                                   {{QStringLiteral("bedrag"), Opmaak::bedrag(teruggave)}}, verzoek2, fout))
        return false;

    Rapport r = AdviesBrief::nieuw(Documentnaam);
    AdviesBrief::kop(r, g);
    AdviesBrief::tekst(r, verzoek1);

    Blok standaard;
    standaard.rij(QStringLiteral("Jaar"),
                  {QString::number(m.jaar(0)), QString::number(m.jaar(1)), QString::number(m.jaar(2)), QStringLiteral("Totaal")},
                  Vet, 0);
    standaard.lijn();
    standaard.kop(QStringLiteral("Voor herrekening"));
    standaard.rij(QStringLiteral("Inkomen Box 1"), perJaar(m, "InkomenBox1", bedrag(t, "TotaalInkomenBox1Totaal")));
    standaard.rij(QStringLiteral("Belasting"), perJaar(m, "BelastingGeheven", bedrag(t, "TotaalBelastingGeheven")));
    standaard.wit(1.5);
    standaard.kop(QStringLiteral("Na herrekening"));
    standaard.rij(QStringLiteral("Inkomen Box1"), perJaar(m, "InkomenBox1Gemiddeld"));
    standaard.rij(QStringLiteral("Belasting"), perJaar(m, "BelastingGemiddeld", bedrag(t, "TotaalBelastingGemiddeld")));
    standaard.voegToe(r);

    if (buitenland) {
        Blok b;
        b.kop(QStringLiteral("Berekening ivm buitenland"));
        b.rij(QStringLiteral("Inkomen Box 1, buitenland"), perJaar(m, "InkomenBox1Buitenland", bedrag(t, "TotaalInkomenBox1Buitenl")));
        // The levied tax belongs to the domestic income, so it follows that line.
        b.rij(QStringLiteral("Inkomen Box 1, binnenland"), perJaar(m, "InkomenBox1Binnenland", bedrag(t, "TotaalInkomenBox1Binnenl")));
        b.rij(QStringLiteral("Belasting"), perJaar(m, "BelastingGehevenBuitenl", bedrag(t, "TotaalBelastingGehBuitenl")));
        b.tekst(r.breedte(), AdviesEngines::TekstAftrekBuitenland(t, false));
        b.voegToe(r);
    }

    Blok uitkomst;
    uitkomst.rij(QStringLiteral("Verschil"), alleenTotaal(bedrag(t, "Verschil")), Gewoon, 0);
    if (buitenland)
        uitkomst.rij(QStringLiteral("Aftrek ivm buitenland"), alleenTotaal(bedrag(t, "AftrekBuitenland")), Gewoon, 0,
                     QStringLiteral("-"));
    // NietAftrekbaar is printed as it stands and marked "-" as subtracted.
    uitkomst.rij(QStringLiteral("Niet aftrekbaar"), alleenTotaal(NietAftrekbaar), Gewoon, 0, QStringLiteral("-"));
    uitkomst.lijn();
    uitkomst.rij(QStringLiteral("Geraamde teruggave"), alleenTotaal(Opmaak::bedrag(teruggave)), Vet, 0);
    uitkomst.voegToe(r);

    if (teruggave > Currency())
        AdviesBrief::tekst(r, verzoek2);
    AdviesBrief::slot(r, g);
    doc = r.maak();
    return true;
}

} // namespace ppReportMiddeling

int MiddelingAfdruk::jaar(int k) const
{
    // A year record's own "Jaar" field wins; when it is empty, the year comes from the tax bracket
    // table at position periode + k.
    if (!jaren[std::size_t(k)].isLeeg(QStringLiteral("Jaar")))
        return int(jaren[std::size_t(k)].geheel(QStringLiteral("Jaar")));
    return AdviesTabellen::belastingSchijvenIB()[std::size_t(periode + k)].jaar;
}

MiddelingAfdruk MiddelingAfdruk::lees(const AdviesAfdruk &afdruk, int periode)
{
    const auto t = AdviesTabellen::belastingSchijvenIB();
    MiddelingAfdruk m;
    // The period is clamped so that periode + 2 stays inside the table; with ten entries, for
    // example, it is limited to 0..7.
    m.periode = std::clamp(periode, 0, int(t.size()) - 3);
    for (int k = 0; k < 3; ++k)
        m.jaren[std::size_t(k)] = afdruk.vanJaar(QStringLiteral("Middeling"), t[std::size_t(m.periode + k)].jaar);
    // The totals record is stored under the last year of the period.
    m.totaal = afdruk.vanJaar(QStringLiteral("MiddelingTotaal"), t[std::size_t(m.periode + 2)].jaar);
    return m;
}

bool ppReportMiddeling::maak(const AdviesAfdruk &afdruk, int periode, RapportDocument &doc, QString &fout)
{
    return maak(afdruk.brief(), MiddelingAfdruk::lees(afdruk, periode), doc, fout);
}
