/*
 * Lays the recorded explanation lines out as a printed report. maak builds the page frame, with
 * the title, the subtitle and a rule in the header and page numbers in the footer. It then writes
 * each sheet's heading, its optional subheading and every line through regel. regel turns each
 * line into one band, with the text on the left and any amount in the euro column.
 */
#include "fiscal/ToelichtingRapport.h"

#include "reports/Formulier.h"
#include "reports/Meting.h"

#include <algorithm>

namespace ToelichtingRapport {

namespace {

// Extra height under every line, so that lines do not touch.
constexpr qreal Tussen = 0.8;
constexpr qreal Inspring = 4; // explanations stand a little in from the amounts they lead to

// The amount in the amount column: "€" and the amount with its cents where it has any.
void zetBedrag(Band &b, const Formulier::Kolommen &k, Currency bedrag, const Letter &letter)
{
    QString tekst = Toelicht::euro(bedrag);
    // Toelicht::euro always begins with "€ ", so cutting two characters leaves only the number.
    tekst.remove(0, 2); // the "€ " goes in its own column
    b.label(k.euro, 0, QStringLiteral("€"), letter);
    // Right-aligned up to bedragTot, so that amounts line up on their last digit.
    b.label(k.euro + 3, 0, tekst, letter, k.bedragTot - k.euro - 3, Qt::AlignRight);
}

void regel(Formulier &f, const ToelichtingRegel &r)
{
    const auto &k = f.kolommen();
    switch (r.soort) {
    case ToelichtingRegel::Soort::Kop:
        f.subkop(r.tekst);
        return;
    case ToelichtingRegel::Soort::Totaal:
        // A total first gets a sum rule, then its own band like a post; a heading uses subkop and
        // never shows an amount.
        f.somLijn();
        break;
    default:
        break;
    }
    const bool uitleg = r.soort == ToelichtingRegel::Soort::Uitleg;
    const Letter letter = uitleg ? Letter{8, false, true} : r.soort == ToelichtingRegel::Soort::Totaal ? Formulier::Vet
                                                                                                       : Formulier::Gewoon;
    Band b;
    const qreal x = uitleg ? Inspring : 0;
    // The text wraps to stop four units before the euro column; h is the height it needs.
    const qreal h = b.memo(x, 0, k.euro - 4 - x, r.tekst, letter);
    if (r.bedrag)
        zetBedrag(b, k, *r.bedrag, letter);
    // The band is at least one line of this letter high, even for empty text.
    b.zetMinHoogte(std::max(h, Meting::regelHoogte(letter)) + Tussen);
    b.houdHeel();
    f.voegToe(b);
}

} // namespace

RapportDocument maak(const QString &ondertitel, const QList<Blad> &bladen)
{
    Rapport r(Documentnaam);
    const qreal breedte = r.breedte();
    r.zetKoptekst([ondertitel, breedte](int, int) {
        Band b;
        b.label(0, 0, Documentnaam, Formulier::Kop);
        b.label(0, 7, ondertitel, Formulier::Gewoon);
        b.lijn(0, 12, breedte, 12, 0.3);
        b.zetMinHoogte(15);
        return b;
    });
    r.zetVoettekst(Rapport::paginaNummerVoet(breedte));
    Formulier f(r);
    bool eerste = true;
    for (const Blad &blad : bladen) {
        if (!eerste) {
            // A near-empty band flagged for a new page, so that each sheet after the first starts
            // its own page.
            Band nieuw(0.1);
            nieuw.nieuwePagina = true;
            f.voegToe(nieuw);
        }
        eerste = false;
        f.groepKop(blad.kop);
        if (!blad.onderkop.isEmpty())
            f.alinea(blad.onderkop);
        for (const ToelichtingRegel &rg : blad.regels)
            regel(f, rg);
        f.eindeGroep();
    }
    // With no sheets, the report still holds one paragraph.
    if (bladen.isEmpty())
        f.alinea(QStringLiteral("Er is geen verkrijger om toe te lichten."));
    return r.maak();
}

} // namespace ToelichtingRapport
