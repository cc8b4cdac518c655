#pragma once

#include "core/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>

// One record of a table, by field name (case-insensitive). Values are kept as the store keeps
// them: money as a qint64 of ten-thousandths, dates as QDate, truth values as bool, empty as
// an invalid QVariant. Reading an empty field answers the type's empty value (0, "", invalid
// date, false); isLeeg tells the difference.
class Rij
{
public:
    bool heeft(const QString &veld) const { return sleutel(veld).has_value(); }
    bool isLeeg(const QString &veld) const;
    QVariant waarde(const QString &veld) const;

    Currency bedrag(const QString &veld) const;
    std::optional<Currency> bedragOfLeeg(const QString &veld) const;
    qint64 geheel(const QString &veld) const;
    QString tekst(const QString &veld) const;
    QDate datum(const QString &veld) const; // invalid when empty
    bool waar(const QString &veld) const;
    bool isJa(const QString &veld) const { return tekst(veld) == QStringLiteral("J"); }

    void zet(const QString &veld, const QVariant &v);
    void zet(const QString &veld, Currency c) { zet(veld, QVariant::fromValue<qlonglong>(c.raw())); }
    void zet(const QString &veld, std::optional<Currency> c)
    {
        if (c)
            zet(veld, *c);
        else
            maakLeeg(veld);
    }
    void zet(const QString &veld, const QString &s) { zet(veld, s.isEmpty() ? QVariant() : QVariant(s)); }
    void zet(const QString &veld, const char *s) { zet(veld, QString::fromUtf8(s)); }
    void zet(const QString &veld, int n) { zet(veld, QVariant::fromValue<qlonglong>(n)); }
    void zet(const QString &veld, qint64 n) { zet(veld, QVariant::fromValue<qlonglong>(n)); }
    void zet(const QString &veld, bool b) { zet(veld, QVariant(b)); }
    void zet(const QString &veld, const QDate &d) { zet(veld, d.isValid() ? QVariant(d) : QVariant()); }
    void maakLeeg(const QString &veld) { zet(veld, QVariant()); }

    const QStringList &velden() const { return m_velden; }
    // The store's row id (hidden key used to update this exact row); 0 for a new row.
    qint64 rowid() const { return m_rowid; }
    void zetRowid(qint64 id) { m_rowid = id; }

private:
    std::optional<qsizetype> sleutel(const QString &veld) const;
    QStringList m_velden;
    QList<QVariant> m_waarden;
    qint64 m_rowid = 0;
};
