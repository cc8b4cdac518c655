#pragma once

#include "core/Rij.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

// The detail rows a module holds for the record a window shows (the items of one return, its
// earlier gifts), as a grid the user types in. The rows live in the module's own list; the grid
// edits that list in place and the module's post stores it, removed rows included. Values are
// read and typed as their field's type: amounts in Dutch notation, dates as dd/mm/yyyy (or the
// eight digits), whole numbers. An editable list ends in one empty row: typing there appends a
// row, so a grid the user merely passes through never stores an empty record.
class RijenLijst : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Kolom {
        QString veld;
        QString kop;
        bool alleenLezen = false;
        QStringList keuzes = {};                        // a drop-down of these texts when not empty
        std::function<QVariant(const Rij &)> toon = {}; // a calculated column: names no field, read-only
    };

    // Throws std::invalid_argument when the table or one of the fields is unknown. `rijen` must
    // outlive the model; after the module re-reads it, call vernieuw().
    RijenLijst(const QString &tabel, QList<Rij> &rijen, QList<Kolom> kolommen, bool bewerkbaar, QObject *parent = nullptr);

    int rowCount(const QModelIndex &ouder = {}) const override;
    int columnCount(const QModelIndex &ouder = {}) const override;
    QVariant data(const QModelIndex &index, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &waarde, int rol = Qt::EditRole) override;

    const Kolom &kolom(int k) const { return m_kolommen.at(k); }
    int aantalRijen() const { return int(m_rijen.size()); }
    // True for the empty row at the end of an editable list.
    bool isNieuweRij(int rij) const { return m_bewerkbaar && rij == m_rijen.size(); }
    // Removes row `rij` from the module's list (nothing for the empty row). The module deletes
    // it from the store on its next post.
    bool verwijderRij(int rij);
    // The module re-read its list. The same number of rows as before only repaints their
    // values: the views keep their current cell, selection, scroll position and header
    // sections. Another number starts the views afresh.
    void vernieuw();

    // A value as the grid shows it (and offers it for editing).
    static QString alsTekst(const Rij &rij, const QString &veld, int type);

signals:
    // Typed text that is no value of its field; the row keeps its old value.
    void ongeldigeInvoer(const QString &melding);
    // Row `rij` of the list was changed (or added) by typing; a window that stores each row as
    // it is typed hands it to its module here.
    void rijGewijzigd(int rij);
    // After vernieuw(): the rows may hold other values (and texts of other widths).
    void rijenVernieuwd();

private:
    QString m_tabel;
    QList<Rij> &m_rijen;
    QList<Kolom> m_kolommen;
    QList<int> m_types;
    bool m_bewerkbaar;
    // The number of rows the views were last told of.
    int m_getoond = 0;
};
