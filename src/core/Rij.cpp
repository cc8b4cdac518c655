#include "core/Rij.h"

std::optional<qsizetype> Rij::sleutel(const QString &veld) const
{
    // Callers nearly always spell a field as the schema does; that exact match is cheap (sizes
    // differ for most names), so it goes first and the case-insensitive scan serves the rest.
    for (qsizetype i = 0; i < m_velden.size(); ++i)
        if (m_velden[i] == veld)
            return i;
    for (qsizetype i = 0; i < m_velden.size(); ++i)
        if (m_velden[i].compare(veld, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

QVariant Rij::waarde(const QString &veld) const
{
    const auto i = sleutel(veld);
    return i ? m_waarden[*i] : QVariant();
}

bool Rij::isLeeg(const QString &veld) const
{
    const QVariant v = waarde(veld);
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

Currency Rij::bedrag(const QString &veld) const
{
    return bedragOfLeeg(veld).value_or(Currency());
}

std::optional<Currency> Rij::bedragOfLeeg(const QString &veld) const
{
    if (isLeeg(veld))
        return std::nullopt;
    return Currency::fromRaw(waarde(veld).toLongLong());
}

qint64 Rij::geheel(const QString &veld) const
{
    return isLeeg(veld) ? 0 : waarde(veld).toLongLong();
}

QString Rij::tekst(const QString &veld) const
{
    return isLeeg(veld) ? QString() : waarde(veld).toString();
}

QDate Rij::datum(const QString &veld) const
{
    const QVariant v = waarde(veld);
    if (isLeeg(veld))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool Rij::waar(const QString &veld) const
{
    if (isLeeg(veld))
        return false;
    return waarde(veld).toBool();
}

void Rij::zet(const QString &veld, const QVariant &v)
{
    if (const auto i = sleutel(veld)) {
        m_waarden[*i] = v;
        return;
    }
    m_velden.append(veld);
    m_waarden.append(v);
}
