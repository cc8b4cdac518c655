/*
 * Ties a mediator's lifetime to its subject's observer list: attached when made, detached when
 * destroyed.
 */
#include "update/TBaseMediator.h"

#include "update/TSubject.h"

#include <QtGlobal>

TBaseMediator::TBaseMediator(TSubject *pSubject) : FSubject(pSubject)
{
    Q_ASSERT_X(pSubject, "TBaseMediator", "een mediator zonder subject");
    if (FSubject)
        FSubject->AttachObserver(this);
}

TBaseMediator::~TBaseMediator()
{
    if (FSubject)
        FSubject->DetachObserver(this);
}
