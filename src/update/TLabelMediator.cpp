#include "update/TLabelMediator.h"

#include <QLabel>
#include <QThread>

TLabelMediator::TLabelMediator(QLabel *pGuiControl, TSubject *pSubject) : TBaseMediator(pSubject), FGuiControl(pGuiControl)
{
}

void TLabelMediator::zetTekst(const QString &tekst)
{
    QLabel *label = FGuiControl.data();
    if (!label)
        return;
    if (QThread::currentThread() == label->thread()) {
        label->setText(tekst);
        // Told on the window's own thread the caller is busy: paint now, not when it is done.
        label->repaint();
        return;
    }
    QMetaObject::invokeMethod(label, [label, tekst] { label->setText(tekst); }, Qt::QueuedConnection);
}
