#pragma once

#include "core/RijBron.h"
#include "schema/Schema.h"

#include <QSqlDatabase>

// The rows of one table of the store for a list in a window. Every call runs one statement to
// its end, so no read stays open between pages; every value is bound as a parameter.
class TabelBron : public RijBron
{
public:
    // Throws DatabaseFout when `tabel` is not a table of the schema.
    TabelBron(QSqlDatabase db, const QString &tabel);

    QString tabel() const override { return m_tabel->naam; }
    // The number field (AutoInc); empty for a table keyed by the store's row id.
    QString sleutelVeld() const override { return m_sleutel; }
    bool kentIndex(const QString &index) const override;

    int aantal(const Selectie &s) override;
    QList<Rij> pagina(const Selectie &s, int vanaf, int aantal) override;
    int positie(const Selectie &s, qint64 sleutel) override;

    // The ORDER BY clause of a named index, the key breaking ties; nothing when unknown.
    std::optional<QString> volgorde(const QString &index) const;

private:
    QString sleutelKolom() const;
    // The sort expressions of a named index before the key, exactly as its ORDER BY has them.
    QStringList sorteerDelen(const Schema::Index &idx) const;
    // The selection's own condition (one parent record), without WHERE; empty for every row.
    QString voorwaarde(const Selectie &s) const;
    QString waar(const Selectie &s) const;
    QVariantMap parameters(const Selectie &s) const;

    QSqlDatabase m_db;
    const Schema::Tabel *m_tabel;
    QString m_sleutel;
};
