#pragma once

#include <QList>
#include <mutex>

class TBaseMediator;

// Something observable: it tells every attached observer when it has changed. The subject does
// not own its observers. A subject may change on a worker thread (the update download); the list
// is guarded so that an observer detached on another thread is never called after its detach
// returned.
class TSubject
{
public:
    virtual ~TSubject() = default;

    // Attaching an observer that is already attached does nothing.
    void AttachObserver(TBaseMediator *observer);
    void DetachObserver(TBaseMediator *observer);
    // Calls every attached observer's notification, in the order of attaching.
    void NotifyOfUpdate();

    qsizetype aantalObservers() const;

private:
    mutable std::recursive_mutex m_slot;
    QList<TBaseMediator *> FObserverList;
};
