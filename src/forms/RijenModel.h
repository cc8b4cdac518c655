#pragma once

#include "core/RijBron.h"

#include <QAbstractTableModel>
#include <QHash>
#include <functional>

// A list of rows of one table for a grid, declared by its columns. Only the fields of the
// columns are read, a page at a time, as the grid scrolls; every page is one complete read, so
// nothing is held open on the store between pages. The order is a named index of the table,
// chosen by a column's field; a detail list shows only the rows of one parent.
class RijenModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Kolom {
        QString veld;                               // the field the column shows and sorts by
        QString kop;                                // header text
        QStringList leesVelden = {};                // fields to read; empty: just `veld`
        std::function<QVariant(const Rij &)> toon = {}; // display; empty: the field's value
    };

    static constexpr int PaginaGrootte = 100;

    RijenModel(RijBron &bron, QList<Kolom> kolommen, QObject *parent = nullptr);

    int rowCount(const QModelIndex &ouder = {}) const override;
    int columnCount(const QModelIndex &ouder = {}) const override;
    QVariant data(const QModelIndex &index, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol = Qt::DisplayRole) const override;

    const Kolom &kolom(int k) const { return m_kolommen.at(k); }
    int kolomVan(const QString &veld) const; // -1 when no column shows it

    // Re-reads the count and drops every page read so far. Throws on a store fault.
    void vernieuw();
    // Orders by a named index of the table (empty: by its key). False, order unchanged, when
    // the table has no such index. Throws on a store fault.
    bool zetVolgorde(const QString &index);
    const QString &volgorde() const { return m_selectie.index; }
    // Shows only the rows whose `veld` equals `waarde` (a detail list); an empty name shows all.
    void zetOuder(const QString &veld, const QVariant &waarde);

    // The key (rowid) of a row; 0 outside the list.
    qint64 sleutelOp(int rij) const;
    // The row of a key in the current order; -1 when absent. Throws on a store fault.
    int rijVan(qint64 sleutel);
    // The whole row as read for the columns (empty outside the list).
    Rij rij(int r) const;

signals:
    // A page could not be read while the grid painted; shown once by the window.
    void leesFout(const QString &tekst) const;

private:
    const Rij *rijOp(int r) const;

    RijBron &m_bron;
    QList<Kolom> m_kolommen;
    Selectie m_selectie;
    int m_aantal = 0;
    mutable QHash<int, QList<Rij>> m_paginas;
    mutable bool m_foutGemeld = false;
};
