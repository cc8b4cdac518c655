/*
 * Implements a row's two ways of finding a field. A table row keeps m_plek, which maps each schema
 * field position to its place in m_velden and m_waarden. A loose row scans its names. Values are
 * appended in the order they were first set. The typed readers turn an empty value into 0, empty
 * text, an invalid date or false.
 */
#include "core/Rij.h"

#include "core/Fout.h"

namespace {

// Matches by address, so only a reference into Schema::tabellen() gives a number; any other Tabel
// object gives -1.
int tabelNummer(const Schema::Tabel &tabel)
{
    const auto &alle = Schema::tabellen();
    for (std::size_t i = 0; i < alle.size(); ++i)
        if (&alle[i] == &tabel)
            return int(i);
    return -1;
}

[[noreturn]] void onbekendVeld(const Schema::Tabel &tabel, const QString &veld)
{
    throw ProgrammaFout(QStringLiteral("Interne fout: tabel %1 heeft geen veld \"%2\".").arg(tabel.naam, veld));
}

} // namespace

Rij::Rij(const Schema::Tabel &tabel) : Rij(tabel, tabelNummer(tabel)) {}

// Every schema field starts absent (-1); a place is at most 32767 because it is kept as qint16.
Rij::Rij(const Schema::Tabel &tabel, int nr)
    : m_tabel(&tabel), m_tabelNr(nr), m_plek(tabel.velden.size(), qint16(-1))
{
}

std::optional<qsizetype> Rij::sleutel(const QString &veld) const
{
    if (m_tabel) {
        // A name the schema lacks throws; a schema field that was never set answers nullopt.
        const int positie = m_tabel->positie(veld);
        if (positie < 0)
            onbekendVeld(*m_tabel, veld);
        const qsizetype i = m_plek[std::size_t(positie)];
        return i < 0 ? std::nullopt : std::optional<qsizetype>(i);
    }
    // Callers nearly always spell a field as the schema does; that exact match is cheap (sizes
    // differ for most names), so it goes first and the case-insensitive scan serves the rest.
    for (qsizetype i = 0; i < m_velden.size(); ++i)
        if (m_velden[i] == veld)
            return i;
    // The second pass finds "Naam" when "naam" is asked.
    for (qsizetype i = 0; i < m_velden.size(); ++i)
        if (m_velden[i].compare(veld, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

qsizetype Rij::plek(const Schema::VeldSleutel &veld) const
{
    // A key of another table number throws. A loose row has number -1 and gets the message that
    // names no table.
    if (veld.tabel != m_tabelNr) {
        const QString naam = QString::fromUtf8(veld.naam);
        if (!m_tabel)
            throw ProgrammaFout(QStringLiteral("Interne fout: veld \"%1\" gevraagd van een rij zonder tabel.").arg(naam));
        throw ProgrammaFout(QStringLiteral("Interne fout: veld \"%1.%2\" gevraagd van een rij van tabel %3.")
                                .arg(Schema::tabelVan(veld).naam, naam, m_tabel->naam));
    }
    // -1 when this field was never set.
    return m_plek[std::size_t(veld.positie)];
}

qsizetype Rij::voegVeldToe(const QString &naam, int positie)
{
    m_velden.append(naam);
    m_waarden.append(QVariant());
    const qsizetype i = m_waarden.size() - 1;
    // Loose rows pass -1 and have no m_plek to update.
    if (positie >= 0)
        m_plek[std::size_t(positie)] = qint16(i);
    return i;
}

QVariant Rij::waarde(const QString &veld) const
{
    const auto i = sleutel(veld);
    return i ? m_waarden[*i] : QVariant();
}

QVariant Rij::waarde(const Schema::VeldSleutel &veld) const
{
    const qsizetype i = plek(veld);
    return i < 0 ? QVariant() : m_waarden[i];
}

void Rij::zet(const QString &veld, const QVariant &v)
{
    // A field that is already present is overwritten in place and keeps its order.
    if (const auto i = sleutel(veld)) {
        m_waarden[*i] = v;
        return;
    }
    if (m_tabel) {
        const int positie = m_tabel->positie(veld);
        // sleutel already threw for an unknown name, so positie is valid here. The name stored is
        // the schema's own spelling of the field.
        m_waarden[voegVeldToe(m_tabel->velden[std::size_t(positie)].naam, positie)] = v;
        return;
    }
    m_waarden[voegVeldToe(veld, -1)] = v;
}

void Rij::zet(const Schema::VeldSleutel &veld, const QVariant &v)
{
    qsizetype i = plek(veld);
    // plek has already thrown for a loose row, so m_tabel is set here.
    if (i < 0)
        i = voegVeldToe(m_tabel->velden[std::size_t(veld.positie)].naam, veld.positie);
    m_waarden[i] = v;
}

bool Rij::leeg(const QVariant &v)
{
    // An invalid or null value, or an empty string, counts as empty; 0 and false do not.
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

std::optional<Currency> Rij::alsBedrag(const QVariant &v)
{
    if (leeg(v))
        return std::nullopt;
    // The stored integer is ten-thousandths: 12345 is 1.2345.
    return Currency::fromRaw(v.toLongLong());
}

qint64 Rij::alsGeheel(const QVariant &v) { return leeg(v) ? 0 : v.toLongLong(); }

QString Rij::alsTekst(const QVariant &v) { return leeg(v) ? QString() : v.toString(); }

QDate Rij::alsDatum(const QVariant &v)
{
    if (leeg(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // left(10) keeps "2015-06-01" of "2015-06-01T12:00:00"; text that does not parse gives an
    // invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool Rij::alsWaar(const QVariant &v) { return leeg(v) ? false : v.toBool(); }

bool Rij::isLeeg(const QString &veld) const { return leeg(waarde(veld)); }
// Empty reads as zero here; bedragOfLeeg keeps empty apart from zero.
Currency Rij::bedrag(const QString &veld) const { return alsBedrag(waarde(veld)).value_or(Currency()); }
std::optional<Currency> Rij::bedragOfLeeg(const QString &veld) const { return alsBedrag(waarde(veld)); }
qint64 Rij::geheel(const QString &veld) const { return alsGeheel(waarde(veld)); }
QString Rij::tekst(const QString &veld) const { return alsTekst(waarde(veld)); }
QDate Rij::datum(const QString &veld) const { return alsDatum(waarde(veld)); }
bool Rij::waar(const QString &veld) const { return alsWaar(waarde(veld)); }
