#pragma once

#include "core/Currency.h"
#include "schema/Sleutels.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// One record of a table. Values are kept as the store keeps them: money as a qint64 of
// ten-thousandths, dates as QDate, truth values as bool, empty as an invalid QVariant. Reading
// an empty field answers the type's empty value (0, "", invalid date, false); isLeeg tells the
// difference. Only the fields that were set (or read from the store) are present, in the order
// they were set.
//
// A row made for a table (Rij(Tabellen::X)) knows its fields: a typed key (Veld::X::Y) reads
// and writes by position, and a name or key the table does not have throws ProgrammaFout, so a
// misspelt field can never read as empty. A row without a table (Rij()) is a loose set of named
// values (a key reads it by the key's name); records of a table are made with their table.
class Rij
{
public:
    Rij() = default;
    explicit Rij(Schema::TabelSleutel tabel) : Rij(Schema::tabelVan(tabel), tabel.nr) {}
    explicit Rij(const Schema::Tabel &tabel);

    // The table this row belongs to; nullptr for a loose row.
    const Schema::Tabel *tabel() const { return m_tabel; }

    // By name (case-insensitive).
    bool heeft(const QString &veld) const { return sleutel(veld).has_value(); }
    bool isLeeg(const QString &veld) const;
    QVariant waarde(const QString &veld) const;
    Currency bedrag(const QString &veld) const;
    std::optional<Currency> bedragOfLeeg(const QString &veld) const;
    // A money field as whole euros, to the nearest euro with halves to even; empty counts as 0.
    qint64 heleEuros(const QString &veld) const { return bedrag(veld).euros(Rounding::HalfEvenEuro); }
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

    // By typed key: only the accessor of the field's kind compiles.
    bool heeft(const Schema::VeldSleutel &veld) const { return plek(veld) >= 0; }
    bool isLeeg(const Schema::VeldSleutel &veld) const { return leeg(waarde(veld)); }
    QVariant waarde(const Schema::VeldSleutel &veld) const;
    Currency bedrag(const Schema::BedragVeld &veld) const { return bedragOfLeeg(veld).value_or(Currency()); }
    std::optional<Currency> bedragOfLeeg(const Schema::BedragVeld &veld) const { return alsBedrag(waarde(veld)); }
    qint64 heleEuros(const Schema::BedragVeld &veld) const { return bedrag(veld).euros(Rounding::HalfEvenEuro); }
    qint64 geheel(const Schema::GeheelVeld &veld) const { return alsGeheel(waarde(veld)); }
    QString tekst(const Schema::TekstVeld &veld) const { return alsTekst(waarde(veld)); }
    QDate datum(const Schema::DatumVeld &veld) const { return alsDatum(waarde(veld)); }
    bool waar(const Schema::WaarheidVeld &veld) const { return alsWaar(waarde(veld)); }
    double getal(const Schema::GetalVeld &veld) const { return waarde(veld).toDouble(); }
    bool isJa(const Schema::TekstVeld &veld) const { return tekst(veld) == QStringLiteral("J"); }

    void zet(const Schema::VeldSleutel &veld, const QVariant &v);
    void zet(const Schema::BedragVeld &veld, Currency c) { zet(veld, QVariant::fromValue<qlonglong>(c.raw())); }
    void zet(const Schema::BedragVeld &veld, std::optional<Currency> c)
    {
        if (c)
            zet(veld, *c);
        else
            maakLeeg(veld);
    }
    void zet(const Schema::TekstVeld &veld, const QString &s) { zet(veld, s.isEmpty() ? QVariant() : QVariant(s)); }
    void zet(const Schema::TekstVeld &veld, const char *s) { zet(veld, QString::fromUtf8(s)); }
    void zet(const Schema::GeheelVeld &veld, qint64 n) { zet(veld, QVariant::fromValue<qlonglong>(n)); }
    void zet(const Schema::GeheelVeld &veld, int n) { zet(veld, QVariant::fromValue<qlonglong>(n)); }
    void zet(const Schema::DatumVeld &veld, const QDate &d) { zet(veld, d.isValid() ? QVariant(d) : QVariant()); }
    void zet(const Schema::WaarheidVeld &veld, bool b) { zet(veld, QVariant(b)); }
    void zet(const Schema::GetalVeld &veld, double d) { zet(veld, QVariant(d)); }
    void maakLeeg(const Schema::VeldSleutel &veld) { zet(veld, QVariant()); }

    const QStringList &velden() const { return m_velden; }
    // The store's row id (hidden key used to update this exact row); 0 for a new row.
    qint64 rowid() const { return m_rowid; }
    void zetRowid(qint64 id) { m_rowid = id; }
    // The row's version in the store when it was read (every update raises it), so that a save
    // can tell whether another workstation changed the row meanwhile; -1 when not known.
    qint64 versie() const { return m_versie; }
    void zetVersie(qint64 v) { m_versie = v; }

private:
    Rij(const Schema::Tabel &tabel, int nr);
    std::optional<qsizetype> sleutel(const QString &veld) const;
    qsizetype plek(const Schema::VeldSleutel &veld) const;
    qsizetype voegVeldToe(const QString &naam, int positie);

    static bool leeg(const QVariant &v);
    static std::optional<Currency> alsBedrag(const QVariant &v);
    static qint64 alsGeheel(const QVariant &v);
    static QString alsTekst(const QVariant &v);
    static QDate alsDatum(const QVariant &v);
    static bool alsWaar(const QVariant &v);

    const Schema::Tabel *m_tabel = nullptr;
    int m_tabelNr = -1;
    QStringList m_velden;
    QList<QVariant> m_waarden;
    std::vector<qint16> m_plek; // per field of the table: its place in m_waarden, -1 when absent
    qint64 m_rowid = 0;
    qint64 m_versie = -1;
};
