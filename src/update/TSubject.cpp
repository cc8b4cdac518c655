#include "update/TSubject.h"

#include "update/TBaseMediator.h"

void TSubject::AttachObserver(TBaseMediator *observer)
{
    std::lock_guard slot(m_slot);
    if (observer && !FObserverList.contains(observer))
        FObserverList.append(observer);
}

void TSubject::DetachObserver(TBaseMediator *observer)
{
    std::lock_guard slot(m_slot);
    FObserverList.removeAll(observer);
}

void TSubject::NotifyOfUpdate()
{
    std::lock_guard slot(m_slot);
    // An observer may detach itself (or another) while being told; walk a copy and skip those
    // that left in the meantime.
    const QList<TBaseMediator *> lijst = FObserverList;
    for (TBaseMediator *o : lijst)
        if (FObserverList.contains(o))
            o->SubjectGewijzigd();
}

qsizetype TSubject::aantalObservers() const
{
    std::lock_guard slot(m_slot);
    return FObserverList.size();
}
