#pragma once

#include "update/TBaseMediator.h"

#include <QPointer>

class QLabel;

// A mediator that shows something of its subject in a label. The subject may change on a worker
// thread; the text then travels to the label's own thread, and a label that is gone by then is
// left alone.
class TLabelMediator : public TBaseMediator
{
public:
    TLabelMediator(QLabel *pGuiControl, TSubject *pSubject);

protected:
    void zetTekst(const QString &tekst);

    QPointer<QLabel> FGuiControl;
};
