#pragma once

#include "core/Formregels.h"
#include "core/ResultatenStand.h"
#include "core/Rij.h"
#include "schenking/SchenkingEngine.h"
#include "schenking/SchenkingGegevens.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <memory>

class HuidigeKlant;
class QSqlDatabase;
class Meldingen;

// The gift returns of the current client: the four Sch* tables, their checks, the gift tax
// calculation, deletion and the import of recipients from last year's database. The window
// edits the row sets this module holds and posts them; every operation that reads or
// calculates works on what is stored, so the window posts first.
class TDataModuleSchenking : public QObject
{
    Q_OBJECT
public:
    TDataModuleSchenking(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant, QObject *parent = nullptr);

    // --- the tables -------------------------------------------------------------------------
    // Reads the current client's returns (by client number) and the detail rows of the
    // current return. The first return becomes current unless the current one is among them.
    void OpenTables();
    // Stores every row of the open sets: changed rows by their row id, new rows (row id 0) are
    // inserted with the client's or the return's number, and detail rows the window removed from
    // a set are deleted. One transaction. When another workstation changed or removed a row
    // since it was read, nothing is stored: the sets are read again (tabellenVernieuwd) and
    // GewijzigdFout is thrown for the window to show.
    void PostTables();
    void PostNCloseTables();
    void RefreshTables();
    bool isOpen() const { return m_open; }

    QList<Rij> &aangiften() { return m_aangiften; }
    QList<Rij> &woningen() { return m_woningen; }
    QList<Rij> &eerdere() { return m_eerdere; }
    QList<Rij> &gegevens() { return m_gegevens; }
    // The current return's Nr, 0 when there is none.
    qint64 huidigeAangifte() const { return m_nr; }
    void zetHuidigeAangifte(qint64 nr);
    // Return `nr` as stored, with its donor and detail rows, read afresh (the printed forms
    // show what is stored, not what the window holds). Throws DatabaseFout when it does not exist.
    SchenkingGegevens laad(qint64 nr) const;

    // When the questions of a return may be answered: a field whose rule fails is shown silver
    // and stored empty (the gift's explanations only for a gift, the deed's date and notary only
    // with a deed, the raised exemption's sub-questions only when it is claimed, and so on).
    static QList<VeldRegel> regels();

    // --- calculation ------------------------------------------------------------------------
    // Resets the results, checks the input, stores the totals, exemption, base and tax of the
    // current return. Answers false when the checks refuse or something failed (shown).
    bool CalculateBerekening();
    // True when the stored results of return `nr` belong to its input as it is stored now: it
    // was calculated, and neither the return, its detail rows nor the donor changed since. False
    // for a return never calculated. Throws DatabaseFout.
    bool ResultatenActueel(qint64 nr) const;
    // The same, told apart for the database check (see ResultatenStand). Throws DatabaseFout.
    ResultatenStand StandResultaten(qint64 nr) const;
    // The net-to-gross calculator on the stored NettoSchenking; nothing is stored. All zero when
    // the checks refuse.
    SchenkingEngine::NettoBruto CalcNettoBruto();
    // How the stored tax of return `nr` was reached, line by line. The calculation runs once more
    // in memory on the stored input with its recording on; only when it reaches exactly the
    // stored results is the explanation answered. Otherwise (input changed since the last
    // calculation) it answers false with the reason in `reden`. Nothing is stored.
    bool MaakToelichting(qint64 nr, Toelichting &uit, QString &reden) const;
    static const QString ToelichtingVerouderd;

    // --- checks and lifecycle ---------------------------------------------------------------
    bool CheckInvoerVoorCalcBerekening();
    bool CheckInvoerVoorPrinten();
    bool ExistAangifte(qint64 klantNr);
    int AantalAangiften(qint64 klantNr);
    // Every return of the client with all its detail rows, in one transaction. Throws
    // DatabaseFout; the caller reports.
    void DeleteAangiften(qint64 klantNr);
    // One return with its detail rows; reports a failure itself and answers false.
    bool DeleteAangifte(qint64 nr);

    // --- import from last year's database ---------------------------------------------------
    // Finds the current client in last year's database (read only, through its alias; its
    // tables may lack fields added since) by fiscal number and reads that donor's gift returns
    // as the import source: the recipient's fields only. Shows its own message and answers false when
    // the database cannot be reached or the donor is not found (the source is then empty).
    bool OpenQueryImporteren();
    void SluitQueryImporteren();
    const QList<Rij> &importBron() const { return m_importBron; }
    // The source row the next import takes; -1 for none.
    void zetHuidigeImportRij(int index) { m_importRij = index; }
    int huidigeImportRij() const { return m_importRij; }
    // A new return for the current client holding only the recipient of the current source
    // row. Answers false when anything fails, without a message of its own.
    bool ImporteerSchenkingUitQuiraAdviesV();

signals:
    // Progress of CalculateBerekening, 0..99; back to 0 at the end.
    void voortgang(int waarde);
    // Whether the corrected-tax line is worth showing (it differs from the tax due).
    void correctieZichtbaar(bool zichtbaar);
    void nettoBrutoBerekend(const SchenkingEngine::NettoBruto &uitkomst);
    // The row sets were re-read.
    void tabellenVernieuwd();

private:
    bool ResetAanslag();
    void schrijfTabellen();
    Rij leesAangifte(qint64 nr) const;
    QList<Rij> leesDetails(const QString &tabel, qint64 nr) const;
    void leesDetailsHuidig();
    void onthoudGelezen();

    // The database handle is kept out of this header, so that a window including it cannot reach
    // the store; the module's own code gets it through db().
    QSqlDatabase db() const;
    std::shared_ptr<QSqlDatabase> m_db;
    Meldingen &m_meldingen;
    HuidigeKlant &m_klant;
    bool m_open = false;
    qint64 m_nr = 0;
    QList<Rij> m_aangiften, m_woningen, m_eerdere, m_gegevens;
    // The same rows as last read or stored: what a post compares with to write only the difference.
    QList<Rij> m_aangiftenGelezen, m_woningenGelezen, m_eerdereGelezen, m_gegevensGelezen;
    QList<Rij> m_importBron;
    int m_importRij = -1;
};
