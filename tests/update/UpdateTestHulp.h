#pragma once

#include "core/Register.h"
#include "update/TUpdateCheck.h"
#include "update/TUpdateInfo.h"
#include "update/TUpdateUtils.h"
#include "update/UpdateFormaat.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// What the update tests share: a private temporary folder, the stored values wiped between cases,
// lists written as the maker would publish them, and real servers on the loopback interface.
namespace UpdateTestHulp {

inline const QString Sleutel = UpdateInstellingen::Sleutel;

// Points the temporary folder of this process (and of the programs it starts) at `map`.
inline void zetTempMap(const QString &map) { qputenv("TMPDIR", QFile::encodeName(map)); }

inline void zet(const QString &naam, const QString &waarde) { Register::RegWriteCU(Sleutel, naam, waarde); }

// Every value of the check back to "missing", with short time-outs for the tests.
inline void wisWaarden()
{
    for (const char *naam : {"LaatsteControle", "LaatsteVerbindingsfout", "LaatsteBron", "HttpAdres", "FtpAdres",
                             "FtpGebruiker", "FtpWachtwoord", "DownloadWebPagina"})
        zet(QString::fromLatin1(naam), QString());
    TUpdateCheck c(QStringLiteral("Advies"), {}, QStringLiteral("QuiraAdvies2015.exe"), 2015);
    Register::RegWriteCU(c.NegeerSleutel(), TUpdateCheck::NegeerUpdatesTM, QString());
    zet(QStringLiteral("VerbindingsTimeout"), QStringLiteral("2"));
    zet(QStringLiteral("LeesTimeout"), QStringLiteral("2"));
    zet(QStringLiteral("TotaleTimeout"), QStringLiteral("3"));
    QFile::remove(TUpdateUtils::GetTempFilesPath() + QStringLiteral("QuiraUpdateInfo.xml"));
}

// One entry of a list.
inline QString vermelding(const QString &produkt, const QString &jaar, const QString &module, const QString &verschenen,
                          const QString &reden, const QString &verplicht = {})
{
    QString x = QStringLiteral("<update produkt=\"%1\" module=\"%2\"").arg(produkt, module);
    if (!jaar.isEmpty())
        x += QStringLiteral(" belastingjaar=\"%1\"").arg(jaar);
    x += QStringLiteral("><verschenenOp>%1</verschenenOp><reden>%2</reden><bestemming>{app}</bestemming>"
                        "<ftpBronMap>/updates</ftpBronMap><bron>QuiraAdvies2015.exe</bron>"
                        "<md5Hash>0123456789abcdef</md5Hash><omvang>1024</omvang>")
             .arg(verschenen, reden);
    if (!verplicht.isEmpty())
        x += QStringLiteral("<verplichtAlsVersieOuderDan>%1</verplichtAlsVersieOuderDan>").arg(verplicht);
    return x + QStringLiteral("</update>");
}

inline QByteArray lijst(const QStringList &vermeldingen)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiraUpdateInfo>\n")
            + vermeldingen.join(u'\n') + QStringLiteral("\n</quiraUpdateInfo>\n"))
        .toUtf8();
}

inline void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QSaveFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
    QVERIFY(f.commit());
}

// A local copy fetched a moment ago from the servers now set, as a successful check leaves it.
inline void zetVersKopie(const QByteArray &inhoud)
{
    schrijf(TUpdateUtils::GetTempFilesPath() + QStringLiteral("QuiraUpdateInfo.xml"), inhoud);
    const UpdateInstellingen i = UpdateInstellingen::lees();
    zet(TUpdateInfo::LaatsteControle, UpdateFormaat::schrijfDatumTijd(QDateTime::currentDateTime().addSecs(-60)));
    zet(TUpdateInfo::LaatsteBron, i.httpAdres + QStringLiteral(" | ") + i.ftpAdres);
}

// A port on the loopback interface where nothing listens.
inline quint16 vrijePoort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// An HTTP and an FTP server over one folder, and a server that accepts and never answers.
class LusServers
{
public:
    static inline const QString Gebruiker = QStringLiteral("QuiraUpdate");
    static inline const QString Wachtwoord = QStringLiteral("tst-W8#woord:met;leestekens!");

    bool start()
    {
        if (!m_map.isValid())
            return false;
        // The system's Python carries the FTP server package the install script puts there.
        QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // A certificate of its own, which no system trusts.
        const QString cert = m_sleutels.filePath(QStringLiteral("cert.pem")), sleutel = m_sleutels.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                               QStringLiteral("-nodes"), QStringLiteral("-keyout"), sleutel, QStringLiteral("-out"), cert,
                               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return false;
        m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proces.start(python, {QStringLiteral(QUIRA_TEST_DATA_DIR "/servers.py"), m_map.path(), Gebruiker, Wachtwoord, cert, sleutel});
        if (!m_proces.waitForStarted(30000))
            return false;
        while (!m_proces.canReadLine())
            if (!m_proces.waitForReadyRead(30000))
                return false;
        const QStringList d = QString::fromLatin1(m_proces.readLine()).split(u' ');
        if (d.size() != 8)
            return false;
        m_http = d[1].toUShort();
        m_ftp = d[3].toUShort();
        m_stil = d[5].toUShort();
        m_https = d[7].trimmed().toUShort();
        return m_http && m_ftp && m_stil && m_https;
    }
    ~LusServers()
    {
        m_proces.closeWriteChannel();
        if (!m_proces.waitForFinished(5000)) {
            m_proces.kill();
            m_proces.waitForFinished(5000);
        }
    }

    // Publishes `inhoud` as "downloads/QuiraUpdateInfo.xml" on both servers.
    void publiceer(const QByteArray &inhoud) { schrijf(m_map.filePath(QStringLiteral("downloads/QuiraUpdateInfo.xml")), inhoud); }
    void trekIn() { QFile::remove(m_map.filePath(QStringLiteral("downloads/QuiraUpdateInfo.xml"))); }

    QString http(const QString &pad = QStringLiteral("/downloads/QuiraUpdateInfo.xml")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_http).arg(pad);
    }
    QString ftp(const QString &pad = QStringLiteral("/downloads/QuiraUpdateInfo.xml")) const
    {
        return QStringLiteral("ftp://127.0.0.1:%1%2").arg(m_ftp).arg(pad);
    }
    QString https() const { return QStringLiteral("https://127.0.0.1:%1/downloads/QuiraUpdateInfo.xml").arg(m_https); }
    QString stil() const { return QStringLiteral("http://127.0.0.1:%1/downloads/QuiraUpdateInfo.xml").arg(m_stil); }
    QString stilFtp() const { return QStringLiteral("ftp://127.0.0.1:%1/downloads/QuiraUpdateInfo.xml").arg(m_stil); }

private:
    QTemporaryDir m_map, m_sleutels;
    QProcess m_proces;
    quint16 m_http = 0, m_ftp = 0, m_stil = 0, m_https = 0;
};

} // namespace UpdateTestHulp
