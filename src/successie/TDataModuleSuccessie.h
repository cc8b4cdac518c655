#pragma once

#include "core/Formregels.h"
#include "core/ResultatenStand.h"
#include "core/Rij.h"
#include "successie/SuccessieGegevens.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

class HuidigeKlant;
class QSqlDatabase;
class Meldingen;
class RijBron;
class TabelBron;

// The inheritance return of the current client: its views over the Suc* tables, the return's
// lifecycle, the input checks and the three calculation stages. Each stage loads the client's
// rows, runs the pure engines on them and writes every change back in one transaction.
class TDataModuleSuccessie : public QObject
{
    Q_OBJECT
public:
    // The table views the windows and reports read. Several share one table through a filter.
    enum class Weergave {
        TableSucAlgemeen,
        TableSucErfgenamen,   // recipients without the estate's own row (Groep 99)
        TableSucAanslagen,    // every recipient row, the estate's own row included
        TableSpecVVR,         // legatees with a legacy free of duty
        TableSucPensioen,     // benefits of one recipient (see rijen())
        TableSucSaldoTotaal,
        TableSucSaldoEigenVermogen,
        TableSucSaldoVermogenPartner,
        TableSucSaldoHuwGoedGem,
        TableSucTotaal,
        TableSucWoning,
        TableSucBezittingen,
        TableSucSchulden,
        TableSucBegrafenis,
        TableSucOndernemingen,
        TableSucEerderHuwelijk,
        TableSucHuisgenoten,
    };
    static QString tabelVan(Weergave w);
    static const QList<Weergave> &alleWeergaven();

    TDataModuleSuccessie(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant, QObject *parent = nullptr);
    ~TDataModuleSuccessie() override;

    // The rows a view shows for the current client, in table order. TableSucPensioen shows the
    // benefits of recipient `nrErfgenaam`.
    QList<Rij> rijen(Weergave w, qint64 nrErfgenaam = 0) const;

    // Calculated fields of the recipients' views.
    static QString CalcErfdeel(const Rij &erfgenaam);
    static Currency CalcTotaalFictVerLastbev(const Rij &erfgenaam);
    static Currency CalcTotaalLegaatLegaatvVrgebr(const Rij &erfgenaam);

    // When each question of the general record may be answered. An inactive question is shown
    // silver and empty and stored empty. The marriage questions depend on the client being
    // married; everything else on the record's own answers.
    static QList<VeldRegel> regelsAlgemeen(bool gehuwd);
    // The notes beside the testament questions: "no will" and "one usufruct legatee only".
    static bool toonGeenTestament(const Rij &algemeen);
    static bool toonLegaatVanVruchtgebruik(const Rij &algemeen);
    // The statutory interest percentage of the usufruct valuation, in whole percents.
    static int WettelijkeRenteVruchtgebruik();

    // Table events that need no window.
    static void TableSucSaldoEigenVermogenBeforePost(Rij &rij);
    static void TableSucSaldoVermogenPartnerBeforePost(Rij &rij);
    // The masked date edit hands an entry left empty over as "  -  -    ": that clears the date.
    // Any other text that is no valid date throws InvoerFout and leaves the field as it was.
    static void TableSucErfgenamenFicVerDateSchenkingGedaanSetText(Rij &rij, const QString &tekst);

    // Lifecycle of the views.
    void OpenTables();
    void PostNCloseTables();
    // Stores a view's rows as a window changed them (`voor` as they were shown): removed rows are
    // deleted, new rows inserted for the current client, changed fields written, in one
    // transaction. A failure is shown once and answers false; nothing is stored then. Rows
    // another workstation changed since they were read are not overwritten: gewijzigdElders().
    bool bewaar(Weergave w, const QList<Rij> &voor, QList<Rij> &na);
    bool bewaar(Weergave w, const Rij &voor, Rij &na);
    void RefreshTables();
    bool isOpen() const { return m_open; }

    // Deletes one line of a view (an asset, a debt, a former marriage, ...) at once; false with
    // the store's message shown when it could not.
    bool VerwijderRij(Weergave w, qint64 rowid);
    // A new empty recipient, stored at once so its benefits can hang from its Nr; answers that
    // Nr (0 after a failure, which has been shown).
    qint64 NieuweErfgenaam();
    // Deletes a recipient with its periodic benefits in one transaction.
    bool VerwijderErfgenaam(qint64 nr);

    bool ExistAangifte(qint64 klantNr);
    bool DeleteAangifte(qint64 klantNr);
    // Copies the current client's partner in as the first recipient of a return without any;
    // answers true when a row was added.
    bool KopieerPartner();

    // The input checks on the stored return of the current client.
    bool CheckInvoerVoorCalcSaldo();
    bool CheckInvoerVoorCalcBerekening();
    bool CheckInvoerVoorCalcAanslag();
    bool CheckErfdelenTotaal();
    bool CheckInvoerFideiCommis();
    bool CheckInvoerVoorPrinten();

    // The three calculation stages; each answers false when a check refused or a fault ended it.
    bool CalculateSaldo();
    bool CalculateBerekening();
    bool CalculateAanslagen();
    // True when the stored results of client `klantNr`'s return belong to its input as it is
    // stored now: the three stages ran, one after the other, and no row of the return (nor the
    // client) changed since. False for a return never calculated. Throws DatabaseFout.
    bool ResultatenActueel(qint64 klantNr) const;
    // The same, told apart for the database check: changed since, stopped by a check, or never
    // stamped. Reads the return only when it carries a stamp. Throws DatabaseFout.
    ResultatenStand StandResultaten(qint64 klantNr) const;

    // How each recipient's assessment was reached, line by line, in table order (the estate's
    // own row left out). The calculation runs once more in memory on the stored input with its
    // recording on; only when it reaches exactly the stored results, and every amount of the
    // explanation equals the stored field it explains, is the explanation answered. Otherwise
    // (input changed since the last calculation, or a check refuses) it answers false with the
    // reason in `reden`, and nothing is stored either way.
    bool MaakToelichting(QList<ToelichtingVerkrijger> &uit, QString &reden) const;
    static const QString ToelichtingVerouderd;

    // All rows of one client's return as the engines see them, and the write-back of what an
    // engine changed (rows added, removed or altered), inside the caller's transaction.
    SuccessieGegevens laad(qint64 klantNr) const;
    void schrijf(const SuccessieGegevens &voor, SuccessieGegevens &na);

    // What the recipient window needs beside the views: the deceased, the benefit rows of one
    // recipient for its grid, and removing benefits. Each removal is its own commit and throws
    // DatabaseFout when the store refuses.
    Rij klant() const;
    // When the fields of a recipient and of a benefit may be filled in: a share only for an
    // heir, a legacy only for a legatee, the partner only outside groups 1 and 2, and per kind
    // of benefit the term or the age it depends on.
    static QList<VeldRegel> ErfgenaamRegels();
    static QList<VeldRegel> PensioenRegels();
    RijBron &PensioenBron();
    void VerwijderPensioen(const Rij &pensioen);
    void VerwijderPensioenen(qint64 nrErfgenaam);

signals:
    // Position of the calculation progress bar.
    void GaugeCalc(int positie);
    // The views were re-read from the tables (after a post, a deletion or a calculation).
    void tabellenVernieuwd();
    // A save was refused because another workstation changed or removed the rows since they
    // were read (the message has been shown): a window drops what it has not stored and shows
    // the rows as they are stored now.
    void gewijzigdElders();

private:
    qint64 klantNr() const;
    // Inside a write transaction: GewijzigdFout when the client is no longer in the store.
    void eisKlant(qint64 nr) const;
    void zetVoortgang(int positie);
    void stapVoortgang(int stap) { zetVoortgang(m_voortgang + stap); }
    template <typename F> bool controleer(F &&check);
    // One calculation stage: loads the client's return, lets `werk` change it in memory and
    // writes what changed back in one transaction, also after a refusal (what the stage allows
    // before its checks stays). A fault stores nothing and is shown: with its own text when
    // `eigenFouttekst`, else as the general calculation error naming the stage.
    bool berekenStap(const QString &naam, int stap, bool eigenFouttekst,
                     const std::function<bool(SuccessieGegevens &, Meldingen &)> &werk);

    // The database handle is kept out of this header, so that a window including it cannot reach
    // the store; the module's own code gets it through db().
    QSqlDatabase db() const;
    std::shared_ptr<QSqlDatabase> m_db;
    Meldingen &m_meldingen;
    HuidigeKlant &m_klant;
    bool m_open = false;
    int m_voortgang = 0;
    std::unique_ptr<TabelBron> m_pensioenBron;
};
