/*
 * Serves one table's rows to a grid through a RijBron, reading them lazily in pages of
 * PaginaGrootte rows keyed by page number. The constructor gathers every field the columns need
 * into m_selectie, which also carries the sort index and the parent filter that each read and
 * count use. vernieuw() re-counts and empties the page cache, and zetVolgorde() and zetOuder()
 * change the selection and then call it. Rows are reached only through rijOp(), which reads a
 * missing page on demand and reports a read failure once through leesFout.
 */
#include "forms/RijenModel.h"

#include <QtGlobal>

RijenModel::RijenModel(RijBron &bron, QList<Kolom> kolommen, QObject *parent)
    : QAbstractTableModel(parent), m_bron(bron), m_kolommen(std::move(kolommen))
{
    // Each field is requested only once, compared without regard to case, even when several
    // columns read it.
    for (const Kolom &k : m_kolommen)
        for (const QString &v : k.leesVelden.isEmpty() ? QStringList{k.veld} : k.leesVelden)
            if (!m_selectie.velden.contains(v, Qt::CaseInsensitive))
                m_selectie.velden << v;
}

int RijenModel::rowCount(const QModelIndex &ouder) const { return ouder.isValid() ? 0 : m_aantal; }

int RijenModel::columnCount(const QModelIndex &ouder) const { return ouder.isValid() ? 0 : int(m_kolommen.size()); }

int RijenModel::kolomVan(const QString &veld) const
{
    for (int k = 0; k < m_kolommen.size(); ++k)
        if (m_kolommen[k].veld.compare(veld, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

const Rij *RijenModel::rijOp(int r) const
{
    if (r < 0 || r >= m_aantal)
        return nullptr;
    // With 100 rows a page, row 250 lies on page 2 at offset 50, read as rows 200 to 299.
    const int pagina = r / PaginaGrootte;
    auto it = m_paginas.find(pagina);
    if (it == m_paginas.end()) {
        // Keep memory bounded on a long scroll: the pages are cheap to read again.
        if (m_paginas.size() >= 50)
            m_paginas.clear();
        QList<Rij> rijen;
        try {
            rijen = m_bron.pagina(m_selectie, pagina * PaginaGrootte, PaginaGrootte);
        } catch (const std::exception &e) {
            // Painting cannot stop for a message box; the window shows it once.
            if (!m_foutGemeld) {
                // m_foutGemeld stays set until vernieuw(), so one failing store shows one message,
                // not one per painted cell.
                m_foutGemeld = true;
                emit leesFout(QString::fromUtf8(e.what()));
            }
            return nullptr;
        }
        it = m_paginas.insert(pagina, rijen);
    }
    const int i = r % PaginaGrootte;
    // A page shorter than expected, for example because the store lost rows since the count, gives
    // null for the missing offsets.
    return i < it->size() ? &it->at(i) : nullptr;
}

QVariant RijenModel::data(const QModelIndex &index, int rol) const
{
    if (!index.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    const Rij *r = rijOp(index.row());
    if (!r)
        return {};
    const Kolom &k = m_kolommen.at(index.column());
    return k.toon ? k.toon(*r) : r->waarde(k.veld);
}

QVariant RijenModel::headerData(int sectie, Qt::Orientation richting, int rol) const
{
    if (richting == Qt::Horizontal && rol == Qt::DisplayRole && sectie >= 0 && sectie < m_kolommen.size())
        return m_kolommen[sectie].kop;
    return QAbstractTableModel::headerData(sectie, richting, rol);
}

void RijenModel::vernieuw()
{
    // The count is read before the reset begins, so a store fault throws with the model and its
    // views untouched.
    const int aantal = m_bron.aantal(m_selectie);
    beginResetModel();
    m_paginas.clear();
    m_aantal = aantal;
    m_foutGemeld = false;
    endResetModel();
}

bool RijenModel::zetVolgorde(const QString &index)
{
    if (!m_bron.kentIndex(index))
        return false;
    const QString vorige = m_selectie.index;
    m_selectie.index = index;
    try {
        vernieuw();
    } catch (...) {
        // On a fault the previous index is restored before rethrowing, so volgorde() still names
        // the order the views show.
        m_selectie.index = vorige;
        throw;
    }
    return true;
}

void RijenModel::zetOuder(const QString &veld, const QVariant &waarde)
{
    m_selectie.filterVeld = veld;
    m_selectie.filterWaarde = waarde;
    vernieuw();
}

qint64 RijenModel::sleutelOp(int rij) const
{
    const Rij *r = rijOp(rij);
    return r ? r->rowid() : 0;
}

Rij RijenModel::rij(int r) const
{
    const Rij *rij = rijOp(r);
    return rij ? *rij : Rij();
}

int RijenModel::rijVan(qint64 sleutel)
{
    const int r = m_bron.positie(m_selectie, sleutel);
    // A position beyond the current count, for a row added since the last vernieuw(), answers -1.
    return r >= 0 && r < m_aantal ? r : -1;
}
