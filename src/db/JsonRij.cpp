/*
 * Converts between JSON objects and Rij records of the schema's tables, and writes JSON text in a
 * form of its own. bedragUit and bedragWaarde map amounts between JSON numbers and Currency's
 * scaled integers; naarRij checks every key against the table's fields and every value against the
 * field's type, and vanRij writes every field of the table back, with null for an empty one.
 * leesRij, leesRijen and alleenBekendeSleutels read the parts of a larger input object and report
 * through `fout` where in the input a value was refused. schrijf writes numbers in positional
 * form, never in exponent form.
 */
#include "db/JsonRij.h"

#include "schema/Schema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace JsonRij {

// Divides the scaled integer by Currency::Scale, so the amount becomes a double and can lose exact
// digits once the raw value exceeds what a double holds exactly.
QJsonValue bedragWaarde(Currency c)
{
    return QJsonValue(static_cast<double>(c.raw()) / static_cast<double>(Currency::Scale));
}

namespace {

// Infinities and NaN become null, because JSON has no word for them; whole numbers below 1e15 are
// written as integers.
QByteArray getal(double d)
{
    if (!std::isfinite(d))
        return "null";
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QByteArray::number(static_cast<qint64>(d));
    // The shortest text that reads back as d, moved from exponent form to positional form.
    const QString kort = QString::number(d, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = kort.indexOf(u'e');
    QString mantisse = kort.left(e);
    const int exponent = kort.mid(e + 1).toInt();
    const bool negatief = mantisse.startsWith(u'-');
    if (negatief)
        mantisse.remove(0, 1);
    QString cijfers = mantisse;
    cijfers.remove(u'.');
    // cijfers holds d's significant digits; the decimal point sits after position exponent + 1.
    const int punt = exponent + 1;
    QString tekst;
    if (punt <= 0)
        tekst = QStringLiteral("0.") + QString(-punt, u'0') + cijfers;
    else if (punt >= cijfers.size())
        tekst = cijfers + QString(punt - cijfers.size(), u'0');
    else
        tekst = cijfers.left(punt) + u'.' + cijfers.mid(punt);
    return (negatief ? QByteArray("-") : QByteArray()) + tekst.toLatin1();
}

QByteArray tekstWaarde(const QString &s)
{
    // Let Qt do the string escaping: one string in an array, brackets taken off.
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    // The compact form of a one-string array is ["…"], so the first and last bytes are the
    // brackets.
    return a.mid(1, a.size() - 2);
}

QByteArray waardeTekst(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return "null";
    case QJsonValue::Bool: return v.toBool() ? "true" : "false";
    case QJsonValue::Double: return getal(v.toDouble());
    case QJsonValue::String: return tekstWaarde(v.toString());
    case QJsonValue::Array: {
        QByteArray out = "[";
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (i)
                out += ',';
            out += waardeTekst(a.at(i));
        }
        return out + ']';
    }
    case QJsonValue::Object: {
        QByteArray out = "{";
        const QJsonObject o = v.toObject();
        bool eerste = true;
        // Keys come out in QJsonObject's own iteration order, each written with the same escaping
        // as a string value.
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!eerste)
                out += ',';
            eerste = false;
            out += tekstWaarde(it.key()) + ':' + waardeTekst(it.value());
        }
        return out + '}';
    }
    }
    return "null";
}

} // namespace

QByteArray schrijf(const QJsonObject &obj)
{
    return waardeTekst(obj);
}

std::optional<Currency> bedragUit(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    // Scaled in long double; values beyond 9e17 raw units are refused so the cast to int64 cannot
    // overflow.
    const long double scaled = static_cast<long double>(v.toDouble()) * Currency::Scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e17L)
        return std::nullopt;
    const long double nearest = std::nearbyint(scaled);
    // A value that lies more than a millionth (relative) from a whole raw unit has more decimals
    // than Currency keeps and is refused: a scaled value of 123.4 gives a distance of 0.4 to 123,
    // which is refused.
    if (std::fabs(scaled - nearest) > 1e-6L * std::fmax(1.0L, std::fabs(scaled)))
        return std::nullopt;
    return Currency::fromRaw(static_cast<std::int64_t>(nearest));
}

bool naarRij(const QString &naam, const QJsonObject &obj, Rij &rij, QString *fout)
{
    const Schema::Tabel *tabel = Schema::tabel(naam);
    auto weiger = [&](const QString &reden) {
        if (fout)
            *fout = reden;
        return false;
    };
    if (!tabel)
        return weiger(QStringLiteral("onbekende tabel %1").arg(naam));
    // The row becomes one of its table, so a misspelt field is refused wherever it is read.
    if (!rij.tabel()) {
        Rij eigen(*tabel);
        eigen.zetRowid(rij.rowid());
        eigen.zetVersie(rij.versie());
        for (const QString &v : rij.velden())
            eigen.zet(v, rij.waarde(v));
        rij = eigen;
    }
    // Stops at the first refused key; fields set before it stay set in `rij`. A null or undefined
    // value empties the field whatever its type.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const Schema::Veld *veld = tabel->veld(it.key());
        if (!veld)
            return weiger(QStringLiteral("onbekend veld %1.%2").arg(tabel->naam, it.key()));
        const QJsonValue v = it.value();
        const QString plek = tabel->naam + u'.' + veld->naam;
        if (v.isNull() || v.isUndefined()) {
            rij.maakLeeg(veld->naam);
            continue;
        }
        switch (veld->type) {
        case Schema::Veldtype::Currency: {
            const auto c = bedragUit(v);
            if (!c)
                return weiger(QStringLiteral("%1 verwacht een bedrag met hoogstens vier decimalen").arg(plek));
            rij.zet(veld->naam, *c);
            break;
        }
        case Schema::Veldtype::AutoInc:
        case Schema::Veldtype::Integer: {
            const double d = v.toDouble();
            // Whole numbers only, within ±2147483647, even though the value is stored as qint64.
            if (!v.isDouble() || d != std::floor(d) || std::fabs(d) > 2147483647.0)
                return weiger(QStringLiteral("%1 verwacht een geheel getal").arg(plek));
            rij.zet(veld->naam, static_cast<qint64>(d));
            break;
        }
        case Schema::Veldtype::Float:
            if (!v.isDouble())
                return weiger(QStringLiteral("%1 verwacht een getal").arg(plek));
            rij.zet(veld->naam, QVariant(v.toDouble()));
            break;
        case Schema::Veldtype::Boolean:
            if (!v.isBool())
                return weiger(QStringLiteral("%1 verwacht true of false").arg(plek));
            rij.zet(veld->naam, v.toBool());
            break;
        case Schema::Veldtype::Date: {
            const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
            // The length check asks for exactly ten characters, so only the plain year-month-day
            // form passes.
            if (!v.isString() || !d.isValid() || v.toString().size() != 10)
                return weiger(QStringLiteral("%1 verwacht een datum \"YYYY-MM-DD\"").arg(plek));
            rij.zet(veld->naam, d);
            break;
        }
        case Schema::Veldtype::Text:
        case Schema::Veldtype::Memo:
            if (!v.isString())
                return weiger(QStringLiteral("%1 verwacht tekst").arg(plek));
            rij.zet(veld->naam, v.toString());
            break;
        }
    }
    return true;
}

// An unknown table gives an empty object; integers are written as doubles.
QJsonObject vanRij(const QString &naam, const Rij &rij)
{
    QJsonObject obj;
    const Schema::Tabel *tabel = Schema::tabel(naam);
    if (!tabel)
        return obj;
    for (const auto &veld : tabel->velden) {
        if (rij.isLeeg(veld.naam)) {
            obj.insert(veld.naam, QJsonValue::Null);
            continue;
        }
        switch (veld.type) {
        case Schema::Veldtype::Currency: obj.insert(veld.naam, bedragWaarde(rij.bedrag(veld.naam))); break;
        case Schema::Veldtype::AutoInc:
        case Schema::Veldtype::Integer: obj.insert(veld.naam, static_cast<double>(rij.geheel(veld.naam))); break;
        case Schema::Veldtype::Float: obj.insert(veld.naam, rij.waarde(veld.naam).toDouble()); break;
        case Schema::Veldtype::Boolean: obj.insert(veld.naam, rij.waar(veld.naam)); break;
        case Schema::Veldtype::Date: obj.insert(veld.naam, rij.datum(veld.naam).toString(Qt::ISODate)); break;
        case Schema::Veldtype::Text:
        case Schema::Veldtype::Memo: obj.insert(veld.naam, rij.tekst(veld.naam)); break;
        }
    }
    return obj;
}

} // namespace JsonRij

namespace JsonRij {

namespace {
bool leesObject(const QString &tabel, const QJsonValue &v, Rij &rij, QString &fout, const QString &plaats)
{
    if (!v.isObject()) {
        fout = QStringLiteral("%1 moet een object zijn").arg(plaats);
        return false;
    }
    QString reden;
    if (!naarRij(tabel, v.toObject(), rij, &reden)) {
        fout = QStringLiteral("%1: %2").arg(plaats, reden);
        return false;
    }
    return true;
}
} // namespace

bool leesRij(const QJsonObject &in, const QString &tabel, Rij &rij, QString &fout, bool verplicht)
{
    const QJsonValue v = in.value(tabel);
    // An absent or null part is only an error when `verplicht`; otherwise `fout` is left as it
    // was.
    if (v.isUndefined() || v.isNull()) {
        if (verplicht)
            fout = QStringLiteral("%1 ontbreekt in de invoer").arg(tabel);
        return !verplicht;
    }
    return leesObject(tabel, v, rij, fout, tabel);
}

// Rows are appended to `rijen`, so rows read before a failure stay in it; a single object counts
// as a list of one.
bool leesRijen(const QJsonObject &in, const QString &tabel, QList<Rij> &rijen, QString &fout)
{
    const QJsonValue v = in.value(tabel);
    if (v.isUndefined() || v.isNull())
        return true;
    const Schema::Tabel *schema = Schema::tabel(tabel);
    auto nieuweRij = [&] { return schema ? Rij(*schema) : Rij(); };
    if (v.isObject()) {
        Rij r = nieuweRij();
        if (!leesObject(tabel, v, r, fout, tabel))
            return false;
        rijen.append(r);
        return true;
    }
    if (!v.isArray()) {
        fout = QStringLiteral("%1 moet een lijst van objecten zijn").arg(tabel);
        return false;
    }
    const QJsonArray lijst = v.toArray();
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        Rij r = nieuweRij();
        // Errors name the element, such as "Tabel[2]", so the user can find it in the input.
        if (!leesObject(tabel, lijst.at(i), r, fout, QStringLiteral("%1[%2]").arg(tabel).arg(i)))
            return false;
        rijen.append(r);
    }
    return true;
}

bool alleenBekendeSleutels(const QJsonObject &in, const QStringList &bekend, QString &fout)
{
    for (const QString &sleutel : in.keys())
        if (!bekend.contains(sleutel)) {
            fout = QStringLiteral("onbekend veld in de invoer: %1").arg(sleutel);
            return false;
        }
    return true;
}

QJsonArray meldingen(const OpnameMeldingen &opname)
{
    QJsonArray lijst;
    // Each message becomes an object with its kind's name under "soort" and its text under
    // "tekst", in the order the messages were recorded.
    for (const auto &m : opname.meldingen())
        lijst.append(QJsonObject{{QStringLiteral("soort"), OpnameMeldingen::soortNaam(m.soort)},
                                 {QStringLiteral("tekst"), m.tekst}});
    return lijst;
}

} // namespace JsonRij
