#pragma once

#include "advies/AdviesModule.h"
#include "calculators/Snelberekeningen.h"
#include "core/Currency.h"
#include "core/Rij.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class OpnameMeldingen;

// What the calculators' `quira calc advies` functions share: reading rows, options and typed
// texts from the input object, the client the records belong to, and writing values back. Every
// reader answers false with a one-line reason (exit 2) for input it cannot take.
namespace CalcInvoer {

extern const QString Calculator; // "calculator"
extern const QString Klanten;
extern const QString KlantNr;
extern const QString Nr;
extern const QString Jaar;

// Whether a table's rows show their own number `Nr` in this interface.
enum class Nummer { Met, Zonder };

// A row as output: its table's fields, without `Nr` for `Nummer::Zonder`.
QJsonObject naarJson(const QString &tabel, const Rij &rij, Nummer nr = Nummer::Met);
// One row object of `tabel` from the input (absent or null: an empty row); unknown fields refused.
bool leesRij(const QJsonObject &obj, const QString &tabel, Rij &rij, QString &fout, Nummer nr = Nummer::Met);
bool leesRijUit(const QJsonObject &in, const QString &tabel, Rij &rij, QString &fout, Nummer nr = Nummer::Met);
bool leesRijenUit(const QJsonObject &in, const QString &tabel, QList<Rij> &rijen, QString &fout);
// An integer option such as "jaar" or "periode": absent or null gives the default.
bool leesOptie(const QJsonObject &in, const QString &sleutel, int standaard, int &uit, QString &fout);

// The client row and the client number every row takes when it names none.
struct KlantInvoer {
    Rij rij;
    qint64 klantNr = 1;
};
bool leesKlant(const QJsonObject &in, KlantInvoer &k, QString &fout);
// Stores the client and answers the client the module works for (number `klantNr`).
AdviesModule::Klant bewaarKlant(QSqlDatabase db, KlantInvoer k, qint64 klantNr);
void vulKlantNr(Rij &rij, const KlantInvoer &k);
// Numbers for rows without one: the smallest not yet taken, in the order of the rows.
bool vulNummers(QList<Rij> &rijen, QString &fout);
// The stored row again, as the calculation left it.
Rij leesTerug(QSqlDatabase db, const QString &tabel, const Rij &rij);

// What a table-backed calculation may do after it ran, on the scratch database that holds its
// records (a print reads them back from there), with the number of the client calculated.
using NaBerekening = std::function<void(QSqlDatabase db, qint64 klantNr)>;

// One record of `tabel` for the input's `jaar` (with `metJaar`), stored on a scratch database with
// its client, calculated by `module`, which fills the output; `jaarGeldig` may refuse a year.
bool eenRecord(const QJsonObject &in, const QString &tabel, Nummer nr, int standaardJaar, bool metJaar,
               const std::function<bool(int)> &jaarGeldig,
               const std::function<void(QSqlDatabase, const AdviesModule::Klant &, int, OpnameMeldingen &, QJsonObject &)> &module,
               QJsonObject &uit, QString &fout, const NaBerekening &daarna = {});

// --- texts as typed ----------------------------------------------------------------------------
// A field of a window as its text: a JSON string as typed, a number as its value, null as an
// empty field. An integer field given as a number must be whole.
bool alsTekst(const QJsonObject &in, const QString &sleutel, bool geheelVeld, QString &tekst, QString &fout);
bool alsGeheel(const QJsonObject &in, const QString &s, int &uit, QString &fout);
bool alsBedrag(const QJsonObject &in, const QString &s, Currency &uit, QString &fout);
bool alsWaarheid(const QJsonObject &in, const QString &s, bool &uit, QString &fout);
bool alsLetter(const QJsonObject &in, const QString &s, QString &uit, QString &fout);
// A choice from a fixed list (a drop-down or radio group): -1 when none is chosen, nothing when
// the value is not one of the list.
std::optional<int> keuze(const QJsonObject &in, const QString &sleutel, std::initializer_list<int> lijst);
QJsonValue geheelWaarde(qint64 n);
QJsonValue bedragWaarde(Currency c);

// --- loans -------------------------------------------------------------------------------------
// Floating-point attributes are given with six decimals.
QJsonValue zes(const std::optional<long double> &v);
QJsonValue schema(const std::optional<std::vector<Snelberekeningen::SchemaRegel>> &s);
// The messages of a calculation that stopped with `fout` (none when empty).
QJsonArray foutMelding(const QString &fout);
// "bedrag", "percentage", "termijnenJaar", "termijnenTotaal" and (with `metBelasting`)
// "belastingPerc" as typed texts, in that order.
bool leesLeningTeksten(const QJsonObject &in, QString (&t)[5], QString &fout, bool metBelasting = true);

// The inputs of the quick values of periodic payments and usufruct ("code", the amount under
// `bedragSleutel`, "looptijd", "leeftijd", "oudste", "jongste").
bool leesQuickWaarde(const QJsonObject &in, const QString &bedragSleutel, Snelberekeningen::QuickWaardeInvoer &w,
                     QString &fout);
// The messages of an output object as "soort: tekst", as `quira print` reports them.
QStringList meldingTeksten(const QJsonObject &uit);

} // namespace CalcInvoer
