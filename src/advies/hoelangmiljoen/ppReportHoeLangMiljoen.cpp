/*
 * Builds the letter of how long a capital lasts. `lees` reads the client's general advice record
 * and its pots, and `maak` turns them into a report. The report has the heading, the letter text
 * from an HTML file, a table of pots whose heading repeats on each next page, summary lines and
 * the closing. `maak` fails only when the letter text cannot be loaded, and then leaves `doc`
 * untouched. The second `lees` overload reaches the same reader through the database the data
 * module holds.
 */
#include "advies/hoelangmiljoen/ppReportHoeLangMiljoen.h"
#include "clients/TDataModuleAdvies.h"

#include "advies/AdviesBriefRegels.h"
#include "core/Opmaak.h"
#include "db/Opslag.h"
#include "reports/Meting.h"
#include "schema/Velden.h"

namespace ppReportHoeLangMiljoen {

namespace A = Veld::AdvAlgemeen;
namespace M = Veld::AdvMiljoen;

// Reads the first AdvAlgemeen row of the client and every AdvMiljoen row of that client, sorted on
// PercentageJaar and then Nr.
Afdruk Afdruk::lees(QSqlDatabase db, qint64 klantNr)
{
    Afdruk a;
    a.algemeen = Opslag::eerste(db, QStringLiteral("AdvAlgemeen"), Opslag::Waar(A::KlantNr, klantNr));
    // The order in which the pots are used: lowest rate first, equal rates as entered.
    a.potten = Opslag::lees(db, QStringLiteral("AdvMiljoen"), Opslag::Waar(M::KlantNr, klantNr),
                            {QStringLiteral("PercentageJaar"), QStringLiteral("Nr")});
    return a;
}

namespace {

const Letter Gewoon = AdviesBrief::Brief;
// Same point size as the ordinary letter font, but bold; used for the table heading.
const Letter Vet{AdviesBrief::Brief.punten, true};

// The columns of the table of pots: the description on the left, then right-aligned figures,
// each given by its right edge.
constexpr qreal Omschrijving = 50;
// A figure column given by its right edge and its width, so its left edge is rechts - breedte. For
// example, Bedrag runs from 50 to 74 and starts right where the description (0 to 50) ends, and
// Restant runs from 152 to 176, directly after Maanden (134 to 152).
struct Kolom {
    qreal rechts;
    qreal breedte;
};
constexpr Kolom Bedrag{74, 24}, Perc{92, 16}, MaandPerc{116, 22}, Jaren{132, 14}, Maanden{152, 18}, Restant{176, 24};

// Places the text in the column's box, aligned to the right edge, so figures of different length
// line up.
void cel(Band &b, qreal y, const Kolom &k, const QString &tekst, const Letter &l)
{
    b.label(k.rechts - k.breedte, y, tekst, l, k.breedte, Qt::AlignRight);
}

} // namespace

bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout)
{
    QString brief;
    if (!AdviesBrief::laadTekst(g, QStringLiteral("QuiraAdviesMiljoen1.html"), {}, brief, fout))
        return false;

    Rapport r = AdviesBrief::nieuw(Documentnaam);
    AdviesBrief::kop(r, g);
    AdviesBrief::tekst(r, brief);
    r.voegToe(Band(2));

    // The table of pots; its heading is printed again above the rows that go on a next page.
    const qreal h = Meting::regelHoogte(Gewoon);
    Band kop;
    kop.label(0, 0, QStringLiteral("Omschrijving"), Vet);
    cel(kop, 0, Bedrag, QStringLiteral("Bedrag"), Vet);
    cel(kop, 0, Perc, QStringLiteral("Perc."), Vet);
    cel(kop, 0, MaandPerc, QStringLiteral("Maandperc."), Vet);
    cel(kop, 0, Jaren, QStringLiteral("Jaren"), Vet);
    cel(kop, 0, Maanden, QStringLiteral("Maanden"), Vet);
    cel(kop, 0, Restant, QStringLiteral("Restant"), Vet);
    // Rule under the heading, 0.6 below one line of text, across the full table width up to
    // Restant's right edge (176).
    kop.lijn(0, h + 0.6, Restant.rechts, h + 0.6);
    kop.zetMinHoogte(h + 1.6);
    // Band count taken before the table is added; each row keeps it in herhaalKop to point at the
    // heading that is printed again above rows continued on a next page.
    const int kopIndex = r.aantalBanden();
    QList<Band> rijen;
    for (const Rij &p : a.potten) {
        Band b;
        // The description wraps within the 50-wide column and memo returns its height. The row
        // then takes the larger of that and one line, plus 0.6 spacing, so a description of two
        // lines makes the whole row taller.
        const qreal hoog = b.memo(0, 0, Omschrijving, p.tekst(M::Omschrijving), Gewoon);
        cel(b, 0, Bedrag, Opmaak::bedrag(p.bedrag(M::BedragBegin)), Gewoon);
        cel(b, 0, Perc, Opmaak::percentage(p.bedrag(M::PercentageJaar)), Gewoon);
        cel(b, 0, MaandPerc, Opmaak::percentage(p.bedrag(M::PercentageMaandSamengest)), Gewoon);
        cel(b, 0, Jaren, AdviesBrief::geheelOfLeeg(p, M::LooptijdJaar), Gewoon);
        cel(b, 0, Maanden, AdviesBrief::geheelOfLeeg(p, M::LooptijdMaand), Gewoon);
        cel(b, 0, Restant, Opmaak::bedrag(p.bedrag(M::BedragEind)), Gewoon);
        b.zetMinHoogte(std::max(hoog, h) + 0.6);
        b.houdHeel();
        b.herhaalKop = kopIndex;
        rijen << b;
    }
    // Without pots a single sentence replaces the table, so no heading is printed above nothing.
    if (rijen.isEmpty()) {
        Band b;
        b.label(0, 0, QStringLiteral("Er zijn geen bedragen ingevuld."), Gewoon);
        b.zetMinHoogte(h + 0.6);
        r.voegToe(b);
    } else {
        r.voegLijstToe(kop, rijen);
    }

    AdviesBrief::Regels f(r);
    f.wit(4);
    const Rij &alg = a.algemeen;
    // Summary lines taken from the general record; an empty record still yields the lines, with
    // whatever its fields read as.
    f.bedrag(QStringLiteral("Opname per maand"), alg.bedrag(A::OpnameMaand));
    f.bedrag(QStringLiteral("Rente over de eerste maand, vóór de opname"), alg.bedrag(A::RenteVoorOpname));
    f.waarde(QStringLiteral("Aantal jaren"), AdviesBrief::geheelOfLeeg(alg, A::LooptijdJaar), {}, true);
    f.waarde(QStringLiteral("Aantal maanden"), AdviesBrief::geheelOfLeeg(alg, A::LooptijdMaand), {}, true);
    f.bedrag(QStringLiteral("Resterend bedrag"), alg.bedrag(A::BedragEind), {}, true);
    // The calculation stops at 100 years; the letter must not read as if the money ran out then.
    if (alg.geheel(A::LooptijdJaar) >= 100 && alg.bedrag(A::BedragEind) > Currency())
        f.melding(QStringLiteral("Na 100 jaar is het vermogen nog niet op; daar stopt de berekening."));
    f.wit(4);
    AdviesBrief::slot(r, g);
    doc = r.maak();
    return true;
}

} // namespace ppReportHoeLangMiljoen

// Overload for a window: reads through the advice database of the data module.
ppReportHoeLangMiljoen::Afdruk ppReportHoeLangMiljoen::Afdruk::lees(const TDataModuleAdvies &dm, qint64 klantNr)
{
    return lees(dm.DatabaseAdvies(), klantNr);
}
