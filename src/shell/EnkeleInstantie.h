#pragma once

#include <QObject>
#include <memory>

class QLocalServer;
class QLockFile;

// One running copy per user: the first start holds a lock and listens; a later start asks it
// to come forward and then ends, without touching the database. A lock left by a crashed copy
// is taken over.
class EnkeleInstantie : public QObject
{
    Q_OBJECT
public:
    explicit EnkeleInstantie(const QString &naam, QObject *parent = nullptr);
    ~EnkeleInstantie() override;

    // True when this is the first copy (it then listens for later starts).
    bool probeer();
    // Asks the running copy to come forward; false when it cannot be reached.
    bool vraagBestaandeNaarVoren(int wachtMs = 2000);

signals:
    void naarVorenGevraagd();

private:
    QString m_pad;
    std::unique_ptr<QLockFile> m_slot;
    QLocalServer *m_server = nullptr;
};
