#include "shell/EnkeleInstantie.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

QStringList standaardMappen()
{
    QStringList mappen;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        mappen << runtime;
    // The temporary folder is shared by every user: the file name carries the user's name.
    mappen << QDir::tempPath();
    return mappen;
}

QString gebruiker()
{
    QString naam = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    naam.remove(u'/');
    return naam;
}

} // namespace

EnkeleInstantie::EnkeleInstantie(const QString &naam, QObject *parent)
    : EnkeleInstantie(naam, standaardMappen(), parent)
{
}

EnkeleInstantie::EnkeleInstantie(const QString &naam, const QStringList &mappen, QObject *parent)
    : QObject(parent), m_naam(naam), m_mappen(mappen)
{
    m_naam.remove(u' ');
}

EnkeleInstantie::~EnkeleInstantie()
{
    if (m_server)
        m_server->close();
}

QString EnkeleInstantie::slotBestand() const
{
    return m_slot ? m_slot->fileName() : QString();
}

EnkeleInstantie::Uitkomst EnkeleInstantie::probeerIn(const QString &map)
{
    QString bestand = m_naam;
    if (map == QDir::tempPath() && !gebruiker().isEmpty())
        bestand += u'-' + gebruiker();
    const QString pad = QDir(map).filePath(bestand);
    // Something other than a file in the lock's place cannot be taken over; try elsewhere.
    const QFileInfo bestaand(pad + QStringLiteral(".lock"));
    if (bestaand.exists() && !bestaand.isFile())
        return Uitkomst::Onbruikbaar;
    auto slot = std::make_unique<QLockFile>(pad + QStringLiteral(".lock"));
    slot->setStaleLockTime(0);
    bool genomen = slot->tryLock(0);
    // A lock file that tryLock cannot judge (empty, unreadable, from another computer, or with
    // the number of a process that is now something else) is only removed when no running
    // program holds it: a running copy keeps its lock file locked, so the removal fails then.
    if (!genomen && slot->error() == QLockFile::LockFailedError && slot->removeStaleLockFile())
        genomen = slot->tryLock(0);
    m_pad = pad;
    if (genomen) {
        m_slot = std::move(slot);
        return Uitkomst::Eigen;
    }
    return slot->error() == QLockFile::LockFailedError ? Uitkomst::Bezet : Uitkomst::Onbruikbaar;
}

bool EnkeleInstantie::probeer()
{
    for (const QString &map : std::as_const(m_mappen)) {
        if (!QDir().mkpath(map))
            continue;
        switch (probeerIn(map)) {
        case Uitkomst::Eigen:
            luister();
            return true;
        case Uitkomst::Bezet:
            return false;
        case Uitkomst::Onbruikbaar:
            break;
        }
    }
    // No folder takes a lock: better one copy too many than none at all.
    m_pad.clear();
    qWarning("Geen vergrendeling mogelijk; het programma start zonder controle op een tweede exemplaar.");
    return true;
}

void EnkeleInstantie::luister()
{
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
}

bool EnkeleInstantie::vraagBestaandeNaarVoren(int wachtMs)
{
    if (m_pad.isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(m_pad + QStringLiteral(".socket"));
    if (!s.waitForConnected(wachtMs))
        return false;
    s.write("naar voren\n");
    s.waitForBytesWritten(wachtMs);
    s.disconnectFromServer();
    return true;
}
