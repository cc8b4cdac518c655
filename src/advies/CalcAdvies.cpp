#include "advies/CalcAdvies.h"

#include "advies/AdviesModule.h"
#include "advies/Reken.h"
#include "calculators/Snelberekeningen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using AdviesModule::Klant;
using namespace Snelberekeningen;

const QString Calculator = QStringLiteral("calculator");
const QString Klanten = QStringLiteral("Klanten");
const QString KlantNr = QStringLiteral("KlantNr");
const QString Nr = QStringLiteral("Nr");
const QString Jaar = QStringLiteral("Jaar");

// Tables whose rows carry no number of their own in this interface.
bool heeftNr(const QString &tabel)
{
    return tabel != QLatin1String("MiddelingTotaal") && tabel != QLatin1String("WaardePU")
           && tabel != QLatin1String("Bijleenregeling") && tabel != QLatin1String("AdvAlgemeen");
}

QJsonObject naarJson(const QString &tabel, const Rij &rij)
{
    QJsonObject o = JsonRij::vanRij(tabel, rij);
    if (!heeftNr(tabel))
        o.remove(Nr);
    return o;
}

// One row object of `tabel` from the input (absent or null: an empty row).
bool leesRij(const QJsonObject &obj, const QString &tabel, Rij &rij, QString &fout)
{
    if (!heeftNr(tabel) && obj.contains(Nr)) {
        fout = QStringLiteral("onbekend veld %1.Nr").arg(tabel);
        return false;
    }
    return JsonRij::naarRij(tabel, obj, rij, &fout);
}

bool leesRijUit(const QJsonObject &in, const QString &tabel, Rij &rij, QString &fout)
{
    const QJsonValue v = in.value(tabel);
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isObject()) {
        fout = QStringLiteral("%1 moet een object zijn").arg(tabel);
        return false;
    }
    return leesRij(v.toObject(), tabel, rij, fout);
}

bool leesRijenUit(const QJsonObject &in, const QString &tabel, QList<Rij> &rijen, QString &fout)
{
    const QJsonValue v = in.value(tabel);
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isArray()) {
        fout = QStringLiteral("%1 moet een lijst van objecten zijn").arg(tabel);
        return false;
    }
    for (const QJsonValue &e : v.toArray()) {
        if (!e.isObject()) {
            fout = QStringLiteral("%1 moet een lijst van objecten zijn").arg(tabel);
            return false;
        }
        Rij r;
        if (!leesRij(e.toObject(), tabel, r, fout))
            return false;
        rijen << r;
    }
    return true;
}

// An integer option such as "jaar" or "periode": absent or null gives the default.
bool leesOptie(const QJsonObject &in, const QString &sleutel, int standaard, int &uit, QString &fout)
{
    const QJsonValue v = in.value(sleutel);
    if (v.isUndefined() || v.isNull()) {
        uit = standaard;
        return true;
    }
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || std::fabs(d) > 2147483647.0) {
        fout = QStringLiteral("%1 moet een geheel getal zijn").arg(sleutel);
        return false;
    }
    uit = int(d);
    return true;
}

// The client row and the client number every row takes when it names none.
struct KlantInvoer {
    Rij rij;
    qint64 klantNr = 1;
};

bool leesKlant(const QJsonObject &in, KlantInvoer &k, QString &fout)
{
    if (!leesRijUit(in, Klanten, k.rij, fout))
        return false;
    if (!k.rij.isLeeg(QStringLiteral("Klantnr")))
        k.klantNr = k.rij.geheel(QStringLiteral("Klantnr"));
    return true;
}

// Stores the client (when given) and answers the client the module works for: the number of
// the calculated rows, so that the rows given are the rows calculated.
Klant bewaarKlant(QSqlDatabase db, KlantInvoer k, qint64 klantNr)
{
    // Stored also when none was given: records are only ever kept for a client in the store.
    k.rij.zet(QStringLiteral("Klantnr"), klantNr);
    Database::voegToe(db, Klanten, k.rij);
    return Klant::uit(k.rij);
}

void vulKlantNr(Rij &rij, const KlantInvoer &k)
{
    if (rij.isLeeg(KlantNr))
        rij.zet(KlantNr, k.klantNr);
}

// Numbers for rows without one: the smallest not yet taken, in the order of the rows.
bool vulNummers(QList<Rij> &rijen, QString &fout)
{
    QSet<qint64> bezet;
    for (const Rij &r : rijen)
        if (!r.isLeeg(Nr)) {
            if (bezet.contains(r.geheel(Nr))) {
                fout = QStringLiteral("Nr %1 komt twee keer voor").arg(r.geheel(Nr));
                return false;
            }
            bezet.insert(r.geheel(Nr));
        }
    qint64 volgende = 1;
    for (Rij &r : rijen)
        if (r.isLeeg(Nr)) {
            while (bezet.contains(volgende))
                ++volgende;
            r.zet(Nr, volgende);
            bezet.insert(volgende);
        }
    return true;
}

Rij leesTerug(QSqlDatabase db, const QString &tabel, const Rij &rij)
{
    return Opslag::lees(db, tabel, Opslag::Waar().rij(rij.rowid())).first();
}

// --- the table-backed calculators ------------------------------------------------------------

// One record of `tabel` for `jaar`, calculated by `module`; `extra` adds the attributes.
bool eenRecord(const QJsonObject &in, const QString &tabel, int standaardJaar, bool metJaar,
               const std::function<bool(int)> &jaarGeldig,
               const std::function<void(QSqlDatabase, const Klant &, int, OpnameMeldingen &, QJsonObject &)> &module,
               QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    QStringList bekend{Calculator, Klanten, tabel};
    if (metJaar)
        bekend << QStringLiteral("jaar");
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout))
        return false;
    int jaar = standaardJaar;
    if (metJaar && !leesOptie(in, QStringLiteral("jaar"), standaardJaar, jaar, fout))
        return false;
    if (jaarGeldig && !jaarGeldig(jaar)) {
        fout = QStringLiteral("jaar %1 staat niet in de tabel van deze berekening").arg(jaar);
        return false;
    }
    KlantInvoer k;
    Rij rec;
    if (!leesKlant(in, k, fout) || !leesRijUit(in, tabel, rec, fout))
        return false;
    vulKlantNr(rec, k);
    if (heeftNr(tabel) && rec.isLeeg(Nr))
        rec.zet(Nr, 1);
    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            const Klant klant = bewaarKlant(db, k, rec.geheel(KlantNr));
            // The post handler stamps the year before the calculation runs.
            rec.zet(Jaar, jaar);
            Database::voegToe(db, tabel, rec);
            OpnameMeldingen m;
            uit = QJsonObject();
            module(db, klant, jaar, m, uit);
            uit.insert(QStringLiteral("meldingen"), JsonRij::meldingen(m));
            if (daarna)
                daarna(db, klant.klantNr);
            return true;
        },
        fout);
}

bool calcMiddeling(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString Middeling = QStringLiteral("Middeling");
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Klanten, Middeling, QStringLiteral("periode")}, fout))
        return false;
    int periode = 11;
    if (!leesOptie(in, QStringLiteral("periode"), 11, periode, fout))
        return false;
    if (periode < 0 || periode >= AdviesModule::AantalPeriodes) {
        fout = QStringLiteral("periode moet 0 tot en met 12 zijn");
        return false;
    }
    KlantInvoer k;
    QList<Rij> rijen;
    if (!leesKlant(in, k, fout) || !leesRijenUit(in, Middeling, rijen, fout))
        return false;
    if (rijen.size() > 3) {
        fout = QStringLiteral("Middeling heeft drie rijen, een per jaar van de periode");
        return false;
    }
    while (rijen.size() < 3)
        rijen << Rij();
    for (Rij &r : rijen)
        vulKlantNr(r, k);
    if (!vulNummers(rijen, fout))
        return false;
    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            const Klant klant = bewaarKlant(db, k, rijen[0].geheel(KlantNr));
            const auto t = AdviesTabellen::belastingSchijvenIB();
            for (int j = 0; j < 3; ++j) {
                rijen[j].zet(Jaar, t[periode + j].jaar);
                Database::voegToe(db, Middeling, rijen[j]);
            }
            OpnameMeldingen m;
            AdviesModule::Middeling r;
            AdviesModule::CalcMiddeling(db, klant, periode, m, r);
            QJsonArray jaren, aow, leeftijden, geheven, gehevenBuitenl;
            for (const Rij &rij : r.jaren)
                jaren.append(naarJson(Middeling, leesTerug(db, Middeling, rij)));
            for (int j = 0; j < 3; ++j) {
                aow.append(r.aow[j]);
                leeftijden.append(r.leeftijd[j]);
                geheven.append(r.uitkomst.tekenGeheven[j]);
                gehevenBuitenl.append(r.uitkomst.tekenGehevenBuitenl[j]);
            }
            uit = QJsonObject{
                {Middeling, jaren},
                {QStringLiteral("MiddelingTotaal"),
                 naarJson(QStringLiteral("MiddelingTotaal"), leesTerug(db, QStringLiteral("MiddelingTotaal"), r.totaal))},
                {QStringLiteral("MiddelingWarning7"), r.uitkomst.warning7},
                {QStringLiteral("MiddelingAOWLeeftJaar"), aow},
                {QStringLiteral("MiddelingLeeftijdJaar"), leeftijden},
                {QStringLiteral("tekens"),
                 QJsonObject{{QStringLiteral("geheven"), geheven}, {QStringLiteral("gehevenBuitenl"), gehevenBuitenl}}},
                {QStringLiteral("uitlegBuitenland"),
                 r.uitkomst.uitlegBuitenland ? QJsonValue(*r.uitkomst.uitlegBuitenland) : QJsonValue()},
                {QStringLiteral("meldingen"), JsonRij::meldingen(m)}};
            if (daarna)
                daarna(db, klant.klantNr);
            return true;
        },
        fout);
}

int lijfrenteIndex(int jaar)
{
    const auto p = AdviesTabellen::lijfrenteParameters();
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].jaar == jaar)
            return int(i) + 1;
    return 0;
}

bool calcLijfrente(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString T = QStringLiteral("Lijfrente");
    return eenRecord(
        in, T, 2014, true, [](int jaar) { return lijfrenteIndex(jaar) > 0; },
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::Lijfrente r;
            AdviesModule::CalcLijfrente(db, klant, lijfrenteIndex(jaar), m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec))},
                            {QStringLiteral("LijfrenteMaxResRuimte"), JsonRij::bedragWaarde(r.maxResRuimte)},
                            {QStringLiteral("LijfrenteWarning0"), r.uitkomst.warning0},
                            {QStringLiteral("LijfrenteWarning1"), r.uitkomst.warning1},
                            {QStringLiteral("LijfrenteWarning2"), r.uitkomst.warning2}};
        },
        uit, fout, daarna);
}

bool calcWaarde(const QJsonObject &in, const QString &T, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const bool pu = T == QLatin1String("WaardePU");
    return eenRecord(
        in, T, 2014, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::Waarde r;
            if (pu)
                AdviesModule::CalcWaardePU(db, klant, jaar, m, r);
            else
                AdviesModule::CalcWaardeVruchtgebruik(db, klant, jaar, m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec))}, {T + QStringLiteral("LeeftijdCorr"), r.leeftijdCorr}};
        },
        uit, fout, daarna);
}

bool calcBijleenregeling(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString T = QStringLiteral("Bijleenregeling");
    return eenRecord(
        in, T, 2014, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            Rij r;
            AdviesModule::CalcBijleenregeling(db, klant, jaar, m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r))}};
        },
        uit, fout, daarna);
}

bool calcMetFout(const QJsonObject &in, const QString &T, QJsonObject &uit, QString &fout)
{
    const bool auto_ = T == QLatin1String("AdvAutoZaak");
    return eenRecord(
        in, T, 2015, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::MetFout r;
            if (auto_)
                AdviesModule::CalcAdvAutoZaak(db, klant, jaar, m, r);
            else
                AdviesModule::CalcAdvHurenKopen(db, klant, jaar, m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec))}, {T + QStringLiteral("Error"), r.fout}};
        },
        uit, fout);
}

bool calcHoeLangMiljoen(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString Algemeen = QStringLiteral("AdvAlgemeen");
    const QString Miljoen = QStringLiteral("AdvMiljoen");
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Klanten, Algemeen, Miljoen}, fout))
        return false;
    KlantInvoer k;
    Rij algemeen;
    QList<Rij> potten;
    if (!leesKlant(in, k, fout) || !leesRijUit(in, Algemeen, algemeen, fout) || !leesRijenUit(in, Miljoen, potten, fout))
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
            uit = QJsonObject{{Algemeen, r.algemeen.rowid() ? QJsonValue(naarJson(Algemeen, r.algemeen)) : QJsonValue()},
                              {Miljoen, rijen},
                              {QStringLiteral("meldingen"), JsonRij::meldingen(m)}};
            if (daarna)
                daarna(db, klant.klantNr);
            return true;
        },
        fout);
}

// --- texts as typed --------------------------------------------------------------------------

// A field of a window as its text: a JSON string as typed, a number as its value, null as an
// empty field. An integer field given as a number must be whole.
bool alsTekst(const QJsonObject &in, const QString &sleutel, bool geheelVeld, QString &tekst, QString &fout)
{
    const QJsonValue v = in.value(sleutel);
    if (v.isUndefined() || v.isNull()) {
        tekst.clear();
        return true;
    }
    if (v.isString()) {
        tekst = v.toString();
        return true;
    }
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (geheelVeld) {
            // A whole number past 32 bits reads as 0, as it would when typed.
            if (!std::isfinite(d) || d != std::floor(d)) {
                fout = QStringLiteral("%1 moet een geheel getal zijn").arg(sleutel);
                return false;
            }
            tekst = QString::number(d, 'f', 0);
        } else {
            // The shortest text that reads back as this number, without an exponent.
            tekst = QString::number(d, 'f', QLocale::FloatingPointShortest);
        }
        return true;
    }
    fout = QStringLiteral("%1 moet tekst of een getal zijn").arg(sleutel);
    return false;
}

bool alsGeheel(const QJsonObject &in, const QString &s, int &uit, QString &fout)
{
    QString t;
    if (!alsTekst(in, s, true, t, fout))
        return false;
    uit = leesGeheel(t);
    return true;
}

bool alsBedrag(const QJsonObject &in, const QString &s, Currency &uit, QString &fout)
{
    QString t;
    if (!alsTekst(in, s, false, t, fout))
        return false;
    uit = leesBedrag(t);
    return true;
}

bool alsWaarheid(const QJsonObject &in, const QString &s, bool &uit, QString &fout)
{
    const QJsonValue v = in.value(s);
    if (v.isUndefined() || v.isNull()) {
        uit = false;
        return true;
    }
    if (!v.isBool()) {
        fout = QStringLiteral("%1 moet true of false zijn").arg(s);
        return false;
    }
    uit = v.toBool();
    return true;
}

bool alsLetter(const QJsonObject &in, const QString &s, QString &uit, QString &fout)
{
    const QJsonValue v = in.value(s);
    if (v.isUndefined() || v.isNull()) {
        uit.clear();
        return true;
    }
    if (!v.isString()) {
        fout = QStringLiteral("%1 moet tekst zijn").arg(s);
        return false;
    }
    uit = v.toString();
    return true;
}

// A choice from a fixed list (a drop-down or radio group): -1 when none is chosen, nothing when
// the value is not one of the list.
std::optional<int> keuze(const QJsonObject &in, const QString &sleutel, std::initializer_list<int> lijst)
{
    const QJsonValue v = in.value(sleutel);
    if (v.isUndefined() || v.isNull())
        return -1;
    std::optional<int> n;
    if (v.isDouble() && v.toDouble() == std::floor(v.toDouble()) && std::fabs(v.toDouble()) < 100)
        n = int(v.toDouble());
    else if (v.isString())
        n = leesGeheelOfNiets(v.toString());
    if (!n || std::find(lijst.begin(), lijst.end(), *n) == lijst.end())
        return std::nullopt;
    return n;
}

QJsonValue geheelWaarde(qint64 n) { return QJsonValue(double(n)); }
QJsonValue bedragWaarde(Currency c) { return JsonRij::bedragWaarde(c); }

bool calcQuickSuccessie(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    int bedrag = 0, groep = 0;
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, QStringLiteral("bedrag"), QStringLiteral("groep")}, fout)
        || !alsGeheel(in, QStringLiteral("bedrag"), bedrag, fout) || !alsGeheel(in, QStringLiteral("groep"), groep, fout))
        return false;
    const QuickSuccessie r = BerekenQuickSuccessie(bedrag, groep);
    uit = QJsonObject{{QStringLiteral("WaardeErfdeel"), geheelWaarde(r.waardeErfdeel)},
                      {QStringLiteral("Vrijstelling"), geheelWaarde(r.vrijstelling)},
                      {QStringLiteral("Grondslag"), geheelWaarde(r.grondslag)},
                      {QStringLiteral("TotaalTeBetalen"), bedragWaarde(r.totaalTeBetalen)},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

bool calcQuickSchenking(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    const QStringList bekend{Calculator,
                             QStringLiteral("groep"),
                             QStringLiteral("eenmaligVerhoogd"),
                             QStringLiteral("schenkerBetaalt"),
                             QStringLiteral("totaleWaarde"),
                             QStringLiteral("wozWaarde"),
                             QStringLiteral("percentage"),
                             QStringLiteral("eerderBetaald")};
    QuickSchenkingInvoer s;
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout) || !alsGeheel(in, QStringLiteral("groep"), s.groep, fout)
        || !alsWaarheid(in, QStringLiteral("eenmaligVerhoogd"), s.eenmaligVerhoogd, fout)
        || !alsWaarheid(in, QStringLiteral("schenkerBetaalt"), s.schenkerBetaalt, fout)
        || !alsBedrag(in, QStringLiteral("totaleWaarde"), s.totaleWaarde, fout)
        || !alsBedrag(in, QStringLiteral("wozWaarde"), s.wozWaarde, fout)
        || !alsBedrag(in, QStringLiteral("eerderBetaald"), s.eerderBetaald, fout))
        return false;
    const auto p = keuze(in, QStringLiteral("percentage"), {0, 2, 6});
    if (!p) {
        fout = QStringLiteral("percentage moet null, 0, 2 of 6 zijn");
        return false;
    }
    if (*p >= 0)
        s.percentage = *p;
    const QuickSchenking r = BerekenQuickSchenking(s);
    uit = QJsonObject{{QStringLiteral("Overdrachtsbelasting"), geheelWaarde(r.overdrachtsbelasting)},
                      {QStringLiteral("EerderBetaald"), bedragWaarde(r.eerderBetaald)},
                      {QStringLiteral("TeVerrekenen"), bedragWaarde(r.teVerrekenen)},
                      {QStringLiteral("WaardeSchenking"), geheelWaarde(r.waardeSchenking)},
                      {QStringLiteral("WaardeGebruteerd"), geheelWaarde(r.waardeGebruteerd)},
                      {QStringLiteral("Vrijstelling"), geheelWaarde(r.vrijstelling)},
                      {QStringLiteral("Grondslag"), geheelWaarde(r.grondslag)},
                      {QStringLiteral("TotaalTeBetalen"), bedragWaarde(r.totaalTeBetalen)},
                      {QStringLiteral("Gecorrigeerd"), bedragWaarde(r.gecorrigeerd)},
                      {QStringLiteral("CorrectieReden"), r.correctieReden},
                      {QStringLiteral("GecorrigeerdZichtbaar"), r.gecorrigeerdZichtbaar},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

bool leesQuickWaarde(const QJsonObject &in, const QString &bedragSleutel, QuickWaardeInvoer &w, QString &fout)
{
    const QStringList bekend{Calculator, QStringLiteral("code"), bedragSleutel, QStringLiteral("looptijd"),
                             QStringLiteral("leeftijd"), QStringLiteral("oudste"), QStringLiteral("jongste")};
    return JsonRij::alleenBekendeSleutels(in, bekend, fout) && alsGeheel(in, QStringLiteral("code"), w.code, fout)
           && alsGeheel(in, bedragSleutel, w.bedrag, fout) && alsGeheel(in, QStringLiteral("looptijd"), w.looptijd, fout)
           && alsGeheel(in, QStringLiteral("leeftijd"), w.leeftijd, fout)
           && alsGeheel(in, QStringLiteral("oudste"), w.oudste, fout)
           && alsGeheel(in, QStringLiteral("jongste"), w.jongste, fout);
}

bool calcQuickWaardePU(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QuickWaardeInvoer w;
    if (!leesQuickWaarde(in, QStringLiteral("jaarlijks"), w, fout))
        return false;
    const QuickWaardePU r = BerekenQuickWaardePU(w);
    uit = QJsonObject{{QStringLiteral("WaardePU"), geheelWaarde(r.waardePU)},
                      {QStringLiteral("WaardeNaLatenteClaim"), geheelWaarde(r.waardeNaLatenteClaim)},
                      {QStringLiteral("LeeftijdCorr"), r.leeftijdCorr},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

bool calcQuickVruchtgebruik(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QuickWaardeInvoer w;
    if (!leesQuickWaarde(in, QStringLiteral("woningwaarde"), w, fout))
        return false;
    const QuickVruchtgebruik r = BerekenQuickVruchtgebruik(w);
    uit = QJsonObject{{QStringLiteral("Genotsrecht"), geheelWaarde(r.genotsrecht)},
                      {QStringLiteral("Vruchtgebruik"), geheelWaarde(r.vruchtgebruik)},
                      {QStringLiteral("BlootEigendom"), geheelWaarde(r.blootEigendom)},
                      {QStringLiteral("LeeftijdCorr"), r.leeftijdCorr},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

bool calcQuickLegaat(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    const QStringList bekend{Calculator, QStringLiteral("bedrag"), QStringLiteral("percentage"),
                             QStringLiteral("leeftijd"), QStringLiteral("geslacht"), QStringLiteral("samengesteld")};
    int bedrag = 0, leeftijd = 0;
    Currency p;
    QString geslacht, samengesteld;
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout) || !alsGeheel(in, QStringLiteral("bedrag"), bedrag, fout)
        || !alsBedrag(in, QStringLiteral("percentage"), p, fout) || !alsGeheel(in, QStringLiteral("leeftijd"), leeftijd, fout)
        || !alsLetter(in, QStringLiteral("geslacht"), geslacht, fout)
        || !alsLetter(in, QStringLiteral("samengesteld"), samengesteld, fout))
        return false;
    const qint64 v = BerekenQuickLegaatVruchtgebruik(bedrag, p, leeftijd, geslacht, samengesteld == QLatin1String("J"));
    uit = QJsonObject{{QStringLiteral("Vruchtgebruik"), geheelWaarde(v)}, {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

// --- loans -----------------------------------------------------------------------------------

// Floating-point attributes are given with six decimals.
QJsonValue zes(const std::optional<long double> &v)
{
    if (!v)
        return QJsonValue();
    const double d = QString::number(double(*v), 'f', 6).toDouble();
    return d == 0 ? 0.0 : d; // no "-0" for a remainder a hair below zero
}

QJsonValue schema(const std::optional<std::vector<SchemaRegel>> &s)
{
    if (!s)
        return QJsonValue();
    QJsonArray a;
    for (const SchemaRegel &r : *s)
        a.append(QJsonObject{{QStringLiteral("termijn"), double(r.termijn)},
                             {QStringLiteral("aflossing"), zes(r.aflossing)},
                             {QStringLiteral("rente"), zes(r.rente)},
                             {QStringLiteral("nettoLast"), zes(r.nettoLast)},
                             {QStringLiteral("restschuld"), zes(r.restschuld)}});
    return a;
}

QJsonArray foutMelding(const QString &fout)
{
    QJsonArray a;
    if (!fout.isEmpty())
        a.append(QJsonObject{{QStringLiteral("soort"), QStringLiteral("fout")}, {QStringLiteral("tekst"), fout}});
    return a;
}

bool leesLeningTeksten(const QJsonObject &in, QString (&t)[5], QString &fout, bool metBelasting = true)
{
    QStringList bekend{Calculator, QStringLiteral("bedrag"), QStringLiteral("percentage"), QStringLiteral("termijnenJaar"),
                       QStringLiteral("termijnenTotaal")};
    if (metBelasting)
        bekend << QStringLiteral("belastingPerc");
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout))
        return false;
    for (int i = 0; i < bekend.size() - 1; ++i)
        if (!alsTekst(in, bekend[i + 1], i == 2 || i == 3, t[i], fout))
            return false;
    return true;
}

bool calcAnnuiteitenLening(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QString t[5];
    if (!leesLeningTeksten(in, t, fout))
        return false;
    const AnnuiteitenLening r = BerekenAnnuiteitenLening(t[0], t[1], t[2], t[3], t[4]);
    const QString F = QStringLiteral("FinAnnuiteit");
    uit = QJsonObject{{F + QStringLiteral("Bedrag"), zes(r.bedrag)},
                      {F + QStringLiteral("Percentage"), zes(r.percentage)},
                      {F + QStringLiteral("Termijnenjaar"), zes(r.termijnenJaar)},
                      {F + QStringLiteral("Termijnentotal"), zes(r.termijnenTotaal)},
                      {F + QStringLiteral("BelastingPerc"), zes(r.belastingPerc)},
                      {F + QStringLiteral("ObjWaarde1"), zes(r.objWaarde1)},
                      {F + QStringLiteral("ObjWaarde2"), zes(r.objWaarde2)},
                      {F + QStringLiteral("ObjAnnuiteit"), zes(r.objAnnuiteit)},
                      {F + QStringLiteral("ObjRentetotaal"), zes(r.objRentetotaal)},
                      {F + QStringLiteral("BankPercentage"), zes(r.bankPercentage)},
                      {F + QStringLiteral("BankWaarde1"), zes(r.bankWaarde1)},
                      {F + QStringLiteral("BankWaarde2"), zes(r.bankWaarde2)},
                      {F + QStringLiteral("BankAnnuiteit"), zes(r.bankAnnuiteit)},
                      {F + QStringLiteral("BankRentetotaal"), zes(r.bankRentetotaal)},
                      {QStringLiteral("objNettoEerste"), zes(r.objNettoEerste)},
                      {QStringLiteral("objNettoLaatste"), zes(r.objNettoLaatste)},
                      {QStringLiteral("bankNettoEerste"), zes(r.bankNettoEerste)},
                      {QStringLiteral("bankNettoLaatste"), zes(r.bankNettoLaatste)},
                      {QStringLiteral("schemaObj"), schema(r.schemaObj)},
                      {QStringLiteral("schemaBank"), schema(r.schemaBank)},
                      {QStringLiteral("meldingen"), foutMelding(r.fout)}};
    return true;
}

bool calcLeningVasteAflossing(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QString t[5];
    if (!leesLeningTeksten(in, t, fout))
        return false;
    const LeningVasteAflossing r = BerekenLeningVasteAflossing(t[0], t[1], t[2], t[3], t[4]);
    const QString F = QStringLiteral("FinVasteAflos");
    uit = QJsonObject{{F + QStringLiteral("Bedrag"), zes(r.bedrag)},
                      {F + QStringLiteral("Percentage"), zes(r.percentage)},
                      {F + QStringLiteral("Termijnenjaar"), zes(r.termijnenJaar)},
                      {F + QStringLiteral("Termijnentotal"), zes(r.termijnenTotaal)},
                      {F + QStringLiteral("BelastingPerc"), zes(r.belastingPerc)},
                      {F + QStringLiteral("Aflossing"), zes(r.aflossing)},
                      {F + QStringLiteral("Rentetotaal"), zes(r.rentetotaal)},
                      {QStringLiteral("nettoEerste"), zes(r.nettoEerste)},
                      {QStringLiteral("nettoLaatste"), zes(r.nettoLaatste)},
                      {QStringLiteral("schema"), schema(r.schema)},
                      {QStringLiteral("meldingen"), foutMelding(r.fout)}};
    return true;
}

bool calcContanteWaarde(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    const QStringList bekend{Calculator, QStringLiteral("soort"), QStringLiteral("bedrag"), QStringLiteral("looptijd"),
                             QStringLiteral("percentage")};
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout))
        return false;
    SoortContanteWaarde soort = SoortContanteWaarde::Geen;
    const auto s = keuze(in, QStringLiteral("soort"), {1, 2, 3});
    if (!s) {
        fout = QStringLiteral("soort moet null, 1, 2 of 3 zijn");
        return false;
    }
    if (*s >= 0)
        soort = static_cast<SoortContanteWaarde>(*s);
    Currency a, n, p;
    if (!alsBedrag(in, QStringLiteral("bedrag"), a, fout) || !alsBedrag(in, QStringLiteral("looptijd"), n, fout)
        || !alsBedrag(in, QStringLiteral("percentage"), p, fout))
        return false;
    QString reden;
    const auto w = BerekenContanteWaarde(soort, a, n, p, &reden);
    uit = QJsonObject{{QStringLiteral("ContanteWaarde"), w ? bedragWaarde(*w) : QJsonValue()},
                      {QStringLiteral("meldingen"), foutMelding(reden)}};
    return true;
}

bool calcWoonlasten(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QString t[5];
    if (!leesLeningTeksten(in, t, fout, false))
        return false;
    QString reden;
    const auto k = BerekenWoonlasten(t[0], t[1], t[2], t[3], &reden);
    uit = QJsonObject{{QStringLiteral("Kapitaal"), k ? bedragWaarde(*k) : QJsonValue()},
                      {QStringLiteral("meldingen"), foutMelding(reden)}};
    return true;
}

// --- incorporate or not ----------------------------------------------------------------------

bool calcBVJaNee(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    const QString Rec = QStringLiteral("RecBVJaNee");
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Rec}, fout))
        return false;
    const QJsonValue v = in.value(Rec);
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
    for (const QString &sleutel : o.keys())
        if (!invoer.contains(sleutel) && !uitkomsten.contains(sleutel)) {
            fout = QStringLiteral("onbekend veld RecBVJaNee.%1").arg(sleutel);
            return false;
        }
    AdviesEngines::TBVJaNee r;
    if (!alsGeheel(o, QStringLiteral("jaar"), r.jaar, fout) || !alsWaarheid(o, QStringLiteral("is65plus"), r.is65plus, fout)
        || !alsBedrag(o, QStringLiteral("winst"), r.winst, fout)
        || !alsWaarheid(o, QStringLiteral("ibiszelfstaftr"), r.ibiszelfstaftr, fout)
        || !alsWaarheid(o, QStringLiteral("ibisstartaftr"), r.ibisstartaftr, fout)
        || !alsWaarheid(o, QStringLiteral("ibismkbwinstvr"), r.ibismkbwinstvr, fout)
        || !alsBedrag(o, QStringLiteral("vbloondga"), r.vbloondga, fout))
        return false;
    QJsonArray meldingen;
    try {
        AdviesEngines::BerekenBVJaNee(r);
    } catch (const Reken::RekenFout &f) {
        meldingen = foutMelding(f.tekst());
    }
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
    return true;
}

using Functie = std::function<bool(const QJsonObject &, QJsonObject &, QString &)>;

} // namespace

bool CalcAdvies(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)
{
    const QJsonValue naam = invoer.value(Calculator);
    if (!naam.isString()) {
        fout = QStringLiteral("calculator ontbreekt: geef de naam van de berekening");
        return false;
    }
    using namespace std::placeholders;
    const std::pair<const char *, Functie> calculators[] = {
        {"Middeling", [](auto &i, auto &u, auto &f) { return calcMiddeling(i, u, f); }},
        {"Lijfrente", [](auto &i, auto &u, auto &f) { return calcLijfrente(i, u, f); }},
        {"WaardePU", [](auto &i, auto &u, auto &f) { return calcWaarde(i, QStringLiteral("WaardePU"), u, f); }},
        {"WaardeVruchtgebruik",
         [](auto &i, auto &u, auto &f) { return calcWaarde(i, QStringLiteral("WaardeVruchtgebruik"), u, f); }},
        {"Bijleenregeling", [](auto &i, auto &u, auto &f) { return calcBijleenregeling(i, u, f); }},
        {"HoeLangMiljoen", [](auto &i, auto &u, auto &f) { return calcHoeLangMiljoen(i, u, f); }},
        {"AutoVdZaak", [](auto &i, auto &u, auto &f) { return calcMetFout(i, QStringLiteral("AdvAutoZaak"), u, f); }},
        {"HurenKopen", [](auto &i, auto &u, auto &f) { return calcMetFout(i, QStringLiteral("AdvHurenKopen"), u, f); }},
        {"BVJaNee", calcBVJaNee},
        {"QuickSuccessie", calcQuickSuccessie},
        {"QuickSchenking", calcQuickSchenking},
        {"QuickWaardePU", calcQuickWaardePU},
        {"QuickVruchtgebruik", calcQuickVruchtgebruik},
        {"QuickLegaatVruchtgebruik", calcQuickLegaat},
        {"AnnuiteitenLening", calcAnnuiteitenLening},
        {"LeningVasteAflossing", calcLeningVasteAflossing},
        {"ContanteWaarde", calcContanteWaarde},
        {"Woonlasten", calcWoonlasten},
    };
    for (const auto &[n, functie] : calculators)
        if (naam.toString() == QLatin1String(n))
            return functie(invoer, uitvoer, fout);
    fout = QStringLiteral("onbekende calculator: %1").arg(naam.toString());
    return false;
}

bool CalcAdvies(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout, const NaBerekening &daarna)
{
    const QString naam = invoer.value(Calculator).toString();
    if (naam == QLatin1String("Middeling"))
        return calcMiddeling(invoer, uitvoer, fout, daarna);
    if (naam == QLatin1String("Lijfrente"))
        return calcLijfrente(invoer, uitvoer, fout, daarna);
    if (naam == QLatin1String("WaardePU") || naam == QLatin1String("WaardeVruchtgebruik"))
        return calcWaarde(invoer, naam, uitvoer, fout, daarna);
    if (naam == QLatin1String("Bijleenregeling"))
        return calcBijleenregeling(invoer, uitvoer, fout, daarna);
    if (naam == QLatin1String("HoeLangMiljoen"))
        return calcHoeLangMiljoen(invoer, uitvoer, fout, daarna);
    fout = QStringLiteral("calculator %1 kan hier niet gebruikt worden (Middeling of Lijfrente)").arg(naam);
    return false;
}
