/*
 * Lays out the repayment schedule as a report: bold heading, one band per label and value pair,
 * then either the schedule as fixed-pitch text lines under a ruled header or, without one, the
 * reason in bold, and last the disclaimer. bedrag, regel and kopRegel build fixed-width text so
 * header and rows line up column by column.
 */
#include "advies/AflossingsSchema.h"

#include "core/Currency.h"
#include "core/Opmaak.h"
#include "reports/Band.h"
#include "reports/Meting.h"
#include "reports/Rapport.h"

#include <cmath>

namespace {

const QString Documentnaam = QStringLiteral("AnnuiteitenLening");
const QString Kop = QStringLiteral("Berekening annuiteiten per termijn op basis van de effectieve rente op jaarbasis.");
const QString Voet = QStringLiteral("Bovenstaande bedragen zijn een indicatie waaraan geen rechten kunnen worden ontleend.");

constexpr qreal Rand = 14.817;
const Letter Gewoon{10};
const Letter Vet{10, true};
const Letter Schema{8.5, false, false, false, true};

} // namespace

QString AflossingsSchema::bedrag(long double waarde)
{
    // std::round takes halves away from zero: 0.125 gives 12.5 cents, rounded to 13, printed as
    // 0.13.
    const long double centen = std::round(waarde * 100.0L);
    // Through a Currency of whole cents, so the grouping is the one every amount gets.
    return Opmaak::decimaal(Currency::fromRaw(std::int64_t(centen) * (Currency::Scale / 100)), 2);
}

QString AflossingsSchema::regel(const Snelberekeningen::SchemaRegel &r)
{
    return QString::number(r.termijn).rightJustified(5) + bedrag(r.aflossing).rightJustified(18)
           + bedrag(r.rente).rightJustified(18) + bedrag(r.nettoLast).rightJustified(18)
           + bedrag(r.restschuld).rightJustified(20);
}

// "Termijn" has seven characters and leftJustified does not cut it, so "Aflossing" gets 16 to end
// at column 23, like the 5 + 18 of regel.
QString AflossingsSchema::kopRegel()
{
    return QStringLiteral("Termijn").leftJustified(5) + QStringLiteral("Aflossing").rightJustified(16)
           + QStringLiteral("Rente").rightJustified(18) + QStringLiteral("Netto last").rightJustified(18)
           + QStringLiteral("Restschuld").rightJustified(20);
}

RapportDocument AflossingsSchema::maak() const
{
    Rapport r(Documentnaam, QMarginsF(Rand, 10, Rand, 10));
    r.zetVoettekst(Rapport::paginaNummerVoet(r.breedte()));
    const qreal h = Meting::regelHoogte(Gewoon) + 1;
    {
        Band b(h * 2);
        b.memo(0, 0, r.breedte(), Kop, Vet);
        b.houdHeel();
        r.voegToe(b);
    }
    constexpr qreal Waarde = 115;
    for (const auto &[label, waarde] : gegevens) {
        Band b;
        // The label wraps within the space left of the value column at 115, keeping 3 units clear;
        // a short label still gets a full line height.
        const qreal hoogte = b.memo(0, 0, Waarde - 3, label, Gewoon);
        b.label(Waarde, 0, waarde, Gewoon);
        b.zetMinHoogte(std::max(hoogte, Meting::regelHoogte(Gewoon)) + 1);
        b.houdHeel();
        r.voegToe(b);
    }
    r.voegToe(Band(4));
    // An empty optional means no schedule; reason is printed only if it has text.
    if (regels) {
        Band kop(Meting::regelHoogte(Schema) + 1.5);
        kop.label(0, 0, kopRegel(), Letter{8.5, true, false, false, true});
        kop.lijn(0, Meting::regelHoogte(Schema) + 0.6, r.breedte(), Meting::regelHoogte(Schema) + 0.6);
        QList<Band> rijen;
        rijen.reserve(qsizetype(regels->size()));
        for (const auto &s : *regels) {
            Band b(Meting::regelHoogte(Schema) + 0.3);
            b.label(0, 0, regel(s), Schema);
            rijen << b;
        }
        r.voegLijstToe(kop, rijen);
    } else if (!reden.isEmpty()) {
        Band b;
        b.zetMinHoogte(b.memo(0, 0, r.breedte(), reden, Vet) + 1);
        r.voegToe(b);
    }
    r.voegToe(Band(4));
    Band voet;
    voet.zetMinHoogte(voet.memo(0, 0, r.breedte(), Voet, Gewoon) + 1);
    voet.houdHeel();
    r.voegToe(voet);
    return r.maak();
}
