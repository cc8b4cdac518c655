/*
 * Lays out the figure rows of an advice letter on a Rapport, each as its own Band added at once.
 * The public row kinds build their band directly, except bedrag and waarde, which pass to rij. rij
 * puts the caption left of the Euro column, an optional "€" at Euro, and the value right-aligned
 * ending at Tot.
 */
#include "advies/AdviesBriefRegels.h"

#include "advies/AdviesAfdruk.h"
#include "core/Opmaak.h"
#include "reports/Meting.h"

namespace AdviesBrief {

namespace {
Letter letter(bool vet) { return Letter{Brief.punten, vet}; }
} // namespace

void Regels::rij(const QString &label, const QString &euro, const QString &waarde, const QString &toelichting, bool vet)
{
    const Letter l = letter(vet);
    Band b;
    // The caption wraps 3 mm short of the "€", so it is at most 109 mm wide.
    qreal h = b.memo(0, 0, Euro - 3, label, l);
    if (!euro.isEmpty())
        b.label(Euro, 0, euro, l);
    // The value's box runs from 115 to 142 mm, so it is 27 mm wide.
    b.label(Euro + 3, 0, waarde, l, Tot - Euro - 3, Qt::AlignRight);
    if (!toelichting.isEmpty())
        h = std::max(h, b.memo(Toelichting, 0, m_r.breedte() - Toelichting, toelichting, l));
    // A one-line caption beside a two-line note takes the note's height; a row is never lower than
    // one line.
    b.zetMinHoogte(std::max(h, Meting::regelHoogte(l)) + 0.8);
    b.houdHeel();
    m_r.voegToe(b);
}

void Regels::bedrag(const QString &label, Currency waarde, const QString &toelichting, bool vet)
{
    rij(label, QStringLiteral("€"), Opmaak::bedrag(waarde), toelichting, vet);
}

void Regels::waarde(const QString &label, const QString &w, const QString &toelichting, bool vet)
{
    rij(label, {}, w, toelichting, vet);
}

void Regels::tekst(const QString &label, const QString &waarde)
{
    const Letter l = letter(false);
    Band b;
    const qreal h = std::max(b.memo(0, 0, TekstWaarde - 3, label, l),
                             b.memo(TekstWaarde, 0, m_r.breedte() - TekstWaarde, waarde, l));
    b.zetMinHoogte(std::max(h, Meting::regelHoogte(l)) + 0.8);
    b.houdHeel();
    m_r.voegToe(b);
}

void Regels::melding(const QString &tekst)
{
    Letter l = letter(false);
    l.cursief = true;
    Band b;
    // Line breaks become spaces, so the remark flows as one paragraph.
    const qreal h = b.memo(0, 1, m_r.breedte(), QString(tekst).replace(u'\n', u' '), l);
    b.zetMinHoogte(h + 2);
    b.houdHeel();
    m_r.voegToe(b);
}

void Regels::kop(const QString &titel)
{
    const Letter l = letter(true);
    Band b;
    b.label(0, 2, titel, l);
    b.zetMinHoogte(2 + Meting::regelHoogte(l) + 0.8);
    b.houdBijVolgende = true;
    m_r.voegToe(b);
}

void Regels::wit(qreal mm) { m_r.voegToe(Band(mm)); }

} // namespace AdviesBrief
