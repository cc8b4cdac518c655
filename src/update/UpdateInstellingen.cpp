/*
 * Reads the update settings, each value from the first of three sources that has one, and splits
 * the ftp address into the parts the download needs. waarde does the lookup, seconden turns a
 * number of seconds into bounded milliseconds, and lees fills every field through them. Fields
 * that get no usable value keep the struct's defaults.
 */
#include "update/UpdateInstellingen.h"

#include "core/ProgrammaBestanden.h"
#include "core/Register.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

QString waarde(const QString &naam)
{
    // A per-user value of only spaces is not empty, so it stops the lookup and is then trimmed to
    // "".
    QString w = Register::RegReadCU(UpdateInstellingen::Sleutel, naam);
    if (w.isEmpty())
        w = Register::RegReadLM(UpdateInstellingen::Sleutel, naam);
    if (w.isEmpty()) {
        const QString bestand = ProgrammaBestanden::pad(QStringLiteral("UpdateCheck.ini"));
        if (QFileInfo(bestand).isFile())
            w = QSettings(bestand, QSettings::IniFormat).value(QStringLiteral("UpdateCheck/") + naam).toString();
    }
    return w.trimmed();
}

int seconden(const QString &naam, int standaardMs)
{
    bool ok = false;
    const int s = waarde(naam).toInt(&ok);
    // Only 1 to 3600 seconds count: "90" gives 90000 ms, while "0", "abc" or "4000" keep the
    // default.
    return ok && s > 0 && s <= 3600 ? s * 1000 : standaardMs;
}

} // namespace

UpdateInstellingen UpdateInstellingen::lees()
{
    UpdateInstellingen i;
    i.httpAdres = waarde(QStringLiteral("HttpAdres"));
    i.ftpAdres = waarde(QStringLiteral("FtpAdres"));
    i.ftpGebruiker = waarde(QStringLiteral("FtpGebruiker"));
    i.ftpWachtwoord = waarde(QStringLiteral("FtpWachtwoord"));
    i.downloadWebPagina = waarde(QStringLiteral("DownloadWebPagina"));
    i.verbindingsTimeoutMs = seconden(QStringLiteral("VerbindingsTimeout"), i.verbindingsTimeoutMs);
    i.leesTimeoutMs = seconden(QStringLiteral("LeesTimeout"), i.leesTimeoutMs);
    i.totaleTimeoutMs = seconden(QStringLiteral("TotaleTimeout"), i.totaleTimeoutMs);
    return i;
}

bool UpdateInstellingen::controleerBijStart()
{
    // Only the per-user store is read, and only an exact "1" switches the check on.
    return Register::RegReadCU(Sleutel, ControleerBijStart) == u"1";
}

UpdateInstellingen::FtpDelen UpdateInstellingen::ftpDelen() const
{
    const QUrl u(ftpAdres);
    if (ftpAdres.isEmpty() || !u.isValid() || u.scheme() != u"ftp" || u.host().isEmpty())
        return {};
    FtpDelen d;
    // QUrl::port answers -1 when no port is given.
    d.host = u.port() > 0 ? QStringLiteral("%1:%2").arg(u.host()).arg(u.port()) : u.host();
    const QString pad = u.path();
    const qsizetype streep = pad.lastIndexOf(u'/');
    d.map = streep > 0 ? pad.left(streep) : QStringLiteral("/");
    d.bestand = pad.mid(streep + 1);
    return d;
}
