#pragma once

#include "update/TSubject.h"
#include "update/TUpdateLijst.h"
#include "update/UpdateInstellingen.h"

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

// The published update list: fetched at most once a day into the temporary folder (over HTTP,
// falling back to FTP), then read. Observers follow what it is busy with. `Init` may run on a
// worker thread; the observers are then told on that thread.
class TUpdateInfo : public TSubject
{
public:
    TUpdateInfo();
    ~TUpdateInfo() override;

    QString BezigMet() const;
    // Stores the text, with " ..." behind a non-empty one, and tells the observers.
    void SetBezigMet(const QString &tekst);

    // Fetches (forced, or when the local copy is not from the last day) and reads the list.
    // False with the reason in `Resultaat` when there is no list to go by.
    bool Init(bool OokVerversenAlsInfoAfgelopen24UurAlEenKeerGedownloadIs, QString &Resultaat);

    const TUpdateLijst *UpdateLijst() const { return FUpdateLijst.get(); }
    QString UpdateInfoBestandsnaam() const { return FUpdateInfoBestandsnaam; }
    const UpdateInstellingen &instellingen() const { return m_instellingen; }

    // Replaces the settings read at construction (a command line that names other servers).
    void zetInstellingen(const UpdateInstellingen &i) { m_instellingen = i; }
    // Set from another thread to stop a running download; a stopped download is not remembered
    // as a connection failure.
    void zetAfbreken(const std::atomic<bool> *afbreken) { m_afbreken = afbreken; }

    // The per-user values of the check.
    static inline const QString LaatsteControle = QStringLiteral("LaatsteControle");
    static inline const QString LaatsteVerbindingsfout = QStringLiteral("LaatsteVerbindingsfout");
    // Which servers the local copy came from: a copy from other servers is not reused.
    static inline const QString LaatsteBron = QStringLiteral("LaatsteBron");

protected:
    std::unique_ptr<TUpdateLijst> FUpdateLijst;

private:
    bool haalOp(bool forceer, QString &melding);
    bool laad(QString &melding);
    QString bron() const;

    mutable std::mutex m_bezigSlot;
    QString FBezigMet;
    QString FUpdateInfoBestandsnaam;
    UpdateInstellingen m_instellingen;
    const std::atomic<bool> *m_afbreken = nullptr;
};
