#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

bool calcHoeLangMiljoen(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    const QString Algemeen = QStringLiteral("AdvAlgemeen");
    const QString Miljoen = QStringLiteral("AdvMiljoen");
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Klanten, Algemeen, Miljoen}, fout))
        return false;
    KlantInvoer k;
    Rij algemeen;
    QList<Rij> potten;
    if (!leesKlant(in, k, fout) || !leesRijUit(in, Algemeen, algemeen, fout, Nummer::Zonder) || !leesRijenUit(in, Miljoen, potten, fout))
        return false;
    const bool metAlgemeen = in.contains(Algemeen) && !in.value(Algemeen).isNull();
    vulKlantNr(algemeen, k);
    for (Rij &p : potten)
        vulKlantNr(p, k);
    if (!vulNummers(potten, fout))
        return false;
    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            const Klant klant = bewaarKlant(db, k, metAlgemeen ? algemeen.geheel(KlantNr) : k.klantNr);
            if (metAlgemeen)
                Database::voegToe(db, Algemeen, algemeen);
            for (const Rij &p : potten)
                Database::voegToe(db, Miljoen, p);
            OpnameMeldingen m;
            AdviesModule::Miljoen r;
            AdviesModule::CalcAdvMiljoen(db, klant, m, r);
            QJsonArray rijen;
            for (const Rij &p : Opslag::lees(db, Miljoen, {}, {Nr}))
                rijen.append(naarJson(Miljoen, p));
            uit = QJsonObject{{Algemeen, r.algemeen.rowid() ? QJsonValue(naarJson(Algemeen, r.algemeen, Nummer::Zonder)) : QJsonValue()},
                              {Miljoen, rijen},
                              {QStringLiteral("meldingen"), JsonRij::meldingen(m)}};
            return true;
        },
        fout);
}

} // namespace

Rekenmodule rekenmodule_HoeLangMiljoen()
{
    Rekenmodule m;
    m.naam = QStringLiteral("HoeLangMiljoen");
    m.titel = QStringLiteral("Hoe lang duurt een miljoen ?");
    m.helpPagina = QStringLiteral("berekeningen.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 6;
    m.paneel.naam = QStringLiteral("PanelGoHoeLangMiljoen");
    m.paneel.tekst = QStringLiteral(" Hoe lang duurt een miljoen ?");
    m.paneel.klantNodig = true;
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("AdvMiljoen"), QStringLiteral("AdvAlgemeen")}, QStringLiteral("Gegevens Hoe lang duurt een miljoen ?"), 6};
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcHoeLangMiljoen;
    return m;
}
