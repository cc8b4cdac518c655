#pragma once

#include "core/VreemdeTabel.h"

#include <QAbstractTableModel>

// A read-only grid over the rows of another database's table (last year's clients, the
// income-tax program's taxpayers): every column, titled by its field name.
class VreemdeTabelModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void zetTabel(const VreemdeTabel &tabel);
    const VreemdeTabel &tabel() const { return m_tabel; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    VreemdeTabel m_tabel;
};
