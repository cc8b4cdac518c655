#include "advies/bvjanee/ppReportBVJaNee.h"

#include "core/Opmaak.h"
#include "reports/Meting.h"
#include "reports/TmyCheckBox.h"

namespace ppReportBVJaNee {

namespace {

const Letter Gewoon = AdviesBrief::Brief;
const Letter Vet{AdviesBrief::Brief.punten, true};

// Two columns as in the window: the sole trader on the left, the company on the right, a
// vertical line between them.
constexpr qreal Vak = 44;         // the answer box of a deduction
constexpr qreal LinksTot = 86;    // right edge of the left column's amounts
constexpr qreal Scheiding = 92;   // the line between the columns
constexpr qreal Rechts = 97;      // captions of the right column
constexpr qreal RechtsTot = 176;  // right edge of the right column's amounts
constexpr qreal BedragBreedte = 30;
constexpr qreal BoxMaat = 4;

qreal regel() { return Meting::regelHoogte(Gewoon) + 1.4; }

void vinkje(Band &b, qreal x, qreal y, bool aan)
{
    TmyCheckBox box(aan, x, y - 0.2);
    box.Width = box.Height = BoxMaat;
    b.vinkje(box);
}

void bedrag(Band &b, qreal tot, qreal y, Currency c, const Letter &l = Gewoon)
{
    b.label(tot - BedragBreedte, y, Opmaak::bedrag(c), l, BedragBreedte, Qt::AlignRight);
}

} // namespace

bool maak(const AdviesBriefGegevens &g, const AdviesEngines::TBVJaNee &rec, RapportDocument &doc, QString &fout)
{
    QString brief;
    if (!AdviesBrief::laadTekst(g, QStringLiteral("QuiraAdviesBvJaofNee1.html"), {}, brief, fout))
        return false;

    Rapport r = AdviesBrief::nieuw(Documentnaam);
    {
        // The date as every letter has it, without the client's block.
        Band datum(48);
        const qreal x = g.instellingen.geheel(QStringLiteral("DatumLinksRechts")) == 1
                            ? 0
                            : AdviesBrief::DatumRechts - AdviesBrief::Rand;
        datum.label(x, 36, Opmaak::langeDatum(g.vandaag), Gewoon);
        r.voegToe(datum);
    }
    AdviesBrief::tekst(r, brief);

    const qreal h = regel();
    Band b;
    qreal y = 4;
    b.label(0, y, QStringLiteral("Belastingjaar"), Gewoon);
    b.label(Vak, y, QString::number(rec.jaar), Gewoon);
    y += h;
    b.label(0, y, QStringLiteral("65 jaar of ouder"), Gewoon);
    vinkje(b, Vak, y, rec.is65plus);
    y += h;
    b.label(0, y, QStringLiteral("Winst"), Gewoon);
    bedrag(b, LinksTot, y, rec.winst);
    y += h + 4;

    b.label(0, y, QStringLiteral("IB"), Vet);
    b.label(Rechts, y, QStringLiteral("VpB"), Vet);
    const qreal boven = y;
    y += h + 1;
    struct Regel {
        QString links;
        const bool *vink;
        Currency linksBedrag;
        QString rechts;
        Currency rechtsBedrag;
    };
    const Regel rijen[] = {
        {QStringLiteral("Zelfstandigenaftrek"), &rec.ibiszelfstaftr, rec.ibzelfstaftrek, QStringLiteral("Loon DGA"),
         rec.vbloondga},
        {QStringLiteral("Startersaftrek"), &rec.ibisstartaftr, rec.ibstartaftrek, QStringLiteral("IB/Pvv  box 1"),
         rec.vbibpvvbox1},
        {QStringLiteral("Subtotaal"), nullptr, rec.ibsubtotaal, QStringLiteral("Belastbare winst"), rec.vbbelwinst},
        {QStringLiteral("MKB-winstvrijstelling"), &rec.ibismkbwinstvr, rec.ibmkbwinstvr, QStringLiteral("VpB"), rec.vb},
        {QStringLiteral("Belastbare winst"), nullptr, rec.ibbelwinst, QStringLiteral("Belastbare winst - VpB"),
         rec.vbsubtotaal},
        {QStringLiteral("IB/Pvv  box 1"), nullptr, rec.ibpvv, QStringLiteral("IB/Pvv  box 2"), rec.vbibpvvbox2},
    };
    for (const Regel &rij : rijen) {
        b.label(0, y, rij.links, Gewoon);
        if (rij.vink)
            vinkje(b, Vak, y, *rij.vink);
        bedrag(b, LinksTot, y, rij.linksBedrag);
        b.label(Rechts, y, rij.rechts, Gewoon);
        bedrag(b, RechtsTot, y, rij.rechtsBedrag);
        y += h;
    }
    // The totals under a rule, as sums are written.
    b.lijn(LinksTot - BedragBreedte + 6, y + 0.2, LinksTot, y + 0.2);
    b.lijn(RechtsTot - BedragBreedte + 6, y + 0.2, RechtsTot, y + 0.2);
    y += 1;
    b.label(0, y, QStringLiteral("Saldo*"), Vet);
    bedrag(b, LinksTot, y, rec.ibsaldo, Vet);
    b.label(Rechts, y, QStringLiteral("Saldo*"), Vet);
    bedrag(b, RechtsTot, y, rec.vbsaldo, Vet);
    y += h;
    b.lijn(Scheiding, boven, Scheiding, y);
    y += 3;
    b.label(0, y, QStringLiteral("* Saldo is het totaal van de verschuldigde belasting(en)"), Letter{Gewoon.punten - 1});
    y += h + 4;
    b.zetMinHoogte(y);
    // The comparison is read as a whole: never split over two pages.
    b.houdHeel();
    r.voegToe(b);

    AdviesBrief::slot(r, g);
    doc = r.maak();
    return true;
}

} // namespace ppReportBVJaNee
