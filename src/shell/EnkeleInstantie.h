#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLockFile;

// One running copy per user: the first start holds a lock and listens; a later start asks it
// to come forward and then ends, without touching the database.
//
// Only a lock that a running copy holds counts. A lock file that no running program holds —
// left by a crash, empty or unreadable, or written on another computer — is taken over. When
// the lock cannot be made in the user's runtime folder at all, the next folder is tried; when
// it cannot be made anywhere the program starts unguarded rather than not at all.
class EnkeleInstantie : public QObject
{
    Q_OBJECT
public:
    explicit EnkeleInstantie(const QString &naam, QObject *parent = nullptr);
    // With the folders to try for the lock, in order (for tests).
    EnkeleInstantie(const QString &naam, const QStringList &mappen, QObject *parent = nullptr);
    ~EnkeleInstantie() override;

    // True when this is the first copy (it then listens for later starts).
    bool probeer();
    // Asks the running copy to come forward; false when it cannot be reached.
    bool vraagBestaandeNaarVoren(int wachtMs = 2000);

    // The lock file in use after probeer() (empty when none could be made).
    QString slotBestand() const;

signals:
    void naarVorenGevraagd();

private:
    enum class Uitkomst { Eigen, Bezet, Onbruikbaar };
    Uitkomst probeerIn(const QString &map);
    void luister();

    QString m_naam;
    QStringList m_mappen;
    QString m_pad;
    std::unique_ptr<QLockFile> m_slot;
    QLocalServer *m_server = nullptr;
};
