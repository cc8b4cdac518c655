/*
 * Fetches one file over HTTP(S) or FTP(S) with libcurl into memory, optionally checks it, and
 * writes it to disk. DownloadViaHTTP and DownloadViaFTP validate their input, build a URL and call
 * haal. haal sets up one easy handle with protocol limits, timeouts, a size cap and the caller's
 * abort flag, and returns either the bytes or a reason in Dutch. bewaar then runs the caller's
 * check and writes the file. Each entry point leaves a message that is either "OK" or a failure
 * heading followed by the reason.
 */
#include "update/TDownloadUtils.h"

#include "core/Tekst.h"
#include "core/Uitvoerbestand.h"

#include <QFileInfo>
#include <QDir>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {

// Shared by the write and progress callbacks through WRITEDATA and XFERINFODATA; it lives on
// haal's stack for one transfer.
struct Ontvangst {
    QByteArray data;
    qint64 max = 0;
    bool teGroot = false;
    // Null means the transfer cannot be cancelled.
    const std::atomic<bool> *afbreken = nullptr;
};

size_t schrijf(char *ptr, size_t grootte, size_t aantal, void *gebruiker)
{
    auto *o = static_cast<Ontvangst *>(gebruiker);
    const size_t n = grootte * aantal;
    // Example: with max 1000 and 900 bytes held, a chunk of 200 makes 1100 > 1000, so teGroot is
    // set and none of the chunk is kept.
    if (o->data.size() + qint64(n) > o->max) {
        o->teGroot = true;
        return 0; // ends the transfer with a write error
    }
    o->data.append(ptr, qsizetype(n));
    return n;
}

int voortgang(void *gebruiker, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *o = static_cast<const Ontvangst *>(gebruiker);
    // A nonzero answer makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which haal reports as an
    // abort.
    return o->afbreken && o->afbreken->load() ? 1 : 0;
}

// A failed transfer in words for the user: what happened and what to do. The library's own
// words follow as detail for the office's administrator.
QString curlReden(CURLcode rc, long httpCode, const char *foutBuffer)
{
    QString zin;
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        zin = QStringLiteral("De server is niet gevonden. Controleer de internetverbinding en het adres in de "
                             "instellingen voor updates.");
        break;
    case CURLE_COULDNT_CONNECT:
        zin = QStringLiteral("De server is niet bereikbaar of weigert de verbinding. Controleer de "
                             "internetverbinding, of probeer het later nog eens.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        zin = QStringLiteral("De server antwoordde niet op tijd. Controleer de internetverbinding, of probeer het "
                             "later nog eens.");
        break;
    case CURLE_HTTP_RETURNED_ERROR:
        // Every branch keeps a %1 that the arg below fills with the status code, so 404 becomes
        // "foutcode 404".
        if (httpCode == 404 || httpCode == 410)
            zin = QStringLiteral("Het bestand staat niet op de server (foutcode %1). Controleer het adres in de "
                                 "instellingen voor updates.");
        else if (httpCode == 401 || httpCode == 403 || httpCode == 407)
            zin = QStringLiteral("De server weigert de toegang tot het bestand (foutcode %1). Controleer het adres "
                                 "in de instellingen voor updates.");
        else if (httpCode >= 500)
            zin = QStringLiteral("De server heeft een storing (foutcode %1). Probeer het later nog eens.");
        else
            zin = QStringLiteral("De server gaf het bestand niet (foutcode %1). Controleer het adres in de "
                                 "instellingen voor updates.");
        zin = zin.arg(httpCode);
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        zin = QStringLiteral("Het bestand staat niet op de server. Controleer het adres in de instellingen voor "
                             "updates.");
        break;
    case CURLE_LOGIN_DENIED:
        zin = QStringLiteral("De server weigert de gebruikersnaam of het wachtwoord. Controleer ze in de "
                             "instellingen voor updates.");
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        zin = QStringLiteral("De map of het bestand is niet op de server gevonden, of de server weigert de toegang. "
                             "Controleer het adres in de instellingen voor updates.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        zin = QStringLiteral("Het certificaat van de server wordt niet vertrouwd, dus er is niets opgehaald. "
                             "Controleer het adres in de instellingen voor updates.");
        break;
    case CURLE_SSL_CONNECT_ERROR:
        zin = QStringLiteral("Er kon geen beveiligde verbinding met de server gemaakt worden. Probeer het later "
                             "nog eens.");
        break;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        zin = QStringLiteral("De verbinding met de server werd verbroken voordat het bestand binnen was. Probeer "
                             "het later nog eens.");
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        zin = QStringLiteral("Het adres in de instellingen voor updates is ongeldig.");
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        zin = QStringLiteral("De server stuurt steeds door naar een ander adres. Controleer het adres in de "
                             "instellingen voor updates.");
        break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        zin = QStringLiteral("De server gaf een onverwacht antwoord. Controleer het adres in de instellingen voor "
                             "updates.");
        break;
    default:
        zin = QStringLiteral("Het ophalen is mislukt. Probeer het later nog eens.");
        break;
    }
    // foutBuffer is zeroed before the transfer, so an empty first byte means libcurl wrote no
    // detail, and its generic text for rc is used instead.
    return Tekst::metDetail(zin, QStringLiteral("de downloadbibliotheek"),
                            QString::fromUtf8(foutBuffer[0] ? foutBuffer : curl_easy_strerror(rc)));
}

// Runs one transfer into memory; on success the content, else false with the reason.
bool haal(const QByteArray &url, const char *protocollen, const QByteArray &gebruiker, const QByteArray &wachtwoord,
          const DownloadOpties &opties, QByteArray &inhoud, QString &reden, bool *verbindingsfout = nullptr)
{
    // Repeated here so a direct caller needs no prior setup; call_once makes the repeat cheap.
    TDownloadUtils::initialiseer();
    CURL *curl = curl_easy_init();
    if (!curl) {
        reden = QStringLiteral("de downloadbibliotheek kon niet gestart worden");
        return false;
    }
    char foutBuffer[CURL_ERROR_SIZE] = {};
    Ontvangst o;
    o.max = opties.maxOmvang;
    o.afbreken = opties.afbreken;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Limits both the first request and every redirect to the listed schemes, so a redirect cannot
    // switch to another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocollen);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocollen);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // At most five redirects; a sixth ends with CURLE_TOO_MANY_REDIRECTS.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L); // a 404 page is not the list
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // runs on a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(opties.verbindingsTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(opties.totaleTimeoutMs));
    // Together with LOW_SPEED_TIME: a rate under one byte per second for that many seconds ends
    // the transfer as a timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Milliseconds become whole seconds with a minimum of one: 30000 gives 30, while 500 gives 0
    // and is raised to 1.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(qMax(1, opties.leesTimeoutMs / 1000)));
    curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, long(qMax(1, opties.leesTimeoutMs / 1000)));
    // SINGLECWD sends one CWD to the full folder path, then asks for the file name.
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    // Lets libcurl refuse a file whose announced size is too big before any data arrives; schrijf
    // covers sizes that are not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(opties.maxOmvang));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, foutBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, schrijf);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &o);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, voortgang);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &o);
    // Progress reporting is off by default in libcurl; without this line the abort callback is
    // never called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "QuiraAdvies2015-UpdateCheck");
    // Only the FTP caller passes credentials; the HTTP caller gives an empty user, so none are
    // sent.
    if (!gebruiker.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, gebruiker.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, wachtwoord.constData());
    }
    const CURLcode rc = curl_easy_perform(curl);
    long httpCode = 0;
    // Read before cleanup, which frees the handle; the code stays 0 when no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpCode);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK) {
        inhoud = o.data;
        return true;
    }
    if (verbindingsfout) {
        // Failures before the server let us in, as opposed to failures of the transfer itself.
        switch (rc) {
        // Only these codes count as connection failures; any other code leaves the flag as the
        // caller set it.
        case CURLE_COULDNT_RESOLVE_HOST: case CURLE_COULDNT_RESOLVE_PROXY: case CURLE_COULDNT_CONNECT:
        case CURLE_LOGIN_DENIED: case CURLE_WEIRD_SERVER_REPLY: case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
            *verbindingsfout = true;
            break;
        default:
            break;
        }
    }
    // teGroot is tested first because a refusal in schrijf surfaces as a plain write error, which
    // curlReden would only call a general failure.
    if (o.teGroot || rc == CURLE_FILESIZE_EXCEEDED)
        reden = QStringLiteral("Het bestand op de server is groter dan %1 bytes en is daarom niet opgehaald.")
                    .arg(opties.maxOmvang);
    else if (rc == CURLE_ABORTED_BY_CALLBACK)
        reden = QStringLiteral("Het ophalen is afgebroken.");
    else
        reden = curlReden(rc, httpCode, foutBuffer);
    return false;
}

// Checks the content and puts it in place in one step.
bool bewaar(const QByteArray &inhoud, const QString &bestand, const DownloadOpties &opties, QString &reden)
{
    // An empty controle function skips the check; when the check refuses, nothing is written and
    // reden holds whatever the check put there.
    if (opties.controle && !opties.controle(inhoud, reden))
        return false;
    // Creates missing parent folders; its result is ignored, which leaves any failure to the write
    // that follows.
    QDir().mkpath(QFileInfo(bestand).absolutePath());
    return Uitvoerbestand::schrijfAlles(bestand, inhoud, reden);
}

} // namespace

void TDownloadUtils::initialiseer()
{
    static std::once_flag eenmaal;
    // curl_global_init is not thread-safe and must run before handles are made on any thread;
    // call_once runs it exactly once, whichever thread arrives first.
    std::call_once(eenmaal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool TDownloadUtils::DownloadViaHTTP(const QString &url, const QString &bestand, QString &melding,
                                     const DownloadOpties &opties)
{
    // Preset to the failure heading so each failure path only appends its reason; success replaces
    // it with OK.
    melding = QStringLiteral("Fout bij ophalen via http van ") + url;
    QString reden;
    QByteArray inhoud;
    const QUrl u(url, QUrl::StrictMode);
    // Checked in order: an empty address, then a StrictMode URL with an http or https scheme, then
    // the fetch; bewaar runs only when haal returned content.
    if (url.trimmed().isEmpty())
        reden = QStringLiteral("geen adres ingesteld");
    else if (!u.isValid() || (u.scheme() != u"http" && u.scheme() != u"https"))
        reden = QStringLiteral("geen geldig http-adres");
    else if (haal(u.toEncoded(), "http,https", {}, {}, opties, inhoud, reden) && bewaar(inhoud, bestand, opties, reden)) {
        melding = QStringLiteral("OK");
        return true;
    }
    melding += QStringLiteral("\r\n") + reden;
    return false;
}

bool TDownloadUtils::DownloadViaFTP(const QString &host, const QString &gebruiker, QString &melding,
                                    const QString &bestand, const QString &bestandOpServer,
                                    const QString &mapOpServer, const QString &wachtwoord,
                                    const DownloadOpties &opties)
{
    melding = QStringLiteral("Fout bij ophalen via ftp van ") + bestandOpServer;
    // An empty host fails at once, under the same "FTP-Connect" label that a connection failure
    // gets.
    if (host.trimmed().isEmpty()) {
        melding += QStringLiteral(" : FTP-Connect : geen server ingesteld");
        return false;
    }
    // "ftp://host//map/bestand": the double slash makes the folder absolute, as the server's
    // own folder names it, whatever the login folder is.
    QByteArray url = "ftp://" + host.trimmed().toUtf8() + "/";
    if (mapOpServer.startsWith(u'/'))
        url += '/';
    for (const QString &deel : mapOpServer.split(u'/', Qt::SkipEmptyParts))
        url += QUrl::toPercentEncoding(deel) + '/';
    url += QUrl::toPercentEncoding(bestandOpServer);
    QString reden;
    QByteArray inhoud;
    bool verbinding = false;
    // verbinding tells a failure to reach or log in to the server, labelled FTP-Connect, apart
    // from a failure of the get itself.
    if (!haal(url, "ftp,ftps", gebruiker.toUtf8(), wachtwoord.toUtf8(), opties, inhoud, reden, &verbinding)) {
        melding += (verbinding ? QStringLiteral(" : FTP-Connect : ") : QStringLiteral(" : Get : ")) + reden;
        return false;
    }
    if (!bewaar(inhoud, bestand, opties, reden)) {
        melding += QStringLiteral("\r\n") + reden;
        return false;
    }
    melding = QStringLiteral("OK");
    return true;
}
