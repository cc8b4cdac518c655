#include "db/JsonRij.h"

#include "db/Schema.h"

#include <cmath>

namespace JsonRij {

QJsonValue bedragWaarde(Currency c)
{
    return QJsonValue(static_cast<double>(c.raw()) / static_cast<double>(Currency::Scale));
}

std::optional<Currency> bedragUit(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const long double scaled = static_cast<long double>(v.toDouble()) * Currency::Scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e17L)
        return std::nullopt;
    const long double nearest = std::nearbyint(scaled);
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
