#pragma once

#include "core/VreemdeTabel.h"
#include "core/Rij.h"

#include <QObject>
#include <memory>

class HuidigeKlant;
class QSqlDatabase;
class RijBron;
class TabelBron;
class Meldingen;

// The client, intermediary and settings tables, and the client list every module follows.
// The current client is the one `HuidigeKlant` holds; the main window keeps it in step with
// the grid. Every write is one statement or one transaction and is committed at once.
class TDataModuleAdvies : public QObject
{
    Q_OBJECT
public:
    TDataModuleAdvies(QSqlDatabase db, HuidigeKlant &klant, QObject *parent = nullptr);
    ~TDataModuleAdvies() override;

    QSqlDatabase DatabaseAdvies() const;
    // Where the database in use lives: the folder of its file, or the server and database name.
    QString DatabasePlaats() const;
    HuidigeKlant &huidigeKlant() const { return m_klant; }

    // Reads the intermediary and settings records and the client list (primary order).
    // Throws DatabaseFout when the store cannot be read.
    void OpenTables();
    void CloseTables();
    bool tabellenOpen() const { return m_open; }

    // The one intermediary and settings record; an empty row when there is none yet.
    Rij Consulent() const;
    Rij Instellingen() const;
    // Stores the one intermediary or settings record (inserted when it has no row id yet, which
    // it then gets) and commits at once. A failure is reported once and answers false.
    bool StoreConsulent(Rij &consulent, Meldingen &meldingen);
    bool StoreInstellingen(Rij &instellingen, Meldingen &meldingen);
    // The signature block of every printed report, from the stored intermediary record.
    QStringList FillMemoOndertekening() const;

    // The rows of the client table for the client list, which a window reads a page at a time
    // in the order Index() names.
    RijBron &KlantenBron() const;
    // Orders the client list by a named index ("" = by client number). Answers false, with
    // the reason in `fout`, when the name is unknown; the order stays.
    bool ZetIndex(const QString &naam, QString *fout);
    // The first client in the list's order whose code or surname begins with `begin`, case
    // ignored; 0 when none does (or `begin` is empty).
    qint64 ZoekKlant(const QString &begin) const;
    QString Index() const { return m_index; }
    int AantalKlanten() const;

    // The current client's stored record (empty when there is no current client).
    Rij HuidigeKlantRij() const;
    Rij KlantRij(qint64 klantNr) const;
    // Inserts the row (row id 0) or updates it; answers the client number. Re-reads the list.
    // Throws DatabaseFout, with a Dutch reason also when the code is another client's.
    qint64 StoreKlant(const Rij &klant);
    // Removes only the client record; the caller deletes the client's data first, in the same
    // transaction. Throws DatabaseFout.
    void DeleteKlant(qint64 klantNr);
    // Tells the client list to read again, e.g. after a deletion.
    void VernieuwKlanten();

    // Duplicate tests of the client window. With `nieuweKlant` false the current client's own
    // code or number does not count as a duplicate.
    bool KlantcodeBestaat(const QString &code, bool nieuweKlant) const;
    bool SofinummerBestaat(const QString &nummer, bool nieuweKlant) const;

    // The calculated fields of the client table.
    static QString CalcZoeknaam(const QString &achternaam, const QString &voorletters,
                                const QString &tussenvoegsel);
    static QString CalcCorrespNaam(const QString &achternaam, const QString &voorletters,
                                   const QString &tussenvoegsel);
    static QString CalcZoeknaam(const Rij &klant);
    static QString CalcCorrespNaam(const Rij &klant);
    static QString CalcPartnerZoeknaam(const Rij &klant);
    static QString CalcAdres(const Rij &klant);

    // Last year's clients for the import window, read once from the database "QuiraAdvies2014"
    // (read-only; no connection stays open). False after the message when it cannot be read.
    bool OpenQueryImporteren(Meldingen &meldingen);
    void CloseQueryImporteren() { m_importeren = {}; }
    const VreemdeTabel &QueryImporteren() const { return m_importeren; }
    // Copies row `rij` of last year's clients into this year's client table as a new client,
    // in one transaction; `KlantNrVorigJaar` keeps its old number. A duplicate code or fiscal
    // number is refused with its message; any other failure is shown once, naming the client.
    // The caller shows nothing more.
    // The caller re-reads the client list.
    bool ImporteerKlantUitQuiraAdviesV(int rij, Meldingen &meldingen);
    // Replaces the intermediary record with last year's, after asking when one is filled in.
    bool ImporteerConsulentUitQuiraAdviesV(Meldingen &meldingen);

signals:
    // The list must be read again (new order, new or removed client).
    void klantenGewijzigd();

private:
    bool storeEnkel(const QString &tabel, Rij &rij, Meldingen &meldingen);
    bool bestaat(const QString &veld, const QString &waarde, bool nieuweKlant) const;

    // The database handle is kept out of this header, so that a window including it cannot reach
    // the store; the module's own code gets it through db().
    QSqlDatabase db() const;
    std::shared_ptr<QSqlDatabase> m_db;
    HuidigeKlant &m_klant;
    std::unique_ptr<TabelBron> m_klanten;
    QString m_index;
    bool m_open = false;
    VreemdeTabel m_importeren;
};
