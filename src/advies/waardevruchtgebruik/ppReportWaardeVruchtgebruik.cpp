/*
 * Gathers and prints the usufruct letter for one client and year. lees finds the stored record of
 * that year and works out the client's age on 1 January. It then values a copy of the record again
 * to learn the age the valuation used and any warnings. maak loads the letter text and writes the
 * record's fields, the age notes and the values into a report document; the overload taking a data
 * module reads on its database.
 */
#include "advies/waardevruchtgebruik/ppReportWaardeVruchtgebruik.h"
#include "clients/TDataModuleAdvies.h"

#include "advies/AdviesBriefRegels.h"
#include "advies/AdviesEngines.h"
#include "advies/AdviesModule.h"
#include "advies/AdviesTabellen.h"
#include "advies/PULeeftijd.h"
#include "core/Opmaak.h"
#include "db/Opslag.h"
#include "fiscal/Fiscaal.h"
#include "schema/Velden.h"

namespace ppReportWaardeVruchtgebruik {

namespace W = Veld::WaardeVruchtgebruik;

Afdruk Afdruk::lees(QSqlDatabase db, const AdviesBriefGegevens &g, int jaar)
{
    Afdruk a;
    a.jaar = jaar;
    const AdviesModule::Klant klant = AdviesModule::Klant::uit(g.klant);
    // Only the first record matching the client number and year is used; with none, rec is empty
    // and the letter shows blanks and the requested year.
    a.rec = Opslag::eerste(db, QStringLiteral("WaardeVruchtgebruik"),
                           Opslag::Waar(W::KlantNr, klant.klantNr).gelijk(W::Jaar, jaar));
    a.geslacht = klant.geslacht;
    a.leeftijd = Fiscaal::LeeftijdOpDatum(QDate(jaar, 1, 1), klant.geboortedatum);
    // The age used is not stored: the valuation tells it again from the same record.
    const int code = int(a.rec.geheel(W::Code));
    // heeftCorrectie decides from the code and year alone whether there will be an age to note.
    a.metCorr = PULeeftijd::heeftCorrectie(code, jaar);
    // The valuation works on a copy, so the record printed stays as it was read.
    Rij kopie = a.rec;
    AdviesEngines::WaardeUitkomst uit;
    try {
        AdviesEngines::CalcWaardeVruchtgebruik(kopie, a.leeftijd, a.geslacht, uit);
    } catch (...) {
        a.metCorr = false;
    }
    a.leeftijdCorr = uit.leeftijdCorr;
    a.waarschuwingen = uit.waarschuwingen;
    return a;
}

bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout)
{
    QString brief;
    // Without the letter text no document is made, and fout is left as laadTekst set it.
    if (!AdviesBrief::laadTekst(g, QStringLiteral("QuiraAdviesWaardeVG1.html"), {}, brief, fout))
        return false;
    const Rij &rec = a.rec;
    const int code = int(rec.geheel(W::Code));
    // When the age wasn't settled, all notes are empty, so no age row gets a remark.
    const PULeeftijd t = a.metCorr ? PULeeftijd::toelichting(code, a.geslacht, a.leeftijdCorr) : PULeeftijd();

    Rapport r = AdviesBrief::nieuw(Documentnaam);
    AdviesBrief::kop(r, g);
    AdviesBrief::tekst(r, brief);
    AdviesBrief::Regels f(r);
    f.wit(2);
    // The stored year is used when present; an empty one falls back to the year asked for.
    f.waarde(QStringLiteral("Aangiftejaar"), QString::number(rec.isLeeg(W::Jaar) ? a.jaar : rec.geheel(W::Jaar)));
    f.tekst(QStringLiteral("Soort uitkering:"),
            rec.isLeeg(W::Code) ? QString()
                                : QStringLiteral("code %1: %2").arg(code).arg(AdviesTabellen::PUSoortUitkering(code)));
    f.waarde(QStringLiteral("Geslacht"), PULeeftijd::geslachtTekst(a.geslacht));
    f.waarde(QStringLiteral("Leeftijd op 01-01-%1").arg(a.jaar), QString::number(a.leeftijd), t.leeftijdNotitie());
    f.bedrag(QStringLiteral("Waarde woning"), rec.bedrag(W::WaardeWoning));
    f.bedrag(QStringLiteral("Waarde jaarlijks genotsrecht"), rec.bedrag(W::JaarlijkseUitkering), QStringLiteral("( 4% )"));
    f.waarde(QStringLiteral("Leeftijd oudste"), AdviesBrief::geheelOfLeeg(rec, W::LeeftijdOudste), t.oudste);
    f.waarde(QStringLiteral("Leeftijd jongste"), AdviesBrief::geheelOfLeeg(rec, W::LeeftijdJongste), t.jongste);
    f.waarde(QStringLiteral("Leeftijd waarop de uitkering ingaat"), AdviesBrief::geheelOfLeeg(rec, W::LeeftijdIngangPU));
    f.waarde(QStringLiteral("Looptijd van de uitkering"), AdviesBrief::geheelOfLeeg(rec, W::Looptijd));
    f.wit(1);
    f.bedrag(QStringLiteral("Waarde vruchtgebruik"), rec.bedrag(W::WaardeVruchtgebruik), {}, true);
    f.bedrag(QStringLiteral("Waarde bloot eigendom totaal"), rec.bedrag(W::WaardeBlootEigendom), {}, true);
    // Per bare owner only where there are several; for one it would repeat the total.
    if (rec.geheel(W::AantalBlootEigenaren) > 1) {
        f.wit(2);
        f.waarde(QStringLiteral("Aantal bloot eigenaren"), QString::number(rec.geheel(W::AantalBlootEigenaren)));
        f.bedrag(QStringLiteral("Waarde bloot eigendom per persoon"), rec.bedrag(W::WaardeBlootEigendomPP), {}, true);
    }
    // A valuation that was refused is not a value of 0: the letter says why there is none.
    for (const QString &w : a.waarschuwingen)
        f.melding(w);
    f.wit(4);
    AdviesBrief::slot(r, g);
    // doc is assigned only once the letter is complete; the early return leaves it untouched.
    doc = r.maak();
    return true;
}

} // namespace ppReportWaardeVruchtgebruik

ppReportWaardeVruchtgebruik::Afdruk ppReportWaardeVruchtgebruik::Afdruk::lees(const TDataModuleAdvies &dm, const AdviesBriefGegevens &g, int jaar)
{
    return lees(dm.DatabaseAdvies(), g, jaar);
}
