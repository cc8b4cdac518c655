/*
 * Reads calculator input from JSON and writes results back to it. Each reader checks the shape of
 * one key and answers false with a reason in fout, leaving later keys unread. Table-backed
 * calculations go through eenRecord, which checks the keys and reads the year, client and record.
 * It stores the client and record on an in-memory database and lets the module fill the output.
 * Window calculators instead read each field as the text it would have been typed as and parse
 * that text, so JSON numbers and strings are read alike.
 */
#include "advies/CalcInvoer.h"

#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"
#include "core/Meldingen.h"

#include <QLocale>
#include <QJsonValue>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace CalcInvoer {

using AdviesModule::Klant;
using namespace Snelberekeningen;

// Keys and field names shared by the readers; Nr is the row number that naarJson and leesRij hide
// for Nummer::Zonder.
const QString Calculator = QStringLiteral("calculator");
const QString Klanten = QStringLiteral("Klanten");
const QString KlantNr = QStringLiteral("KlantNr");
const QString Nr = QStringLiteral("Nr");
const QString Jaar = QStringLiteral("Jaar");

QJsonObject naarJson(const QString &tabel, const Rij &rij, Nummer nr)
{
    QJsonObject o = JsonRij::vanRij(tabel, rij);
    if (nr == Nummer::Zonder)
        o.remove(Nr);
    return o;
}

bool leesRij(const QJsonObject &obj, const QString &tabel, Rij &rij, QString &fout, Nummer nr)
{
    // A table without visible numbers refuses Nr before conversion; every other field check is
    // left to JsonRij::naarRij, which writes its own reason.
    if (nr == Nummer::Zonder && obj.contains(Nr)) {
        fout = QStringLiteral("onbekend veld %1.Nr").arg(tabel);
        return false;
    }
    return JsonRij::naarRij(tabel, obj, rij, &fout);
}

bool leesRijUit(const QJsonObject &in, const QString &tabel, Rij &rij, QString &fout, Nummer nr)
{
    const QJsonValue v = in.value(tabel);
    // Absent or null succeeds and leaves rij as the caller passed it.
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isObject()) {
        fout = QStringLiteral("%1 moet een object zijn").arg(tabel);
        return false;
    }
    return leesRij(v.toObject(), tabel, rij, fout, nr);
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
    // Stops at the first element that is not an object or does not convert; rows read before it
    // stay in rijen.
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
    // Refuses strings, fractions and values beyond the int range: 2020 is read, while 2020.5 and
    // 3e9 are refused.
    if (!v.isDouble() || d != std::floor(d) || std::fabs(d) > 2147483647.0) {
        fout = QStringLiteral("%1 moet een geheel getal zijn").arg(sleutel);
        return false;
    }
    uit = int(d);
    return true;
}

bool leesKlant(const QJsonObject &in, KlantInvoer &k, QString &fout)
{
    if (!leesRijUit(in, Klanten, k.rij, fout))
        return false;
    // klantNr keeps its default 1 unless the row gives Klantnr.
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
    // k is a copy, so the number written here does not reach the caller's row; the Klant is built
    // from the row as stored.
    Database::voegToe(db, Klanten, k.rij);
    return Klant::uit(k.rij);
}

void vulKlantNr(Rij &rij, const KlantInvoer &k)
{
    // A row's own client number wins; only an empty one takes the client's.
    if (rij.isLeeg(KlantNr))
        rij.zet(KlantNr, k.klantNr);
}

// Numbers for rows without one: the smallest not yet taken, in the order of the rows.
bool vulNummers(QList<Rij> &rijen, QString &fout)
{
    QSet<qint64> bezet;
    for (const Rij &r : rijen)
        if (!r.isLeeg(Nr)) {
            // Duplicates are refused before any row is numbered, so a failure changes no row.
            if (bezet.contains(r.geheel(Nr))) {
                fout = QStringLiteral("Nr %1 komt twee keer voor").arg(r.geheel(Nr));
                return false;
            }
            bezet.insert(r.geheel(Nr));
        }
    qint64 volgende = 1;
    for (Rij &r : rijen)
        if (r.isLeeg(Nr)) {
            // volgende never goes back, as every number below it is taken: rows with Nr empty, 2,
            // empty, 1 get 3 and 4.
            while (bezet.contains(volgende))
                ++volgende;
            r.zet(Nr, volgende);
            bezet.insert(volgende);
        }
    return true;
}

Rij leesTerug(QSqlDatabase db, const QString &tabel, const Rij &rij)
{
    // Looks the row up by its rowid, so it must have been stored with one.
    return Opslag::lees(db, tabel, Opslag::Waar().rij(rij.rowid())).first();
}

// --- the table-backed calculators ------------------------------------------------------------

// One record of `tabel` for `jaar`, calculated by `module`; `extra` adds the attributes.
bool eenRecord(const QJsonObject &in, const QString &tabel, Nummer nr, int standaardJaar, bool metJaar,
               const std::function<bool(int)> &jaarGeldig,
               const std::function<void(QSqlDatabase, const Klant &, int, OpnameMeldingen &, QJsonObject &)> &module,
               QJsonObject &uit, QString &fout, const NaBerekening &daarna)
{
    QStringList bekend{Calculator, Klanten, tabel};
    if (metJaar)
        bekend << QStringLiteral("jaar");
    // Only calculator, Klanten, the table and, with metJaar, jaar may appear.
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout))
        return false;
    int jaar = standaardJaar;
    if (metJaar && !leesOptie(in, QStringLiteral("jaar"), standaardJaar, jaar, fout))
        return false;
    // The check also applies to standaardJaar when the input has no year.
    if (jaarGeldig && !jaarGeldig(jaar)) {
        fout = QStringLiteral("jaar %1 staat niet in de tabel van deze berekening").arg(jaar);
        return false;
    }
    KlantInvoer k;
    Rij rec;
    if (!leesKlant(in, k, fout) || !leesRijUit(in, tabel, rec, fout, nr))
        return false;
    vulKlantNr(rec, k);
    if (nr == Nummer::Met && rec.isLeeg(Nr))
        rec.zet(Nr, 1);
    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            // The record's client number decides the stored client: either its own KlantNr or the
            // input client's number from vulKlantNr.
            const Klant klant = bewaarKlant(db, k, rec.geheel(KlantNr));
            // The post handler stamps the year before the calculation runs.
            rec.zet(Jaar, jaar);
            Database::voegToe(db, tabel, rec);
            OpnameMeldingen m;
            // Cleared first so the output holds only what the module writes, plus meldingen.
            uit = QJsonObject();
            module(db, klant, jaar, m, uit);
            uit.insert(QStringLiteral("meldingen"), JsonRij::meldingen(m));
            // Runs last, on the same database, so it sees the records as the module left them.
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
    // Booleans, arrays and objects are refused.
    fout = QStringLiteral("%1 moet tekst of een getal zijn").arg(sleutel);
    return false;
}

bool alsGeheel(const QJsonObject &in, const QString &s, int &uit, QString &fout)
{
    QString t;
    if (!alsTekst(in, s, true, t, fout))
        return false;
    // Parsed as a typed field would be, so a number and its string give the same value.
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

// Only a JSON boolean is taken; absent or null means false, and a string such as "true" is
// refused.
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

// Any string is taken as it stands; absent or null gives an empty text.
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
    // A number counts only when it is whole and below 100 in size, and a string only when
    // leesGeheelOfNiets reads it; anything else, a boolean included, gives nothing. With lijst {0,
    // 1, 2}, 1 and "1" give 1, while 5 and 1.5 give nothing.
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


// Floating-point attributes are given with six decimals.
QJsonValue zes(const std::optional<long double> &v)
{
    if (!v)
        return QJsonValue();
    // Rounded through its six-decimal text: 12.3456789 becomes 12.345679.
    const double d = QString::number(double(*v), 'f', 6).toDouble();
    return d == 0 ? 0.0 : d; // no "-0" for a remainder a hair below zero
}

QJsonValue schema(const std::optional<std::vector<SchemaRegel>> &s)
{
    // No schedule gives JSON null; otherwise each line becomes an object of its term and four
    // six-decimal amounts.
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

bool leesLeningTeksten(const QJsonObject &in, QString (&t)[5], QString &fout, bool metBelasting)
{
    QStringList bekend{Calculator, QStringLiteral("bedrag"), QStringLiteral("percentage"), QStringLiteral("termijnenJaar"),
                       QStringLiteral("termijnenTotaal")};
    if (metBelasting)
        bekend << QStringLiteral("belastingPerc");
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout))
        return false;
    // Texts go to t[0] onward in the order of bekend after "calculator"; positions 2 and 3,
    // termijnenJaar and termijnenTotaal, are read as integer fields. Without metBelasting only
    // four are read and t[4] is left as it was.
    for (int i = 0; i < bekend.size() - 1; ++i)
        if (!alsTekst(in, bekend[i + 1], i == 2 || i == 3, t[i], fout))
            return false;
    return true;
}

bool leesQuickWaarde(const QJsonObject &in, const QString &bedragSleutel, QuickWaardeInvoer &w, QString &fout)
{
    const QStringList bekend{Calculator, QStringLiteral("code"), bedragSleutel, QStringLiteral("looptijd"),
                             QStringLiteral("leeftijd"), QStringLiteral("oudste"), QStringLiteral("jongste")};
    // The chain stops at the first failing field; fields read before it stay set in w.
    return JsonRij::alleenBekendeSleutels(in, bekend, fout) && alsGeheel(in, QStringLiteral("code"), w.code, fout)
           && alsGeheel(in, bedragSleutel, w.bedrag, fout) && alsGeheel(in, QStringLiteral("looptijd"), w.looptijd, fout)
           && alsGeheel(in, QStringLiteral("leeftijd"), w.leeftijd, fout)
           && alsGeheel(in, QStringLiteral("oudste"), w.oudste, fout)
           && alsGeheel(in, QStringLiteral("jongste"), w.jongste, fout);
}

QStringList meldingTeksten(const QJsonObject &uit)
{
    QStringList l;
    // A missing meldingen key gives an empty list.
    for (const QJsonValue &m : uit.value(QStringLiteral("meldingen")).toArray())
        l << m[QStringLiteral("soort")].toString() + QStringLiteral(": ") + m[QStringLiteral("tekst")].toString();
    return l;
}

} // namespace CalcInvoer
