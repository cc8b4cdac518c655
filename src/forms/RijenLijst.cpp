/*
 * Turns a module's list of detail rows into an editable table model, checking every column against
 * its table's schema once when the model is built. Each column's field type is stored in m_types
 * and drives how data() formats a value and how setData() parses typed text back into it. An
 * editable list shows one row more than it holds; setData() on that extra row appends a real row
 * to the shared list before the value is written. vernieuw() must follow any re-read of the list
 * by the module, because m_getoond records the row count the views were last told of.
 */
#include "forms/RijenLijst.h"

#include "core/Datum.h"
#include "core/Opmaak.h"
#include "schema/Schema.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

const QString Ongeldig = QStringLiteral("De ingegeven waarde is niet geldig.");
const QString OngeldigeDatum = QStringLiteral("De ingegeven datum is niet geldig.");

} // namespace

RijenLijst::RijenLijst(const QString &tabel, QList<Rij> &rijen, QList<Kolom> kolommen, bool bewerkbaar, QObject *parent)
    : QAbstractTableModel(parent), m_rijen(rijen), m_kolommen(std::move(kolommen)), m_bewerkbaar(bewerkbaar)
{
    const Schema::Tabel *t = Schema::tabel(tabel);
    if (!t)
        throw std::invalid_argument("RijenLijst: onbekende tabel " + tabel.toStdString());
    m_tabel = t->naam;
    for (Kolom &k : m_kolommen) {
        const Schema::Veld *v = t->veld(k.veld);
        // A calculated column that names no field is made read-only and treated as text. A column
        // with no field and no calculation throws below; a calculated column that does name a
        // field keeps that field's type.
        if (!v && k.toon) {
            k.alleenLezen = true;
            m_types << int(Schema::Veldtype::Text);
            continue;
        }
        if (!v)
            throw std::invalid_argument(
                QStringLiteral("RijenLijst: de tabel %1 heeft geen veld %2").arg(m_tabel, k.veld).toStdString());
        // Stores the field name as the schema spells it, so later lookups in the rows use that
        // form.
        k.veld = v->naam;
        m_types << int(v->type);
    }
    // The views start out knowing this count; vernieuw() compares against it.
    m_getoond = rowCount();
}

int RijenLijst::rowCount(const QModelIndex &ouder) const
{
    return ouder.isValid() ? 0 : int(m_rijen.size()) + (m_bewerkbaar ? 1 : 0);
}

int RijenLijst::columnCount(const QModelIndex &ouder) const
{
    return ouder.isValid() ? 0 : int(m_kolommen.size());
}

QString RijenLijst::alsTekst(const Rij &rij, const QString &veld, int type)
{
    if (rij.isLeeg(veld))
        return {};
    switch (Schema::Veldtype(type)) {
    case Schema::Veldtype::Currency: {
        const Currency c = rij.bedrag(veld);
        // A whole amount shows without decimals; any remainder below Currency::Scale shows two
        // decimals.
        return c.raw() % Currency::Scale == 0 ? Opmaak::geheelGetal(c.raw() / Currency::Scale) : Opmaak::decimaal(c, 2);
    }
    case Schema::Veldtype::Date:
        return Datum::toonDatum(rij.datum(veld));
    case Schema::Veldtype::Integer:
    case Schema::Veldtype::AutoInc:
        return QString::number(rij.geheel(veld));
    default:
        return rij.tekst(veld);
    }
}

QVariant RijenLijst::data(const QModelIndex &index, int rol) const
{
    // The empty row at the end has an index equal to m_rijen.size(), so it returns nothing here
    // and shows blank.
    if (!index.isValid() || index.column() >= m_kolommen.size() || index.row() >= m_rijen.size())
        return {};
    const int type = m_types[index.column()];
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
        const Kolom &k = m_kolommen[index.column()];
        return k.toon ? k.toon(m_rijen[index.row()]) : QVariant(alsTekst(m_rijen[index.row()], k.veld, type));
    }
    if (rol == Qt::TextAlignmentRole && Schema::Veldtype(type) == Schema::Veldtype::Currency)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RijenLijst::headerData(int sectie, Qt::Orientation richting, int rol) const
{
    if (richting == Qt::Horizontal && rol == Qt::DisplayRole && sectie >= 0 && sectie < m_kolommen.size())
        return m_kolommen[sectie].kop;
    return QAbstractTableModel::headerData(sectie, richting, rol);
}

Qt::ItemFlags RijenLijst::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_bewerkbaar && index.isValid() && !m_kolommen[index.column()].alleenLezen)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RijenLijst::setData(const QModelIndex &index, const QVariant &waarde, int rol)
{
    // A row equal to m_rijen.size() is allowed through: it is the empty row, and typing there
    // creates the record.
    if (!m_bewerkbaar || rol != Qt::EditRole || !index.isValid() || index.row() > m_rijen.size()
        || m_kolommen[index.column()].alleenLezen)
        return false;
    const QString veld = m_kolommen[index.column()].veld;
    const QString t = waarde.toString().trimmed();
    QVariant nieuw;
    bool goed = true;
    // Empty text leaves nieuw invalid with goed still true, which clears the field of an existing
    // row.
    if (!t.isEmpty()) {
        switch (Schema::Veldtype(m_types[index.column()])) {
        case Schema::Veldtype::Currency: {
            QString s = t;
            // Dutch notation to the parser's form: "1.234,50" loses its thousands dots to become
            // "1234,50", then "1234.50".
            s.remove(u'.').replace(u',', u'.');
            const auto c = Currency::parse(s);
            goed = c.has_value();
            if (goed)
                nieuw = QVariant::fromValue<qlonglong>(c->raw());
            break;
        }
        case Schema::Veldtype::Integer: {
            const int n = t.toInt(&goed);
            if (goed)
                nieuw = QVariant::fromValue<qlonglong>(n);
            break;
        }
        case Schema::Veldtype::Date: {
            QString cijfers = t;
            // Only the digits are kept, so "12-05-2021" and "12/05/2021" both reach the converter
            // as "12052021".
            cijfers.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            QDate d;
            goed = Datum::ConvertMmddyyyyStringToDateTime(cijfers, d);
            if (goed)
                nieuw = d;
            else {
                // Returns at once so a bad date gets its own message and not also the generic one
                // below.
                emit ongeldigeInvoer(OngeldigeDatum);
                return false;
            }
            break;
        }
        default:
            nieuw = t;
        }
    }
    if (!goed) {
        emit ongeldigeInvoer(Ongeldig);
        return false;
    }
    if (index.row() == m_rijen.size()) {
        // Nothing typed in the empty row leaves it empty, and no record is made of it.
        if (!nieuw.isValid())
            return false;
        // The typed row becomes a real row at index m_rijen.size(), and a new empty row appears
        // after it. With 3 rows and rowCount 4, typing in row 3 announces view row 4; m_rijen then
        // holds 4 rows and rowCount is 5.
        beginInsertRows({}, int(m_rijen.size()) + 1, int(m_rijen.size()) + 1);
        // A row made for its table, so a field it does not have can never slip in.
        m_rijen.append(Rij(*Schema::tabel(m_tabel)));
        endInsertRows();
        m_getoond = rowCount();
    }
    Rij &r = m_rijen[index.row()];
    // An unchanged value that the row already holds returns true without signals, so rijGewijzigd
    // does not fire.
    if (r.waarde(veld) == nieuw && r.heeft(veld))
        return true;
    r.zet(veld, nieuw);
    emit dataChanged(index, index);
    emit rijGewijzigd(index.row());
    return true;
}

bool RijenLijst::verwijderRij(int rij)
{
    if (rij < 0 || rij >= m_rijen.size())
        return false;
    beginRemoveRows({}, rij, rij);
    m_rijen.removeAt(rij);
    endRemoveRows();
    // Keeps m_getoond in step with the removal so that a later vernieuw() does not reset the views
    // needlessly.
    m_getoond = rowCount();
    return true;
}

void RijenLijst::vernieuw()
{
    // A reset makes every view drop its current cell and selection and lay its header out
    // anew, which for a list re-read after each calculation costs more than reading it.
    const int rijen = rowCount();
    if (rijen == m_getoond) {
        // With no rows or no columns there is no valid range to announce.
        if (rijen > 0 && !m_kolommen.isEmpty())
            emit dataChanged(index(0, 0), index(rijen - 1, int(m_kolommen.size()) - 1));
    } else {
        beginResetModel();
        m_getoond = rijen;
        endResetModel();
    }
    // Sent in both cases so listeners such as the grid's column fitting can react to new text
    // widths.
    emit rijenVernieuwd();
}
