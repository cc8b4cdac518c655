/*
 * Prints the borrowing-rule advice letter. lees fetches the first stored record for a client and
 * year. maak loads the letter text, then lays out the heading, the text, each input field the
 * window shows, and the three outcomes, and ends with the closing. When no record exists, the
 * letter is still made from the empty record.
 */
#include "advies/bijleenregeling/Bijleenregeling.h"
#include "advies/AdviesAfdruk.h"

#include "advies/AdviesBriefRegels.h"
#include "core/Opmaak.h"
#include "db/Opslag.h"
#include "schema/Velden.h"

namespace ppReportBijleenregeling {

namespace B = Veld::Bijleenregeling;

Afdruk Afdruk::lees(QSqlDatabase db, qint64 klantNr, int jaar)
{
    Afdruk a;
    a.jaar = jaar;
    // Matches on both client and year; when several records match, the first one is used.
    a.rec = Opslag::eerste(db, QStringLiteral("Bijleenregeling"), Opslag::Waar(B::KlantNr, klantNr).gelijk(B::Jaar, jaar));
    return a;
}

bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout)
{
    QString brief;
    // A missing letter text stops here, with fout set by laadTekst and doc untouched.
    if (!AdviesBrief::laadTekst(g, QStringLiteral("QuiraAdviesBijleenreg1.html"), {}, brief, fout))
        return false;
    const Rij &rec = a.rec;
    const QString jaar = QString::number(a.jaar);
    // Shares are stored as amount fields and shown as percentages through Opmaak::percentage.
    auto procent = [&](const Schema::BedragVeld &veld) { return Opmaak::percentage(rec.bedrag(veld)); };

    Rapport r = AdviesBrief::nieuw(Documentnaam);
    AdviesBrief::kop(r, g);
    AdviesBrief::tekst(r, brief);
    AdviesBrief::Regels f(r);
    f.wit(2);
    f.waarde(QStringLiteral("Aangiftejaar"), jaar);
    f.wit(2);
    f.bedrag(QStringLiteral("Openstaande eigenwoningreserve(s) uit het verleden"), rec.bedrag(B::EWRVerleden));
    f.kop(QStringLiteral("Verkochte woning"));
    f.bedrag(QStringLiteral("Verkoopprijs van de verkochte woning"), rec.bedrag(B::OpbrengstEWOud));
    f.bedrag(QStringLiteral("Verkoopkosten van de verkochte woning"), rec.bedrag(B::VerkoopkostenEWOud));
    f.bedrag(QStringLiteral("Eigenwoningschuld van de verkochte woning"), rec.bedrag(B::EWSchuldOud));
    f.waarde(QStringLiteral("Uw aandeel in de eigendom van de verkochte woning in %"), procent(B::AandeelEWOud));
    f.kop(QStringLiteral("Nieuwe woning"));
    f.bedrag(QStringLiteral("Aankoopprijs van de nieuwe woning"), rec.bedrag(B::AankoopprijsEWNieuw));
    f.bedrag(QStringLiteral("Aankoopkosten van de nieuwe woning"), rec.bedrag(B::AankoopkostenEWNieuw));
    f.bedrag(QStringLiteral("Kosten onderh., verb. en/of afkoop erfpacht van de nieuwe woning"),
             rec.bedrag(B::KostenVerbEWNieuw));
    f.bedrag(QStringLiteral("Schulden i.v.m. onderh., verb. en/of afkoop erfpacht van de nieuwe woning"),
             rec.bedrag(B::SchuldVerbEWNieuw));
    // These year-bearing labels match the ones the window sets in kiesJaar for the same fields.
    f.bedrag(QStringLiteral("Aflossing op de eigenwoningschuld van de nieuwe woning in ") + jaar,
             rec.bedrag(B::AflosEWSchuldNieuw));
    f.bedrag(QStringLiteral("Eigenwoningschuld van de nieuwe woning op 31 december ") + jaar, rec.bedrag(B::EWSchuldNieuw));
    f.waarde(QStringLiteral("Uw aandeel in de eigendom van de nieuwe woning in %"), procent(B::AandeelEWNieuw));
    f.kop(QStringLiteral("Uitkomst"));
    // Only the three outcome rows pass {} and true after the amount.
    f.bedrag(QStringLiteral("Eigenwoningreserve op 31 december ") + jaar, rec.bedrag(B::EWReserveEindjaar), {}, true);
    f.bedrag(QStringLiteral("Box 1 schuld"), rec.bedrag(B::Box1Schuld), {}, true);
    f.bedrag(QStringLiteral("Box 3 schuld"), rec.bedrag(B::Box3Schuld), {}, true);
    f.wit(4);
    AdviesBrief::slot(r, g);
    // doc is set only once the whole letter has been built.
    doc = r.maak();
    return true;
}

} // namespace ppReportBijleenregeling
