#include "clients/VreemdeTabelModel.h"

void VreemdeTabelModel::zetTabel(const VreemdeTabel &tabel)
{
    beginResetModel();
    m_tabel = tabel;
    endResetModel();
}

int VreemdeTabelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tabel.rijen.size());
}

int VreemdeTabelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tabel.kolommen.size());
}

QVariant VreemdeTabelModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_tabel.rijen.size())
        return {};
    const QVariantList &rij = m_tabel.rijen[index.row()];
    return index.column() < rij.size() && !rij[index.column()].isNull() ? rij[index.column()].toString() : QString();
}

QVariant VreemdeTabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_tabel.kolommen.size() ? m_tabel.kolommen[section] : QVariant();
    return QVariant();
}
