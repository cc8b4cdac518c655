/*
 * Implements the editable grid model. The constructor resolves the table and every column against
 * the schema and caches each column's field type in m_typen, which runs parallel to m_kolommen and
 * is indexed by column. data() renders a cell through the column's toon function or through
 * alsTekst. setData() parses typed text through leesTekst and refuses bad text with the ongeldig
 * signal. On a real change it writes the row and emits dataChanged, then rijGewijzigd. zetRijen
 * resets the whole model, and voegRijToe appends an empty row that holds no fields.
 */
#include "forms/RijenBewerkModel.h"

#include "core/Datum.h"
#include "core/Opmaak.h"
#include "db/Schema.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

// Sent through ongeldig. A Date column gets the date message; every other type gets this one.
const QString Ongeldig = QStringLiteral("De ingegeven waarde is niet geldig.");
const QString OngeldigeDatum = QStringLiteral("De ingegeven datum is niet geldig.");

} // namespace

RijenBewerkModel::RijenBewerkModel(const QString &tabel, QList<Kolom> kolommen, QObject *parent)
    : QAbstractTableModel(parent), m_kolommen(std::move(kolommen))
{
    const Schema::Tabel *t = Schema::tabel(tabel);
    if (!t)
        throw std::invalid_argument("RijenBewerkModel: onbekende tabel " + tabel.toStdString());
    m_tabel = t->naam;
    // A column with a field takes the schema's spelling of its name, so later row lookups use that
    // name. A calculated column (toon set) may name no field; it is then forced read-only and
    // typed as Text, so it aligns left.
    for (Kolom &k : m_kolommen) {
        const Schema::Veld *v = t->veld(k.veld);
        // A calculated column names no field of its own.
        if (!v && !k.toon)
            throw std::invalid_argument(
                QStringLiteral("RijenBewerkModel: de tabel %1 heeft geen veld %2").arg(m_tabel, k.veld).toStdString());
        if (v)
            k.veld = v->naam;
        if (k.kop.isEmpty())
            k.kop = k.veld;
        if (!v)
            k.alleenLezen = true;
        // One type per column, in column order, so data() and setData() can look it up by
        // index.column().
        m_typen << (v ? int(v->type) : int(Schema::Veldtype::Text));
    }
}

int RijenBewerkModel::kolomVan(const QString &veld) const
{
    // Matches without regard to case; the first column showing the field wins.
    for (int k = 0; k < m_kolommen.size(); ++k)
        if (m_kolommen[k].veld.compare(veld, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

void RijenBewerkModel::zetRijen(const QList<Rij> &rijen)
{
    // The reset makes attached views drop their current index and read every row again.
    beginResetModel();
    m_rijen = rijen;
    endResetModel();
}

void RijenBewerkModel::zetRowid(int r, qint64 id)
{
    // A row index out of range is ignored.
    if (r >= 0 && r < m_rijen.size())
        m_rijen[r].zetRowid(id);
}

int RijenBewerkModel::voegRijToe()
{
    const int r = int(m_rijen.size());
    // The insert notification lets the view add the row; the new Rij has no fields until setData
    // writes one.
    beginInsertRows({}, r, r);
    m_rijen.append(Rij());
    endInsertRows();
    return r;
}

int RijenBewerkModel::rowCount(const QModelIndex &ouder) const { return ouder.isValid() ? 0 : int(m_rijen.size()); }

int RijenBewerkModel::columnCount(const QModelIndex &ouder) const { return ouder.isValid() ? 0 : int(m_kolommen.size()); }

QString RijenBewerkModel::alsTekst(const Rij &rij, const QString &veld, int type)
{
    // An empty field shows as empty text, whatever its type.
    if (rij.isLeeg(veld))
        return {};
    switch (Schema::Veldtype(type)) {
    case Schema::Veldtype::Currency: {
        const Currency c = rij.bedrag(veld);
        // An amount whose raw value is a multiple of Currency::Scale shows without decimals; any
        // other amount shows with two.
        return c.raw() % Currency::Scale == 0 ? Opmaak::geheelGetal(c.raw() / Currency::Scale) : Opmaak::decimaal(c, 2);
    }
    case Schema::Veldtype::Integer:
    case Schema::Veldtype::AutoInc: return QString::number(rij.geheel(veld));
    case Schema::Veldtype::Date: return Datum::toonDatumStreep(rij.datum(veld));
    case Schema::Veldtype::Boolean: return rij.waar(veld) ? QStringLiteral("J") : QStringLiteral("N");
    // A Float shows a comma as the decimal separator, so 2.5 becomes "2,5".
    case Schema::Veldtype::Float: return QString::number(rij.waarde(veld).toDouble()).replace(u'.', u',');
    case Schema::Veldtype::Text:
    case Schema::Veldtype::Memo: break;
    }
    return rij.tekst(veld);
}

bool RijenBewerkModel::leesTekst(const QString &tekst, int type, QVariant &uit)
{
    const QString t = tekst.trimmed();
    // Text that is empty after trimming gives an invalid QVariant and is accepted, so typing
    // nothing clears the field.
    if (t.isEmpty()) {
        uit = QVariant();
        return true;
    }
    switch (Schema::Veldtype(type)) {
    case Schema::Veldtype::Currency: {
        QString s = t;
        // Dots are taken as thousands separators and the comma as the decimal point: "1.234,56"
        // becomes "1234.56" before parsing. The amount is stored as its raw qlonglong.
        s.remove(u'.').replace(u',', u'.');
        const auto c = Currency::parse(s);
        if (!c)
            return false;
        uit = QVariant::fromValue<qlonglong>(c->raw());
        return true;
    }
    case Schema::Veldtype::Integer:
    case Schema::Veldtype::AutoInc: {
        bool ok = false;
        const int n = t.toInt(&ok);
        uit = QVariant::fromValue<qlonglong>(n);
        return ok;
    }
    case Schema::Veldtype::Date: {
        QString cijfers = t;
        cijfers.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // "1-2-2015" is as clear as "01-02-2015".
        const QStringList delen = t.split(QRegularExpression(QStringLiteral("[-/. ]")), Qt::SkipEmptyParts);
        if (delen.size() == 3)
            cijfers = delen[0].rightJustified(2, u'0') + delen[1].rightJustified(2, u'0') + delen[2];
        QDate d;
        if (!Datum::ConvertMmddyyyyStringToDateTime(cijfers, d))
            return false;
        uit = d;
        return true;
    }
    case Schema::Veldtype::Boolean:
        // Only "J" or "N" is accepted, in either case.
        if (t.compare(QStringLiteral("J"), Qt::CaseInsensitive) && t.compare(QStringLiteral("N"), Qt::CaseInsensitive))
            return false;
        uit = t.compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0;
        return true;
    case Schema::Veldtype::Float: {
        bool ok = false;
        uit = QString(t).remove(u'.').replace(u',', u'.').toDouble(&ok);
        return ok;
    }
    case Schema::Veldtype::Text:
    case Schema::Veldtype::Memo: break;
    }
    uit = t;
    return true;
}

QVariant RijenBewerkModel::data(const QModelIndex &index, int rol) const
{
    // Only the display, edit and alignment roles answer; every other role gets an empty QVariant.
    if (!index.isValid() || index.row() >= m_rijen.size() || (rol != Qt::DisplayRole && rol != Qt::EditRole
                                                                && rol != Qt::TextAlignmentRole))
        return {};
    const Kolom &k = m_kolommen.at(index.column());
    const int type = m_typen.at(index.column());
    if (rol == Qt::TextAlignmentRole) {
        // Only Currency and Integer columns align right; AutoInc and Float align left.
        const bool getal = type == int(Schema::Veldtype::Currency) || type == int(Schema::Veldtype::Integer);
        return QVariant(int((getal ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    const Rij &r = m_rijen.at(index.row());
    // A calculated column answers its toon result for the display and the edit role alike.
    if (k.toon)
        return k.toon(r);
    return alsTekst(r, k.veld, type);
}

QVariant RijenBewerkModel::headerData(int sectie, Qt::Orientation richting, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    // Only horizontal headers carry text.
    if (richting == Qt::Horizontal)
        return sectie >= 0 && sectie < m_kolommen.size() ? m_kolommen.at(sectie).kop : QVariant();
    return {};
}

Qt::ItemFlags RijenBewerkModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when neither the whole model nor its column is read-only.
    if (!m_alleenLezen && !m_kolommen.at(index.column()).alleenLezen)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RijenBewerkModel::setData(const QModelIndex &index, const QVariant &waarde, int rol)
{
    // Rejects any role but EditRole, a cell that is not editable, and a row out of range.
    if (!index.isValid() || rol != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= m_rijen.size())
        return false;
    const Kolom &k = m_kolommen.at(index.column());
    const int type = m_typen.at(index.column());
    QVariant nieuw;
    // Refused text leaves the row untouched, and the user gets the message.
    if (!leesTekst(waarde.toString(), type, nieuw)) {
        emit ongeldig(type == int(Schema::Veldtype::Date) ? OngeldigeDatum : Ongeldig);
        return false;
    }
    Rij &r = m_rijen[index.row()];
    // Nothing typed in a row that was never stored leaves it unstored; an unchanged value is
    // no edit.
    if (r.waarde(k.veld) == nieuw && (r.heeft(k.veld) || !nieuw.isValid()))
        return false;
    // The row already holds the new value when rijGewijzigd fires, so the window's write sees it.
    r.zet(k.veld, nieuw);
    emit dataChanged(index, index);
    emit rijGewijzigd(index.row());
    return true;
}
