#include "shell/EnkeleInstantie.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

EnkeleInstantie::EnkeleInstantie(const QString &naam, QObject *parent) : QObject(parent)
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (map.isEmpty())
        map = QDir::tempPath();
    QString bestand = naam;
    bestand.remove(u' ');
    m_pad = QDir(map).filePath(bestand);
    m_slot = std::make_unique<QLockFile>(m_pad + QStringLiteral(".lock"));
    m_slot->setStaleLockTime(0);
}

EnkeleInstantie::~EnkeleInstantie()
{
    if (m_server)
        m_server->close();
}

bool EnkeleInstantie::probeer()
{
    if (!m_slot->tryLock(0))
        return false;
    m_server = new QLocalServer(this);
    // A socket left behind by a crashed copy would block listening; we hold the lock, so it is stale.
    QLocalServer::removeServer(m_pad + QStringLiteral(".socket"));
    m_server->listen(m_pad + QStringLiteral(".socket"));
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            s->disconnectFromServer();
            emit naarVorenGevraagd();
        }
    });
    return true;
}

bool EnkeleInstantie::vraagBestaandeNaarVoren(int wachtMs)
{
    QLocalSocket s;
    s.connectToServer(m_pad + QStringLiteral(".socket"));
    if (!s.waitForConnected(wachtMs))
        return false;
    s.write("naar voren\n");
    s.waitForBytesWritten(wachtMs);
    s.disconnectFromServer();
    return true;
}
