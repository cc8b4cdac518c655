/*
 * Lays out the assessment letter for one recipient and, in alle, the letters for all recipients in
 * one document. maak sets up a Rapport with a page-number footer and a Formulier with fixed value,
 * euro, amount and sign columns. It has adresEnDatum add the address band first, then writes the
 * salutation, the recipient's details and the calculation lines in print order. Each optional line
 * depends on the recipient's own fields or on the return's totals row. Every figure comes
 * precomputed from a row or from TDataModuleSuccessie: nothing is summed here, and the + and -
 * signs only mark how the lines relate.
 */
#include "successie/ppReportAanslag.h"

#include "clients/Ondertekening.h"
#include "core/Datum.h"
#include "core/Opmaak.h"
#include "reports/BriefBlok.h"
#include "reports/Formulier.h"
#include "reports/Meting.h"
#include "successie/SuccessieCodes.h"
#include "successie/TDataModuleSuccessie.h"

#include <algorithm>

namespace {

constexpr qreal PapierRand = 6.35;     // nothing prints closer to the paper's edge
constexpr qreal DatumLinks = 13.758;   // the date's place when it is printed on the left
constexpr qreal BriefRand = 13.758;    // left and right margin of the letter's text
constexpr qreal MaxAdresRand = 130;    // leaves an address block at least 73 mm wide

// Shorthands that take field names as Latin-1 C strings for amount and boolean reads on a row.
Currency bedrag(const Rij &r, const char *veld) { return r.bedrag(QString::fromLatin1(veld)); }
bool waar(const Rij &r, const char *veld) { return r.waar(QString::fromLatin1(veld)); }

// Returns the first totals row, or an empty Rij when the return has none, so callers can read its
// fields without a size check.
Rij totaalRij(const AfdrukGegevens &g)
{
    return g.aangifte.totaal.isEmpty() ? Rij() : g.aangifte.totaal.first();
}

// A position from the settings in millimetres from the paper's left edge. An empty or too small
// value would print off the paper, a too large one would leave no room for the address: both are
// brought within the page.
qreal vanafPapier(const Rij &instellingen, const char *veld)
{
    const qreal mm = double(instellingen.bedrag(QString::fromLatin1(veld)).value());
    // Example: a setting of 0 becomes 6.35, 200 becomes 130, and 40 stays 40.
    return std::clamp(mm, PapierRand, MaxAdresRand);
}

// A recipient counts as free of duty only as a legatee whose legacy is marked free of duty; the
// letter then adds the secondary duty line and the incl./excl. suffixes on the two tax lines.
bool vrijVanRecht(const Rij &e) { return waar(e, "IsLegataris") && waar(e, "LegaatVrijVanRecht"); }

QString overledene(const Rij &klant)
{
    // Any Geslacht other than M or V gets the combined title.
    const QString geslacht = klant.tekst(QStringLiteral("Geslacht"));
    QString s = geslacht == QStringLiteral("M") ? QStringLiteral("de heer ")
              : geslacht == QStringLiteral("V") ? QStringLiteral("mevrouw ")
                                                : QStringLiteral("de heer/mevrouw ");
    s += klant.tekst(QStringLiteral("Voorletters")) + QLatin1Char(' ');
    // The infix and its trailing space are added only when present, so no double space appears
    // between initials and surname.
    if (!klant.tekst(QStringLiteral("Tussenvoegsel")).isEmpty())
        s += klant.tekst(QStringLiteral("Tussenvoegsel")) + QLatin1Char(' ');
    s += klant.tekst(QStringLiteral("Achternaam")) + QStringLiteral(", geboren ")
        + Datum::toonDatumStreep(klant.datum(QStringLiteral("Geboortedatum"))) + QStringLiteral(", overleden op ")
        + Datum::toonDatumStreep(klant.datum(QStringLiteral("Overlijdensdatum"))) + QLatin1Char('.');
    return s;
}

void adresEnDatum(Rapport &r, const AfdrukGegevens &g, const Rij &e)
{
    // Settings are measured from the paper edge while the report's left margin is BriefRand, so
    // subtracting it gives the band position. With the setting at its maximum 130, adresX is
    // 116.242 and the address width below is 210 - 6.35 - 13.758 - 116.242 = 73.65.
    const qreal adresX = vanafPapier(g.instellingen, "MargeLinksAdreslabel") - BriefRand;
    // DatumLinksRechts 1 puts the date at DatumLinks, which equals BriefRand, so at band x 0; any
    // other value aligns the date with the address.
    const qreal datumX = g.instellingen.geheel(QStringLiteral("DatumLinksRechts")) == 1 ? DatumLinks - BriefRand : adresX;
    Band b;
    const Letter l{10};
    // Long names and places wrap within the paper instead of running off it.
    const qreal adresBreed = 210 - PapierRand - BriefRand - adresX;
    // The address starts 30 below the band's top; y then tracks the bottom of the lines written so
    // far.
    qreal y = 30;
    const QStringList regels{
        BriefBlok::titelAdres(e.tekst(QStringLiteral("Geslacht"))) + e.tekst(QStringLiteral("Naam")),
        e.tekst(QStringLiteral("Adres")),
        Opmaak::postcode(e.tekst(QStringLiteral("Postcode"))) + QStringLiteral("  ") + e.tekst(QStringLiteral("Woonplaats")).toUpper(),
        e.tekst(QStringLiteral("Land")).toUpper()};
    for (const QString &regel : regels)
        y += std::max(b.memo(adresX, y, adresBreed, regel, l), Meting::regelHoogte(l));
    // The date goes at least 75 down and 8 below the address, wrapping within the width right of
    // datumX.
    b.memo(datumX, std::max(75.0, y + 8), 210 - PapierRand - BriefRand - datumX,
           g.consulent.tekst(QStringLiteral("INT_Woonplaats")) + QStringLiteral(", ") + Opmaak::langeDatum(g.vandaag), l);
    // The band reserves at least 88, and 20 below the address; houdHeel keeps the address and date
    // together on one page.
    b.zetMinHoogte(std::max(88.0, y + 20));
    b.houdHeel();
    r.voegToe(b);
}

} // namespace

namespace ppReportAanslag {

QString vruchtgebruikTitel(const AfdrukGegevens &g)
{
    // The totals row's legacy of usufruct, counted in whole euros, chooses the caption: zero or
    // less gives the cash-value caption, anything above gives the legacy caption.
    return bedrag(totaalRij(g), "TotaalLegaatVanVruchtgebr").euros(Rounding::HalfEvenEuro) <= 0
        ? QStringLiteral("Vruchtgebruik / contante waarde")
        : QStringLiteral("Vruchtgebruik over legaat");
}

QString vruchtgebruikTeken(const AfdrukGegevens &g, const Rij &e)
{
    // Without a legacy of usufruct in the totals, group 1 adds the value and every other group
    // subtracts it.
    if (bedrag(totaalRij(g), "TotaalLegaatVanVruchtgebr").euros(Rounding::HalfEvenEuro) <= 0)
        return e.geheel(QStringLiteral("Groep")) == 1 ? QStringLiteral("+") : QStringLiteral("-");
    // With a legacy, a recipient subtracts only when the 100 percent flag is not set and their own
    // legacy of usufruct does not reach a whole euro; for example LegaatVanVruchtgebr 0.30 without
    // the flag gives -.
    if (!waar(e, "LegaatvVrGebr100Perc") && bedrag(e, "LegaatVanVruchtgebr").euros(Rounding::HalfEvenEuro) <= 0)
        return QStringLiteral("-");
    return QStringLiteral("+");
}

RapportDocument maak(const AfdrukGegevens &g, const Rij &e)
{
    // The left and right margins are BriefRand, the top and bottom PapierRand; adresEnDatum relies
    // on this left margin when it converts paper positions.
    Rapport r(Documentnaam, QMarginsF(BriefRand, PapierRand, BriefRand, PapierRand));
    r.zetVoettekst(Rapport::paginaNummerVoet(r.breedte()));
    // Column positions for the value text, the euro sign, the end of the amounts and the sign,
    // which sits 2 right of where amounts end.
    Formulier::Kolommen k;
    k.waarde = 52;
    k.euro = 130;
    k.bedragTot = 158;
    k.teken = 160;
    Formulier f(r, k);
    const Rij totaal = totaalRij(g);
    const Letter brief{10};

    // The address band is added before anything else so that it heads the first page, above the
    // salutation.
    adresEnDatum(r, g, e);
    f.alinea(BriefBlok::aanhef(e.tekst(QStringLiteral("Geslacht"))), brief);
    f.wit(3);
    f.alinea(QStringLiteral("Wij hebben de aangifte Erfbelasting opgesteld wegens het overlijden van"), brief);
    f.alinea(overledene(g.aangifte.klant), brief);
    f.wit(2);
    f.alinea(QStringLiteral("Hieronder treft u een aantal gegevens aan die gebruikt werden om uw aanslag te berekenen."), brief);
    f.wit(4);

    f.veld(QStringLiteral("Verkrijger"), e.tekst(QStringLiteral("Naam")));
    f.veld(QStringLiteral("Sofi-nummer"), e.tekst(QStringLiteral("Sofinummer")));
    f.veld(QStringLiteral("Geboortedatum"), Datum::toonDatumStreep(e.datum(QStringLiteral("Geboortedatum"))));
    f.veld(QStringLiteral("Verwantschap"), SuccessieCodes::verwantschapTekst(e.geheel(QStringLiteral("Groep"))));
    // The pension and partner lines appear only when present: a yearly pension above zero, and a
    // non-empty partner name.
    if (bedrag(e, "PensioenJaarlijks") > Currency())
        f.bedrag(QStringLiteral("Toegekend jaarlijks pensioen"), bedrag(e, "PensioenJaarlijks"));
    if (!e.tekst(QStringLiteral("Partner_Naam")).isEmpty()) {
        f.veld(QStringLiteral("Naam echtgenoot"), e.tekst(QStringLiteral("Partner_Naam")));
        f.veld(QStringLiteral("Sofi-nummer"), e.tekst(QStringLiteral("Partner_Sofinummer")));
    }
    f.wit(3);

    const bool vvr = vrijVanRecht(e);
    // An heir's line shows the share as text together with the heirs' total, and prints the
    // recipient's own Verkrijging as the amount.
    if (waar(e, "IsErfgenaam"))
        f.bedragMet(QStringLiteral("Erfdeel"),
                    TDataModuleSuccessie::CalcErfdeel(e) + QStringLiteral(" deel van € ")
                        + Formulier::euro(bedrag(totaal, "TotaleVerkrijgErfgenamen")),
                    bedrag(e, "Verkrijging"), QStringLiteral("+"));
    if (bedrag(e, "WaardeVruchtgebrContanteW") > Currency())
        f.bedrag(vruchtgebruikTitel(g), bedrag(e, "WaardeVruchtgebrContanteW"), vruchtgebruikTeken(g, e));
    // The caption says free of duty or taxed only when the legacy has a non-zero value; the amount
    // printed comes from TDataModuleSuccessie, not from LegaatWaarde.
    if (waar(e, "IsLegataris")) {
        QString legaat = QStringLiteral("Legaat");
        if (!bedrag(e, "LegaatWaarde").isZero())
            legaat += waar(e, "LegaatVrijVanRecht") ? QStringLiteral(" (vrij van recht)") : QStringLiteral(" (belast)");
        f.bedrag(legaat, TDataModuleSuccessie::CalcTotaalLegaatLegaatvVrgebr(e), QStringLiteral("+"));
    }
    if (vvr)
        f.bedrag(QStringLiteral("Secundair recht"), bedrag(e, "LegaatBelastingVVR"), QStringLiteral("+"));
    const Currency fictief = TDataModuleSuccessie::CalcTotaalFictVerLastbev(e);
    if (!fictief.isZero())
        f.bedrag(QStringLiteral("Fictieve verkrijgingen"), fictief, QStringLiteral("+"));
    const Currency correctie = bedrag(e, "ErfdeelCorrectieWaarde");
    // The sign tells the direction, so the amount itself prints without its minus: "-500 -"
    // would read as an addition.
    if (!correctie.isZero())
        f.bedrag(QStringLiteral("Correctie op de verkrijging"), correctie < Currency() ? -correctie : correctie,
                 correctie < Currency() ? QStringLiteral("-") : QStringLiteral("+"));
    // The sum line closes the additions; Totale verkrijging is read from the row, not added up
    // here.
    f.somLijn();
    f.bedrag(QStringLiteral("Totale verkrijging"), bedrag(e, "TotaalVerkrijging"), {}, Formulier::Vet);
    // Each business succession flag adds a conserved-value line here and a matching tax line after
    // the calculated tax.
    const bool kwijtschelding = waar(e, "BedrijfsopvFacKwijtsch");
    const bool uitstel = waar(e, "BedrijfsopvFacUitstel");
    if (kwijtschelding)
        f.bedrag(QStringLiteral("Voorwaardelijk onbelast geconserveerde waarde"), bedrag(e, "OnbelastGeconsWaarde"));
    if (uitstel)
        f.bedrag(QStringLiteral("Belast geconserveerde waarde"), bedrag(e, "BelastGeconsWaarde"));
    // Only with a positive pension imputation are the original exemption and the imputation shown
    // before the net exemption.
    if (bedrag(e, "VrijstCorrPensioenImp") > Currency()) {
        f.bedrag(QStringLiteral("Vrijstelling"), bedrag(e, "VrijstellingOrg"));
        f.bedrag(QStringLiteral("Imputatie pensioen"), bedrag(e, "VrijstCorrPensioenImp"), QStringLiteral("-"));
    }
    f.bedrag(QStringLiteral("Vrijstelling"), bedrag(e, "Vrijstelling"), QStringLiteral("-"));
    f.somLijn();
    f.bedrag(QStringLiteral("Belastinggrondslag"), bedrag(e, "Belastinggrondslag"), {}, Formulier::Vet);
    f.wit(2);
    f.bedrag(QStringLiteral("Berekende erfbelasting") + (vvr ? QStringLiteral(" (incl. secundair recht)") : QString()),
             bedrag(e, "TotaalBerekend"));
    if (kwijtschelding)
        f.bedrag(QStringLiteral("Belasting over voorwaardelijk onbelast geconserveerde waarde"), bedrag(e, "OnbelastGeconsBel"));
    if (uitstel)
        f.bedrag(QStringLiteral("Belasting over belast geconserveerde waarde"), bedrag(e, "BelastGeconsBel"));
    const Currency betaald = bedrag(e, "FicVerBelTotaal");
    const Currency voorlopig = bedrag(e, "VoorlopigeAanslag");
    // Paid and provisional tax print as one sum. The line appears when paid tax is positive or
    // when there is any provisional assessment, even a negative one.
    if (betaald > Currency() || !voorlopig.isZero())
        f.bedrag(QStringLiteral("Betaalde en te verrekenen belasting"), betaald + voorlopig);
    f.somLijn();
    f.bedrag(QStringLiteral("Af te dragen erfbelasting") + (vvr ? QStringLiteral(" (excl. secundair recht)") : QString()),
             bedrag(e, "TotaalTeBetalen"), {}, Letter{9, true});
    f.wit(6);

    f.alinea(QStringLiteral("Indien de inspecteur om welke reden dan ook afwijkt, verzoeken wij u contact met ons op te nemen."),
             brief);
    f.wit(3);
    f.alinea(QStringLiteral("Uiteraard altijd bereid tot het geven van nadere informatie, tekenen wij,"), brief);
    f.wit(3);
    f.alinea(QStringLiteral("hoogachtend,"), brief);
    f.wit(10);
    // The consultant's signature lines, built from the consultant row and joined into one
    // paragraph.
    f.alinea(FillMemoOndertekening(Consulentgegevens::uitRij(g.consulent)).join(QLatin1Char('\n')), brief);
    return r.maak();
}

RapportDocument alle(const AfdrukGegevens &g)
{
    RapportDocument doc;
    doc.titel = Documentnaam;
    // Letters follow the table order of the recipients. Each maak call builds its own Rapport, and
    // only its pages are taken over into this document.
    for (const Rij &e : g.aangifte.erfgenamen) {
        if (e.geheel(QStringLiteral("Groep")) == 99)
            continue;
        doc.paginas.append(maak(g, e).paginas);
    }
    return doc;
}

} // namespace ppReportAanslag
