/*
 * Shows a VreemdeTabel as a flat, read-only grid. zetTabel replaces the whole table inside a model
 * reset, the row and column counts come from its rows and field names, and data() shows each cell
 * as text, with ISO dates rewritten day first.
 */
#include "clients/VreemdeTabelModel.h"

#include <QDate>

void VreemdeTabelModel::zetTabel(const VreemdeTabel &tabel)
{
    // The reset around the swap makes attached views drop their old indexes and read the counts
    // again, since row and column counts may both change.
    beginResetModel();
    m_tabel = tabel;
    endResetModel();
}

int VreemdeTabelModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so only the invisible root has children.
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
    // A row may be shorter than the column list; a missing or null cell shows empty text.
    if (index.column() >= rij.size() || rij[index.column()].isNull())
        return QString();
    const QString tekst = rij[index.column()].toString();
    // A stored date reads as the user writes one.
    if (tekst.size() == 10 && tekst[4] == u'-' && tekst[7] == u'-') {
        // Text that has the yyyy-MM-dd shape but is no real day fails this check and is shown
        // exactly as stored.
        const QDate d = QDate::fromString(tekst, Qt::ISODate);
        if (d.isValid())
            return d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    return tekst;
}

QVariant VreemdeTabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Columns are titled by field name, and a section past the list gets none; rows get no header
    // text.
    if (orientation == Qt::Horizontal)
        return section < m_tabel.kolommen.size() ? m_tabel.kolommen[section] : QVariant();
    return QVariant();
}
