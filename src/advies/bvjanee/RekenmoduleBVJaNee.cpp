/*
 * Exposes the incorporate-or-not comparison as a module that takes JSON and as a printed letter.
 * calcBVJaNee checks the keys, reads the inputs into a TBVJaNee, runs BerekenBVJaNee and returns
 * inputs and results together with any calculation message. afdrukBVJaNee runs the same
 * calculation and builds the letter on an in-memory database, since no client or stored record is
 * involved.
 */
#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "advies/AdviesAfdruk.h"
#include "advies/bvjanee/ppReportBVJaNee.h"
#include "advies/AdviesEngines.h"
#include "advies/Reken.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

// `rec`, when given, gets the record as calculated (what the window holds and prints).
bool calcBVJaNee(const QJsonObject &in, QJsonObject &uit, QString &fout, AdviesEngines::TBVJaNee *rec = nullptr)
{
    const QString Rec = QStringLiteral("RecBVJaNee");
    // Only the calculator key and RecBVJaNee may appear at the top level; any other key fails with
    // its message in fout.
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Rec}, fout))
        return false;
    const QJsonValue v = in.value(Rec);
    // A missing or null RecBVJaNee is allowed and reads as an empty object; any other non-object
    // value fails.
    if (!v.isUndefined() && !v.isNull() && !v.isObject()) {
        fout = QStringLiteral("RecBVJaNee moet een object zijn");
        return false;
    }
    const QJsonObject o = v.toObject();
    const QStringList invoer{QStringLiteral("jaar"), QStringLiteral("is65plus"), QStringLiteral("winst"),
                             QStringLiteral("ibiszelfstaftr"), QStringLiteral("ibisstartaftr"),
                             QStringLiteral("ibismkbwinstvr"), QStringLiteral("vbloondga")};
    // The results may be given back as they came out; they are computed again.
    const QStringList uitkomsten{QStringLiteral("ibzelfstaftrek"), QStringLiteral("ibstartaftrek"),
                                 QStringLiteral("ibsubtotaal"), QStringLiteral("ibmkbwinstvr"),
                                 QStringLiteral("ibbelwinst"), QStringLiteral("ibpvv"), QStringLiteral("ibsaldo"),
                                 QStringLiteral("vbibpvvbox1"), QStringLiteral("vbbelwinst"), QStringLiteral("vb"),
                                 QStringLiteral("vbsubtotaal"), QStringLiteral("vbibpvvbox2"), QStringLiteral("vbsaldo")};
    // Each key inside must be an input or a result name. Result keys are accepted but never read,
    // since r starts fresh.
    for (const QString &sleutel : o.keys())
        if (!invoer.contains(sleutel) && !uitkomsten.contains(sleutel)) {
            fout = QStringLiteral("onbekend veld RecBVJaNee.%1").arg(sleutel);
            return false;
        }
    AdviesEngines::TBVJaNee r;
    // The || chain stops at the first helper that fails, leaving the later fields unread.
    if (!alsGeheel(o, QStringLiteral("jaar"), r.jaar, fout) || !alsWaarheid(o, QStringLiteral("is65plus"), r.is65plus, fout)
        || !alsBedrag(o, QStringLiteral("winst"), r.winst, fout)
        || !alsWaarheid(o, QStringLiteral("ibiszelfstaftr"), r.ibiszelfstaftr, fout)
        || !alsWaarheid(o, QStringLiteral("ibisstartaftr"), r.ibisstartaftr, fout)
        || !alsWaarheid(o, QStringLiteral("ibismkbwinstvr"), r.ibismkbwinstvr, fout)
        || !alsBedrag(o, QStringLiteral("vbloondga"), r.vbloondga, fout))
        return false;
    QJsonArray meldingen;
    // A calculation fault does not fail the call. Its text becomes the meldingen array, and the
    // output carries whatever r held when the step stopped.
    try {
        AdviesEngines::BerekenBVJaNee(r);
    } catch (const Reken::RekenFout &f) {
        meldingen = foutMelding(f.tekst());
    }
    // The inner object lists every input beside all thirteen results, with amounts through
    // bedragWaarde. Each of its keys passes the key check above if it is sent back.
    uit = QJsonObject{{Rec, QJsonObject{{QStringLiteral("jaar"), r.jaar},
                                        {QStringLiteral("is65plus"), r.is65plus},
                                        {QStringLiteral("winst"), bedragWaarde(r.winst)},
                                        {QStringLiteral("ibiszelfstaftr"), r.ibiszelfstaftr},
                                        {QStringLiteral("ibzelfstaftrek"), bedragWaarde(r.ibzelfstaftrek)},
                                        {QStringLiteral("ibisstartaftr"), r.ibisstartaftr},
                                        {QStringLiteral("ibstartaftrek"), bedragWaarde(r.ibstartaftrek)},
                                        {QStringLiteral("ibsubtotaal"), bedragWaarde(r.ibsubtotaal)},
                                        {QStringLiteral("ibismkbwinstvr"), r.ibismkbwinstvr},
                                        {QStringLiteral("ibmkbwinstvr"), bedragWaarde(r.ibmkbwinstvr)},
                                        {QStringLiteral("ibbelwinst"), bedragWaarde(r.ibbelwinst)},
                                        {QStringLiteral("ibpvv"), bedragWaarde(r.ibpvv)},
                                        {QStringLiteral("ibsaldo"), bedragWaarde(r.ibsaldo)},
                                        {QStringLiteral("vbloondga"), bedragWaarde(r.vbloondga)},
                                        {QStringLiteral("vbibpvvbox1"), bedragWaarde(r.vbibpvvbox1)},
                                        {QStringLiteral("vbbelwinst"), bedragWaarde(r.vbbelwinst)},
                                        {QStringLiteral("vb"), bedragWaarde(r.vb)},
                                        {QStringLiteral("vbsubtotaal"), bedragWaarde(r.vbsubtotaal)},
                                        {QStringLiteral("vbibpvvbox2"), bedragWaarde(r.vbibpvvbox2)},
                                        {QStringLiteral("vbsaldo"), bedragWaarde(r.vbsaldo)}}},
                      {QStringLiteral("meldingen"), meldingen}};
    // rec receives r even after a calculation fault.
    if (rec)
        *rec = r;
    return true;
}

// The comparison as a letter. No client: only the office and the settings come from the store.
int afdrukBVJaNee(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                  QStringList &meldingen, QString &fout)
{
    QJsonObject uit;
    AdviesEngines::TBVJaNee r;
    // 2 means the input was refused; a calculation fault still goes on to the letter, with its
    // message added to meldingen.
    if (!calcBVJaNee(invoer, uit, fout, &r))
        return 2;
    meldingen << meldingTeksten(uit);
    bool gemaakt = false;
    if (!Database::metGeheugenDatabase(
            [&](QSqlDatabase db) {
                const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, 0, o.consulent, o.instellingen, o.datum);
                gemaakt = ppReportBVJaNee::maak(afdruk.brief(), r, doc, fout);
                // The callback returns true even when maak fails; that failure shows only through
                // gemaakt.
                return true;
            },
            fout))
        return 1;
    // 1 covers both a database that could not be used and a letter that was not made.
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_BVJaNee()
{
    Rekenmodule m;
    m.naam = QStringLiteral("BVJaNee");
    m.titel = QStringLiteral("BV - ja of nee ?");
    m.helpPagina = QStringLiteral("bvjanee.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 5;
    m.paneel.naam = QStringLiteral("PanelGoBVJaNee");
    m.paneel.tekst = QStringLiteral(" BV  ja of nee ?");
    // No year choice, no stored table and no client needed, unlike the Bijleenregeling entry.
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcBVJaNee(i, u, f); };
    m.afdrukken = {{QStringLiteral("bvjanee"), {}, afdrukBVJaNee}};
    return m;
}
