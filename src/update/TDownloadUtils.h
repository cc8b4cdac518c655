#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

// How long a download may take and what it must deliver. A dead server never hangs the caller:
// the connection, a silent line and the whole transfer each have a limit.
struct DownloadOpties {
    int verbindingsTimeoutMs = 10000;
    int leesTimeoutMs = 20000; // no byte for this long ends the transfer
    int totaleTimeoutMs = 60000;
    qint64 maxOmvang = 16 * 1024 * 1024;
    // Set from another thread to stop a transfer (the program is closing).
    const std::atomic<bool> *afbreken = nullptr;
    // Judges the complete content before it replaces the destination file; false with a reason
    // refuses it (a web page or a cut-off file in place of the list).
    std::function<bool(const QByteArray &, QString &)> controle;
};

// Downloads over HTTP(S) and FTP. The destination file is replaced only by a complete download
// that passed the check, in one step, so a failed or partial transfer leaves the earlier copy as
// it was and never a half-written file. HTTPS is verified against the system's certificates.
class TDownloadUtils
{
public:
    // Once per program, before the first download, on the main thread.
    static void initialiseer();

    // On failure `melding` is "Fout bij ophalen via http van <url>" followed by the reason.
    static bool DownloadViaHTTP(const QString &url, const QString &bestand, QString &melding,
                                const DownloadOpties &opties = {});
    // `host` may carry a port ("ftp.example.nl:2121"); `mapOpServer` is an absolute folder.
    // Passive mode, binary transfer.
    static bool DownloadViaFTP(const QString &host, const QString &gebruiker, QString &melding,
                               const QString &bestand, const QString &bestandOpServer,
                               const QString &mapOpServer, const QString &wachtwoord,
                               const DownloadOpties &opties = {});
};
