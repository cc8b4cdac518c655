/*
 * Fetches and reads the published update list. `Init` creates the list once; `haalOp` then uses
 * per-user values to decide whether a download is needed, and if so fetches over HTTP with FTP as
 * fallback into a file in the temporary folder. `laad` then parses that file into the list. Each
 * step is announced through `SetBezigMet`, which tells the observers. The text is guarded by its
 * own mutex because observers may read it on another thread while `Init` runs on a worker.
 */
#include "update/TUpdateInfo.h"

#include "core/Tekst.h"
#include "update/TDownloadUtils.h"
#include "update/TUpdateUtils.h"
#include "update/UpdateFormaat.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 Dag = 24 * 60 * 60;
constexpr qint64 TweeUur = 2 * 60 * 60;

// Whether the stored moment lies less than `grens` seconds before now. A moment in the future
// (a clock that was set wrong) does not count as recent: it would otherwise hold for ever.
bool recent(const QString &opgeslagen, qint64 grens)
{
    const QDateTime t = UpdateFormaat::leesDatumTijd(opgeslagen);
    if (!t.isValid())
        return false;
    // Example: a value stored 90 minutes ago gives 5400, which is recent against `TweeUur` (7200)
    // but not against 3600.
    const qint64 verstreken = t.secsTo(QDateTime::currentDateTime());
    return verstreken >= 0 && verstreken < grens;
}

} // namespace

TUpdateInfo::TUpdateInfo()
    : FUpdateInfoBestandsnaam(TUpdateUtils::GetTempFilesPath() + QStringLiteral("QuiraUpdateInfo.xml"))
    , m_instellingen(UpdateInstellingen::lees())
{
}

TUpdateInfo::~TUpdateInfo() = default;

QString TUpdateInfo::BezigMet() const
{
    std::lock_guard slot(m_bezigSlot);
    return FBezigMet;
}

void TUpdateInfo::SetBezigMet(const QString &tekst)
{
    {
        std::lock_guard slot(m_bezigSlot);
        FBezigMet = tekst.isEmpty() ? tekst : tekst + QStringLiteral(" ...");
    }
    // Told outside the lock: an observer typically reads `BezigMet`, which takes the same
    // non-recursive mutex, and would block if told while the lock was held.
    NotifyOfUpdate();
}

bool TUpdateInfo::Init(bool OokVerversenAlsInfoAfgelopen24UurAlEenKeerGedownloadIs, QString &Resultaat)
{
    if (FUpdateLijst) {
        Resultaat = QStringLiteral("UpdateInfo was al geinitialiseerd");
        return false;
    }
    // Created before fetching, so after a failed `Init` the list exists but is empty, and a second
    // `Init` is refused.
    FUpdateLijst = std::make_unique<TUpdateLijst>();
    bool ok = haalOp(OokVerversenAlsInfoAfgelopen24UurAlEenKeerGedownloadIs, Resultaat);
    // A reused recent copy counts as a successful fetch and is read just the same.
    if (ok)
        ok = laad(Resultaat);
    // Clears the status text once the work is over, whatever the outcome.
    SetBezigMet(QString());
    return ok;
}

QString TUpdateInfo::bron() const
{
    // Both addresses are recorded together, so a change to either one makes the local copy count
    // as not fresh.
    return m_instellingen.httpAdres + QStringLiteral(" | ") + m_instellingen.ftpAdres;
}

bool TUpdateInfo::haalOp(bool forceer, QString &melding)
{
    const QString &sleutel = UpdateInstellingen::Sleutel;
    SetBezigMet(QStringLiteral("? Update-info downloaden"));
    melding = QStringLiteral("OK");
    // The copy is reused only if the file exists, the last successful check was less than a day
    // ago, and it came from the same servers.
    const bool vers = QFileInfo(FUpdateInfoBestandsnaam).isFile()
                      && recent(TUpdateUtils::MyRegCU_ReadString(sleutel, LaatsteControle), Dag)
                      && TUpdateUtils::MyRegCU_ReadString(sleutel, LaatsteBron) == bron();
    if (!forceer && vers)
        return true;
    // The wait after a failure spares a server that is down the automatic checks; a check the
    // user asked for explicitly is always made.
    if (!forceer && recent(TUpdateUtils::MyRegCU_ReadString(sleutel, LaatsteVerbindingsfout), TweeUur)) {
        melding = QStringLiteral("Onlangs een verbindingsfout. Na twee uur herkansing.");
        return false;
    }

    SetBezigMet(QStringLiteral("Update-info downloaden"));
    DownloadOpties opties;
    opties.verbindingsTimeoutMs = m_instellingen.verbindingsTimeoutMs;
    opties.leesTimeoutMs = m_instellingen.leesTimeoutMs;
    opties.totaleTimeoutMs = m_instellingen.totaleTimeoutMs;
    opties.afbreken = m_afbreken;
    // Only a complete, readable list replaces the local copy.
    opties.controle = [](const QByteArray &inhoud, QString &reden) {
        if (UpdateFormaat::lees(inhoud, nullptr, reden))
            return true;
        reden = QStringLiteral("Onverwachte inhoud: ") + reden;
        return false;
    };
    QString httpMelding, ftpMelding;
    const auto afgebroken = [this] { return m_afbreken && m_afbreken->load(); };
    bool ok = TDownloadUtils::DownloadViaHTTP(m_instellingen.httpAdres, FUpdateInfoBestandsnaam, httpMelding, opties);
    // FTP is tried only when HTTP failed and no stop was requested.
    if (!ok && !afgebroken()) {
        const UpdateInstellingen::FtpDelen ftp = m_instellingen.ftpDelen();
        if (ftp.host.isEmpty())
            ftpMelding = QStringLiteral("Fout bij ophalen via ftp: geen geldig ftp-adres ingesteld");
        else
            ok = TDownloadUtils::DownloadViaFTP(ftp.host, m_instellingen.ftpGebruiker, ftpMelding,
                                                FUpdateInfoBestandsnaam, ftp.bestand, ftp.map,
                                                m_instellingen.ftpWachtwoord, opties);
    }
    melding = httpMelding + QStringLiteral("\r\n") + ftpMelding;
    const QString nu = UpdateFormaat::schrijfDatumTijd(QDateTime::currentDateTime());
    // Success records the time and the servers; a failure records the time of the connection
    // error, except when the download was stopped on request.
    if (ok) {
        SetBezigMet(QStringLiteral("Noteer laatste controle in windows register"));
        TUpdateUtils::MyRegCU_WriteString(sleutel, LaatsteControle, nu);
        TUpdateUtils::MyRegCU_WriteString(sleutel, LaatsteBron, bron());
    } else if (!afgebroken()) {
        SetBezigMet(QStringLiteral("Noteer laatste verbindingsfout in windows register"));
        TUpdateUtils::MyRegCU_WriteString(sleutel, LaatsteVerbindingsfout, nu);
    }
    return ok;
}

bool TUpdateInfo::laad(QString &melding)
{
    SetBezigMet(QStringLiteral("Update-info laden"));
    QFile f(FUpdateInfoBestandsnaam);
    if (!f.exists()) {
        melding = QStringLiteral("Kan update-info-bestand niet vinden: ") + FUpdateInfoBestandsnaam;
        return false;
    }
    QString reden;
    if (!f.open(QIODevice::ReadOnly))
        reden = Tekst::metDetail(QStringLiteral("het bestand kan niet gelezen worden"), QStringLiteral("het systeem"),
                                 f.errorString());
    else if (UpdateFormaat::lees(f.readAll(), FUpdateLijst.get(), reden)) {
        melding = QStringLiteral("OK");
        return true;
    }
    // Reached when the file cannot be opened and when its content does not parse; the reason comes
    // after the file name.
    melding = QStringLiteral("Update-info-bestand bevat onverwachte inhoud. ") + FUpdateInfoBestandsnaam
              + QStringLiteral("\r\n") + reden;
    return false;
}
