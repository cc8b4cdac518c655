/*
 * Turns form blocks into bands handed to a Rapport. Each block builds one Band and measures its
 * texts through Meting, which gives its minimum height, with Tussen as room below. Most blocks
 * then call houdHeel so the row never breaks, and pass the band through voegToe. voegToe tags a
 * band with the current group heading's index unless the band already carries one. Table rows
 * carry instead the index that tabelKop recorded, so tabelKop must come before its rows, and
 * groepKop and eindeGroep bracket a group's bands.
 */
#include "reports/Formulier.h"

#include "core/Opmaak.h"
#include "reports/Meting.h"

#include <algorithm>

const Letter Formulier::Gewoon{9};
const Letter Formulier::Vet{9, true};
const Letter Formulier::Klein{8};
const Letter Formulier::Kop{11, true};
const Letter Formulier::KleinVet{8, true};

namespace {

constexpr qreal VakMaat = 6.35;
constexpr qreal Tussen = 0.8; // room between two rows

// The top of a line of text that sits in the middle of an answer box.
qreal naastVak(const Letter &l) { return (VakMaat - Meting::regelHoogte(l)) / 2; }

} // namespace

Formulier::Formulier(Rapport &rapport, const Kolommen &kolommen)
    : m_rapport(rapport), m_k(kolommen), m_breedte(rapport.breedte())
{
}

QString Formulier::euro(Currency c) { return Opmaak::bedrag(c); }

void Formulier::kop(const QString &titel)
{
    Band b;
    b.label(0, 2.5, titel, Kop);
    // The rule sits 0.6 below the title's line, and the band ends 1.5 below the rule.
    const qreal onder = 2.5 + Meting::regelHoogte(Kop) + 0.6;
    b.lijn(0, onder, m_breedte, onder, 0.3);
    b.zetMinHoogte(onder + 1.5);
    b.houdBijVolgende = true;
    voegToe(b);
}

void Formulier::subkop(const QString &titel)
{
    Band b;
    const qreal h = b.memo(0, 1.5, m_breedte, titel, Vet);
    b.zetMinHoogte(1.5 + h + Tussen);
    b.houdHeel();
    b.houdBijVolgende = true;
    voegToe(b);
}

void Formulier::voegToe(Band band)
{
    // A band's own heading index, such as a table row's, wins over the group heading.
    if (band.herhaalKop < 0 && m_groepKop >= 0)
        band.herhaalKop = m_groepKop;
    m_rapport.voegToe(band);
}

void Formulier::groepKop(const QString &titel)
{
    // The reset keeps the new heading band from being tagged with the previous group's heading.
    // The index is taken before adding, so it is the position the heading band gets.
    m_groepKop = -1;
    const int index = m_rapport.aantalBanden();
    subkop(titel);
    m_groepKop = index;
}

void Formulier::alinea(const QString &tekst, const Letter &letter)
{
    Band b;
    const qreal h = b.memo(0, 0, m_breedte, tekst, letter);
    b.zetMinHoogte(h + Tussen);
    voegToe(b);
}

void Formulier::veld(const QString &label, const QString &waarde)
{
    Band b;
    // The label wraps within the room up to 3 mm before the value column.
    const qreal h1 = b.memo(0, 0, m_k.waarde - 3, label, Gewoon);
    const qreal h2 = b.memo(m_k.waarde, 0, m_breedte - m_k.waarde, waarde, Gewoon);
    // A row is at least one line high, even when both texts are empty.
    b.zetMinHoogte(std::max({h1, h2, Meting::regelHoogte(Gewoon)}) + Tussen);
    b.houdHeel();
    voegToe(b);
}

void Formulier::bedrag(const QString &label, Currency waarde, const QString &teken, const Letter &letter)
{
    bedragMet(label, QString(), waarde, teken, letter);
}

void Formulier::bedragMet(const QString &label, const QString &toelichting, Currency waarde, const QString &teken,
                          const Letter &letter)
{
    Band b;
    qreal h = 0;
    if (toelichting.isEmpty()) {
        // Without a note, the label may run to 4 mm before the "€".
        h = b.memo(0, 0, m_k.euro - 4, label, letter);
    } else {
        h = std::max(b.memo(0, 0, m_k.waarde - 3, label, letter),
                     b.memo(m_k.waarde, 0, m_k.euro - m_k.waarde - 4, toelichting, letter));
    }
    b.label(m_k.euro, 0, QStringLiteral("€"), letter);
    // The amount is right-aligned between 3 mm past the "€" and bedragTot: with the default
    // columns, from 161 to 186 mm.
    b.label(m_k.euro + 3, 0, euro(waarde), letter, m_k.bedragTot - m_k.euro - 3, Qt::AlignRight);
    if (!teken.isEmpty())
        b.label(m_k.teken, 0, teken, letter);
    b.zetMinHoogte(std::max(h, Meting::regelHoogte(letter)) + Tussen);
    b.houdHeel();
    voegToe(b);
}

void Formulier::jaNee(const QString &vraag, bool ja, const QString &neeTekst, const QString &jaTekst)
{
    Band b;
    const qreal hVraag = b.memo(0, naastVak(Gewoon), m_k.antwoord - 4, vraag, Gewoon);
    // The two answers share the room right of the question; a long answer wraps in its half.
    const qreal half = (m_breedte - m_k.antwoord) / 2;
    qreal hoogste = VakMaat;
    int i = 0;
    // "Nee" comes first at antwoord and "Ja" half a share further on. Each box is ticked by its
    // own flag, so exactly one of the two is set.
    for (const auto &[tekst, vinkje] : {std::pair{neeTekst, !ja}, std::pair{jaTekst, ja}}) {
        const qreal x = m_k.antwoord + i++ * half;
        TmyCheckBox box(vinkje, x, 0);
        box.Transparent = true;
        b.vinkje(box);
        // The answer text starts 1 mm right of its box and stops 2 mm short of the next half. Its
        // height counts from the same centred top as the question.
        hoogste = std::max(hoogste, naastVak(Gewoon) + b.memo(x + VakMaat + 1, naastVak(Gewoon), half - VakMaat - 2, tekst, Gewoon));
    }
    b.zetMinHoogte(std::max(hoogste, naastVak(Gewoon) + hVraag) + Tussen);
    b.houdHeel();
    voegToe(b);
}

void Formulier::vak(const QString &tekst, bool aangevinkt, qreal x)
{
    Band b;
    TmyCheckBox box(aangevinkt, x, 0);
    b.vinkje(box);
    const qreal h = b.memo(x + VakMaat + 1, naastVak(Gewoon), m_breedte - x - VakMaat - 1, tekst, Gewoon);
    b.zetMinHoogte(std::max(VakMaat, naastVak(Gewoon) + h) + Tussen);
    b.houdHeel();
    voegToe(b);
}

void Formulier::vakken(const QList<Vak> &vakken)
{
    Band b;
    qreal h = VakMaat;
    for (int i = 0; i < vakken.size(); ++i) {
        const qreal x = vakken[i].x;
        // Each entry's text runs to 2 mm before the next entry's x, and the last one runs to the
        // full width.
        const qreal tot = i + 1 < vakken.size() ? vakken[i + 1].x - 2 : m_breedte;
        const qreal tekstX = vakken[i].metVak ? x + VakMaat + 1 : x;
        if (vakken[i].metVak) {
            TmyCheckBox box(vakken[i].aangevinkt, x, 0);
            b.vinkje(box);
        }
        h = std::max(h, naastVak(Gewoon) + b.memo(tekstX, naastVak(Gewoon), tot - tekstX, vakken[i].tekst, Gewoon));
    }
    b.zetMinHoogte(h + Tussen);
    b.houdHeel();
    voegToe(b);
}

void Formulier::wit(qreal mm)
{
    Band b(mm);
    voegToe(b);
}

void Formulier::somLijn()
{
    Band b(1.2);
    // The rule lies 0.4 down a 1.2 mm band and spans the "€" to the amount's right edge.
    b.lijn(m_k.euro, 0.4, m_k.bedragTot, 0.4, 0.2);
    voegToe(b);
}

qreal Formulier::kolomEinde(int i) const
{
    // A column ends 2 mm before the next column starts; the last column ends at the form's width.
    return i + 1 < m_tabelKolommen.size() ? m_tabelKolommen[i + 1] - 2 : m_breedte;
}

void Formulier::tabelKop(const QList<qreal> &kolommen, const QStringList &koppen, const QList<bool> &rechts)
{
    m_tabelKolommen = kolommen;
    m_tabelRechts = rechts;
    // rechts is padded with false, so tabelRij can look up every column even when fewer flags were
    // given.
    while (m_tabelRechts.size() < m_tabelKolommen.size())
        m_tabelRechts.append(false);
    Band b;
    qreal h = 0;
    // Headings without a column, and columns without a heading, are skipped.
    for (int i = 0; i < kolommen.size() && i < koppen.size(); ++i) {
        const qreal breed = kolomEinde(i) - kolommen[i];
        // A right-aligned heading wraps like the others, each line against the right edge.
        const QStringList regels = Meting::regels(koppen[i], KleinVet, breed);
        for (int r = 0; r < regels.size(); ++r)
            b.label(kolommen[i], r * Meting::regelHoogte(KleinVet), regels[r], KleinVet, breed,
                    m_tabelRechts[i] ? Qt::AlignRight : Qt::AlignLeft);
        // The heading band is as high as the heading with the most lines.
        h = std::max(h, regels.size() * Meting::regelHoogte(KleinVet));
    }
    b.lijn(0, h + 0.4, m_breedte, h + 0.4, 0.2);
    b.zetMinHoogte(h + 1.2);
    b.houdBijVolgende = true;
    // The index is taken before adding, so it points at this heading band; tabelRij gives it to
    // every row.
    m_tabelKop = m_rapport.aantalBanden();
    voegToe(b);
}

void Formulier::tabelRij(const QStringList &cellen)
{
    Band b;
    qreal h = Meting::regelHoogte(Gewoon);
    for (int i = 0; i < m_tabelKolommen.size() && i < cellen.size(); ++i) {
        const qreal breed = kolomEinde(i) - m_tabelKolommen[i];
        // A right-aligned cell is a single label that does not wrap, so only left-aligned cells
        // can make the row taller.
        if (m_tabelRechts[i])
            b.label(m_tabelKolommen[i], 0, cellen[i], Gewoon, breed, Qt::AlignRight);
        else
            h = std::max(h, b.memo(m_tabelKolommen[i], 0, breed, cellen[i], Gewoon));
    }
    b.zetMinHoogte(h + Tussen);
    b.houdHeel();
    // Because the row carries its own heading index, voegToe does not replace it with the group
    // heading.
    b.herhaalKop = m_tabelKop;
    voegToe(b);
}
