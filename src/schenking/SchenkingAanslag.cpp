/*
 * Builds the assessment letter as one report, read entirely from the stored return. The report
 * holds an address and date band placed from the settings, the salutation and opening paragraphs,
 * and the recipient's particulars. It then gives the chain of amounts from the gift down to the
 * tax base, one or two lines of tax due, and the closing with the signature block. Whether the
 * donor pays decides the addressee, the salutation, the "aan"/"van" line and whether the
 * grossed-up total is shown. All of these ask schenkerBetaalt, so they cannot disagree with one
 * another.
 */
#include "schenking/SchenkingAanslag.h"

#include "clients/Ondertekening.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Datum.h"
#include "core/Opmaak.h"
#include "reports/BriefBlok.h"
#include "reports/Formulier.h"
#include "reports/Meting.h"
#include "schenking/SchenkingCodes.h"

namespace {

constexpr qreal PapierRand = 6.35;   // nothing prints closer to the paper's edge
constexpr qreal DatumLinks = 13.758; // the date's place when it is printed on the left
constexpr qreal BriefRand = 13.758;  // left and right margin of the letter's text

// Shorthands so the field names can be written as plain literals; the Rij does the lookup and
// conversion.
QString tekst(const Rij &r, const char *veld) { return r.tekst(QString::fromLatin1(veld)); }
Currency bedrag(const Rij &r, const char *veld) { return r.bedrag(QString::fromLatin1(veld)); }

// A position from the settings in millimetres from the paper's left edge; an empty or too small
// value would print off the paper, so it falls back to the paper's margin.
qreal vanafPapier(const Rij &instellingen, const char *veld)
{
    // The setting is stored as an amount and read as millimetres. A setting of 25 gives 25, while
    // an empty setting gives 0 and is raised to 6.35.
    const qreal mm = double(instellingen.bedrag(QString::fromLatin1(veld)).value());
    return std::max(mm, PapierRand);
}

void adresEnDatum(Rapport &r, const SchenkingAfdrukGegevens &g)
{
    // Band positions start at the letter's left margin, so the paper position is shifted by that
    // margin. A setting of 25 mm gives 25 − 13.758 = 11.242, and the 6.35 floor gives −7.408,
    // which is left of the text but still on the paper.
    const qreal adresX = vanafPapier(g.instellingen, "MargeLinksAdreslabel") - BriefRand;
    // A setting of 1 puts the date at 13.758 − 13.758 = 0, the text's left edge. Any other value
    // lines the date up with the address block.
    const qreal datumX = g.instellingen.geheel(QStringLiteral("DatumLinksRechts")) == 1 ? DatumLinks - BriefRand : adresX;
    Band b;
    const Letter l{10};
    const qreal h = Meting::regelHoogte(l);
    const QStringList adres = SchenkingAanslag::adresBlok(g);
    // The address lines go one line height apart, starting 30 mm down the band.
    for (int i = 0; i < adres.size(); ++i)
        b.label(adresX, 30 + i * h, adres[i], l);
    b.label(datumX, 75, tekst(g.consulent, "INT_Woonplaats") + QStringLiteral(", ") + Opmaak::langeDatum(g.vandaag), l);
    // The band is made at least 88 mm high, so the salutation starts below both the address block
    // and the date at 75 mm.
    b.zetMinHoogte(88);
    r.voegToe(b);
}

// A line of tax due: caption, the reason beside it, and the amount, framed when it is the
// amount that applies.
void teBetalenRegel(Rapport &r, const Formulier::Kolommen &k, const QString &label, const QString &reden, Currency waarde,
                    bool kader)
{
    const Letter l = Formulier::Vet;
    const qreal h = Meting::regelHoogte(l);
    const qreal boven = 1.2; // room for the frame
    Band b;
    // memo wraps the text in the given width and answers the height it took. The caption wraps
    // before the amount's column, and the reason wraps between the amount's column and the euro
    // sign.
    qreal hoogte = b.memo(0, boven, k.waarde - 3, label, l);
    if (!reden.isEmpty())
        hoogte = std::max(hoogte, b.memo(k.waarde, boven, k.euro - k.waarde - 4, reden, l));
    b.label(k.euro, boven, QStringLiteral("€"), l);
    b.label(k.euro + 3, boven, Formulier::euro(waarde), l, k.bedragTot - k.euro - 3, Qt::AlignRight);
    if (kader)
        b.kader(QRectF(k.euro - 1.5, boven - 1, k.bedragTot - k.euro + 3, h + 2), 0.3);
    // The frame runs from 0.2 to h + 2.2 while the band is at least h + 2.8 high, so the frame
    // stays inside the band with 0.6 to spare. A wrapped caption or reason makes the band taller
    // instead.
    b.zetMinHoogte(boven + std::max(hoogte, h) + 1.6);
    // houdHeel keeps the caption, reason and amount on one page.
    b.houdHeel();
    r.voegToe(b);
}

} // namespace

namespace SchenkingAanslag {

bool schenkerBetaalt(const Rij &algemeen)
{
    // Only the value 1 means the donor pays. An empty field or any other value means the recipient
    // pays.
    return algemeen.geheel(QStringLiteral("WieBetaaldSchenkingsrecht")) == 1;
}

QString geslachtGeadresseerde(const SchenkingAfdrukGegevens &g)
{
    const Rij &alg = g.aangifte.algemeen;
    // The donor's sex comes from the client record and the recipient's from the return's own
    // fields, matching whose address adresBlok prints.
    return schenkerBetaalt(alg) ? tekst(g.aangifte.klant, "Geslacht") : tekst(alg, "VerkGeslacht");
}

QStringList adresBlok(const SchenkingAfdrukGegevens &g)
{
    const Rij &alg = g.aangifte.algemeen;
    const Rij &klant = g.aangifte.klant;
    const QString titel = BriefBlok::titelAdres(geslachtGeadresseerde(g));
    // Both branches answer exactly four lines: the donor's lines come from the client record and
    // the recipient's from the return. The title in front of the name follows the same party's
    // sex.
    if (schenkerBetaalt(alg))
        return {titel + TDataModuleAdvies::CalcZoeknaam(klant), TDataModuleAdvies::CalcAdres(klant),
                Opmaak::postcode(tekst(klant, "Postcode")) + QStringLiteral("  ") + tekst(klant, "Woonplaats").toUpper(),
                tekst(klant, "Land").toUpper()};
    return {titel + tekst(alg, "VerkNaam"), tekst(alg, "VerkAdres"),
            Opmaak::postcode(tekst(alg, "VerkPostcode")) + QStringLiteral("  ") + tekst(alg, "VerkWoonplaats").toUpper(),
            tekst(alg, "VerkLand").toUpper()};
}

QString vanAan(const SchenkingAfdrukGegevens &g)
{
    const Rij &alg = g.aangifte.algemeen;
    return schenkerBetaalt(alg) ? QStringLiteral("aan ") + tekst(alg, "VerkNaam")
                                : QStringLiteral("van ") + TDataModuleAdvies::CalcZoeknaam(g.aangifte.klant);
}

RapportDocument maak(const SchenkingAfdrukGegevens &g)
{
    const Rij &alg = g.aangifte.algemeen;
    // The text has 13.758 mm side margins, while the top and bottom use only the paper margin,
    // since the address band places its own content vertically.
    Rapport r(Documentnaam, QMarginsF(BriefRand, PapierRand, BriefRand, PapierRand));
    Formulier::Kolommen k;
    // Columns in millimetres from the text margin. With these values a due-line caption wraps
    // within 49, its reason fills 52 to 126, the euro sign sits at 130, and the amount is
    // right-aligned from 133 to 158.
    k.waarde = 52;
    k.euro = 130;
    k.bedragTot = 158;
    k.teken = 160;
    Formulier f(r, k);
    const Letter brief{10};

    adresEnDatum(r, g);
    f.alinea(BriefBlok::aanhef(geslachtGeadresseerde(g)), brief);
    f.wit(3);
    f.alinea(QStringLiteral("Wij hebben de aangifte Schenkbelasting opgesteld, wegens de schenking"), brief);
    f.alinea(vanAan(g), brief);
    f.wit(2);
    f.alinea(QStringLiteral("Hieronder treft u een aantal gegevens aan die gebruikt werden om uw aanslag te berekenen."), brief);
    f.wit(4);

    f.veld(QStringLiteral("Verkrijger"), tekst(alg, "VerkNaam"));
    f.veld(QStringLiteral("Sofi-nummer"), tekst(alg, "VerkSofinummer"));
    f.veld(QStringLiteral("Geboortedatum"), Datum::toonDatumStreep(alg.datum(QStringLiteral("VerkGeboortedatum"))));
    // The field row has no caption; it shows only the relationship text for the recipient's group
    // code.
    f.veld(QString(), SchenkingCodes::verwantschapTekst(alg.geheel(QStringLiteral("VerkGroep"))));
    f.wit(3);

    f.bedrag(QStringLiteral("Verkrijging"), bedrag(alg, "Subtotaal"));
    // The earlier-gifts lines and their subtotal show only when that amount is above zero. With
    // zero, "Verkrijging" leads straight to the exemption.
    if (bedrag(alg, "EerdereSchBedrag") > Currency()) {
        f.bedrag(QStringLiteral("Totaal eerdere schenkingen"), bedrag(alg, "EerdereSchBedrag"), QStringLiteral("+"));
        f.somLijn();
        f.bedrag(QStringLiteral("Totaal verkrijging"), bedrag(alg, "TotaalSchenkingNetto"));
    }
    // The donor pays the tax too, so the tax itself is part of the gift.
    if (schenkerBetaalt(alg))
        f.bedrag(QStringLiteral("Totaal verkrijging, gebruteerd"), bedrag(alg, "TotaalSchenkingBruto"));
    f.bedragMet(QStringLiteral("Vrijstelling"), tekst(alg, "VrijstellingReden"), bedrag(alg, "Vrijstelling"), QStringLiteral("-"));
    f.somLijn();
    f.bedrag(QStringLiteral("Belastinggrondslag"), bedrag(alg, "Belastinggrondslag"));
    f.wit(2);

    // The frame marks the amount that is due: the corrected one when a correction changed it.
    const bool gecorrigeerd = bedrag(alg, "CorrectTeBetalen") != bedrag(alg, "TotaalTeBetalen");
    // The frame goes on the computed amount only when no correction applies. Otherwise it moves to
    // the corrected line below, so exactly one amount is framed.
    teBetalenRegel(r, k, QStringLiteral("Af te dragen schenkbelasting"), QString(), bedrag(alg, "TotaalTeBetalen"),
                   !gecorrigeerd);
    if (gecorrigeerd)
        teBetalenRegel(r, k, QStringLiteral("Gecorrigeerd"), tekst(alg, "CorrectieReden"), bedrag(alg, "CorrectTeBetalen"),
                       true);
    f.wit(8);

    f.alinea(QStringLiteral("Indien de inspecteur om welke reden dan ook afwijkt, verzoeken wij u contact met ons op te nemen."),
             brief);
    f.wit(3);
    f.alinea(QStringLiteral("Uiteraard altijd bereid tot het geven van nadere informatie, tekenen wij,"), brief);
    f.wit(3);
    f.alinea(QStringLiteral("hoogachtend,"), brief);
    f.wit(10);
    // The signature block arrives as separate lines and is printed as one paragraph with line
    // breaks.
    f.alinea(FillMemoOndertekening(Consulentgegevens::uitRij(g.consulent)).join(QLatin1Char('\n')), brief);
    return r.maak();
}

} // namespace SchenkingAanslag
