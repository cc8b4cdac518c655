#pragma once

class TSubject;

// An observer of one subject. It attaches itself when made and detaches when destroyed, so a
// subject never calls a mediator that is gone.
class TBaseMediator
{
public:
    // The subject is required; a null subject is a programming error.
    explicit TBaseMediator(TSubject *pSubject);
    virtual ~TBaseMediator();
    TBaseMediator(const TBaseMediator &) = delete;
    TBaseMediator &operator=(const TBaseMediator &) = delete;

    // Called by the subject on every change; runs on the thread that changed the subject.
    virtual void SubjectGewijzigd() = 0;

protected:
    TSubject *FSubject;
};
