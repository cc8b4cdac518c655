#pragma once

#include "core/Rij.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

// The rows of one small detail table (the lines of one client's return) held in memory for a
// grid, declared by their columns. Unlike RijenModel it can be edited: a typed cell is read by
// the field's type (an amount in Dutch notation, a whole number, a date as dd-mm-jjjj or eight
// digits, text), written into the row and announced, so the window can hand the row to its
// module's write. Text that is no value of the field is refused with a message and leaves the
// row as it was. Field names are checked against the schema when the model is built.
class RijenBewerkModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Kolom {
        QString veld;                                  // the field the column shows and edits
        QString kop;                                   // header text; empty: the field's name
        bool alleenLezen = false;
        QStringList keuzes = {};                       // a drop-down of these texts when not empty
        std::function<QVariant(const Rij &)> toon = {}; // display of a calculated column
    };

    // Throws std::invalid_argument for a table or a field the schema does not have.
    RijenBewerkModel(const QString &tabel, QList<Kolom> kolommen, QObject *parent = nullptr);

    const QString &tabel() const { return m_tabel; }
    const Kolom &kolom(int k) const { return m_kolommen.at(k); }
    int kolomVan(const QString &veld) const; // -1 when no column shows it

    // Replaces every row (after the table was read again).
    void zetRijen(const QList<Rij> &rijen);
    const QList<Rij> &rijen() const { return m_rijen; }
    Rij rij(int r) const { return m_rijen.value(r); }
    // The store's id of a row written for the first time, so a later edit updates that row.
    void zetRowid(int r, qint64 id);
    // Appends an empty row, stored only once something is typed in it; answers its index.
    int voegRijToe();
    void zetAlleenLezen(bool alleenLezen) { m_alleenLezen = alleenLezen; }

    int rowCount(const QModelIndex &ouder = {}) const override;
    int columnCount(const QModelIndex &ouder = {}) const override;
    QVariant data(const QModelIndex &index, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &waarde, int rol = Qt::EditRole) override;

    // How a value is shown in a cell and read back from typed text; answers false for text that
    // is no value of the field.
    static QString alsTekst(const Rij &rij, const QString &veld, int type);
    static bool leesTekst(const QString &tekst, int type, QVariant &uit);

signals:
    // Row r changed through an edit; the window stores it.
    void rijGewijzigd(int r);
    // Typed text was refused; `melding` is for the user.
    void ongeldig(const QString &melding) const;

private:
    QString m_tabel;
    QList<Kolom> m_kolommen;
    QList<int> m_typen;
    QList<Rij> m_rijen;
    bool m_alleenLezen = false;
};
