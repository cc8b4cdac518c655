#pragma once

#include <utility>

#include "core/Rij.h"

#include <QList>
#include <memory>
#include <optional>

class QSqlDatabase;
class TDataModuleAdvies;

// One view of an advice table as a window sees it: the client's records of one year (or all
// of the client's records for the tables without a year). The first record is the one the
// window works on. A record a window or calculation starts to edit in an empty view comes into
// being at once with the client's number; it gets its year when it is posted.
class AdviesWeergave
{
public:
    explicit AdviesWeergave(QString tabel) : m_tabel(std::move(tabel)) {}

    // Reads the view; `jaar` empty for a table without years.
    void open(QSqlDatabase db, qint64 klantNr, std::optional<int> jaar);
    bool isOpen() const { return m_open; }
    const QString &tabel() const { return m_tabel; }
    QList<Rij> &rijen() { return m_rijen; }
    // The record the window works on, put into edit state (inserted when the view is empty).
    Rij &bewerk();
    // A further record (a pot of the capital calculator), in edit state.
    Rij &voegToe();
    bool inBewerking() const { return m_bewerkt; }
    // Posts when in edit state: with `jaar` stamped first when given, what changed since the view
    // was read is written (new records inserted, removed ones deleted). One transaction. When
    // another workstation changed or removed a record since it was read, nothing is written:
    // the view is read again and GewijzigdFout thrown.
    void post(QSqlDatabase db, std::optional<int> jaar);
    // Posts pending edits, then forgets the records.
    void sluit(QSqlDatabase db, std::optional<int> jaar);
    // Posts several views that a window shows together (the three years of a period and their
    // total) in one transaction: all are stored, or none. When another workstation changed one
    // of them, every view is read again and GewijzigdFout thrown.
    static void postSamen(QSqlDatabase db, const QList<std::pair<AdviesWeergave *, std::optional<int>>> &weergaven);

private:
    // What post does inside the caller's transaction: the rows as they were written, for
    // bewaard() once the transaction committed.
    QList<Rij> schrijf(QSqlDatabase db, std::optional<int> jaar);
    void bewaard(const QList<Rij> &rijen);
    void leesOpnieuw(QSqlDatabase db);

    QString m_tabel;
    qint64 m_klantNr = 0;
    std::optional<int> m_jaar;
    QList<Rij> m_rijen;
    QList<Rij> m_gelezen; // the records as read or last posted
    bool m_open = false;
    bool m_bewerkt = false;
};

// The advice tables of the current client with the year each window has chosen: for every
// calculator the open, post and close of its views. The post stamps the year the data module
// holds at that moment, so a record posted from a window belongs to the year shown there;
// changing the year is close, set the year, open. The calculations themselves run on the stored
// records (AdviesModule), so a window posts first and opens again afterwards.
class AdviesGegevens
{
public:
    AdviesGegevens(QSqlDatabase db, qint64 klantNr);
    // The records of the client of a window, on the database its data module holds.
    AdviesGegevens(const TDataModuleAdvies &dm, qint64 klantNr);
    void zetKlant(qint64 klantNr) { m_klantNr = klantNr; }

    // The years the windows have chosen.
    int WaardePUJaar = 2014;
    int WaardeVruchtgebruikJaar = 2014;
    int AdvAutoZaakJaar = 2015;
    int AdvHurenKopenJaar = 2015;

    AdviesWeergave WaardePU{QStringLiteral("WaardePU")};
    AdviesWeergave WaardeVruchtgebruik{QStringLiteral("WaardeVruchtgebruik")};
    AdviesWeergave AdvAlgemeen{QStringLiteral("AdvAlgemeen")};
    AdviesWeergave AdvMiljoen{QStringLiteral("AdvMiljoen")};
    AdviesWeergave AdvAutoZaak{QStringLiteral("AdvAutoZaak")};
    AdviesWeergave AdvHurenKopen{QStringLiteral("AdvHurenKopen")};

    void OpenTablesWaardePU();
    void PostTablesWaardePU();
    void CloseTablesWaardePU();
    void OpenTablesWaardeVruchtgebruik();
    void PostTablesWaardeVruchtgebruik();
    void CloseTablesWaardeVruchtgebruik();
    // AdvAlgemeen and AdvMiljoen together; neither carries a year. The pots in the order they
    // are used (lowest yearly rate first) are read from the store by `PottenOpVolgorde`.
    void OpenTablesAdvMiljoen();
    void PostTablesAdvMiljoen();
    void CloseTablesAdvMiljoen();
    QList<Rij> PottenOpVolgorde() const;
    void OpenTablesAdvAutoZaak();
    void PostTablesAdvAutoZaak();
    void CloseTablesAdvAutoZaak();
    void OpenTablesAdvHurenKopen();
    void PostTablesAdvHurenKopen();
    void CloseTablesAdvHurenKopen();

private:
    // The database handle is kept out of this header, so that a window including it cannot reach
    // the store; the module's own code gets it through db().
    QSqlDatabase db() const;
    std::shared_ptr<QSqlDatabase> m_db;
    qint64 m_klantNr;
};
