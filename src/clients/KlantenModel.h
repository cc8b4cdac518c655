#pragma once

#include <QSqlDatabase>
#include <QSqlQueryModel>

// The client list as the main window's grid shows it. Rows are fetched lazily, so a list of
// tens of thousands of clients opens and re-sorts without reading every row. The order is one
// of the named indexes of the client table (or the client number).
class KlantenModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    // The grid's columns; the name column shows the search name built from three fields.
    enum Kolom { KolKlantnr, KolKlantcode, KolSofinummer, KolNaam, KolPostcode, KolWoonplaats,
                 KolVoorletters, KolTussenvoegsel, AantalKolommen };

    explicit KlantenModel(QObject *parent = nullptr);

    // Re-reads the list in the order of `index` (empty = by client number). Answers false,
    // with the reason in `fout`, when the index is unknown or the read fails; the list then
    // keeps its previous order.
    bool lees(QSqlDatabase db, const QString &index, QString *fout);
    void sluit();
    const QString &indexNaam() const { return m_index; }

    qint64 klantNrOp(int rij) const;
    // The row of a client in the current order, fetching as far as needed; -1 when absent.
    int rijVan(qint64 klantNr);

    // The ORDER BY clause for a named index; empty optional when the name is unknown.
    static std::optional<QString> volgordeVoor(const QString &index);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QSqlDatabase m_db;
    QString m_index;
    QString m_volgorde;
};
