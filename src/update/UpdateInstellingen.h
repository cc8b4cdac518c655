#pragma once

#include <QString>

// Where the update list is fetched and how long a fetch may take. Each value is looked up in the
// per-user store, then the per-machine store (both under the update key), then in the file
// "UpdateCheck.ini" that ships beside the program. Nothing secret is compiled in: an office
// points the check at its own mirror by setting these values.
struct UpdateInstellingen {
    QString httpAdres;         // "HttpAdres": the list's full http(s) address
    QString ftpAdres;          // "FtpAdres": ftp://host[:port]/folder/QuiraUpdateInfo.xml
    QString ftpGebruiker;      // "FtpGebruiker"
    QString ftpWachtwoord;     // "FtpWachtwoord"
    QString downloadWebPagina; // "DownloadWebPagina": the reinstallation page shown as a link
    int verbindingsTimeoutMs = 10000; // "VerbindingsTimeout", seconds
    int leesTimeoutMs = 20000;        // "LeesTimeout", seconds
    int totaleTimeoutMs = 60000;      // "TotaleTimeout", seconds

    static UpdateInstellingen lees();

    // The update key in the per-user store.
    static inline const QString Sleutel = QStringLiteral("SOFTWARE\\Quira\\UpdateCheck\\");
    // "1" in the per-user store: check once, shortly after the main window first shows.
    static inline const QString ControleerBijStart = QStringLiteral("ControleerBijStart");
    static bool controleerBijStart();

    // The ftp address split the way the download asks for it.
    struct FtpDelen {
        QString host; // with ":port" when one is given
        QString map;  // absolute folder
        QString bestand;
    };
    FtpDelen ftpDelen() const;
};
