/*
 * Puts the `TUpdateInfo`'s `BezigMet` text into the label whenever the subject notifies, using
 * `zetTekst`'s thread handling.
 */
#include "update/TUpdateInfoBezigMetLabelMediator.h"

#include "update/TUpdateInfo.h"

TUpdateInfoBezigMetLabelMediator::TUpdateInfoBezigMetLabelMediator(QLabel *pGuiControl, TUpdateInfo *pSubject)
    : TLabelMediator(pGuiControl, pSubject), m_info(pSubject)
{
}

void TUpdateInfoBezigMetLabelMediator::SubjectGewijzigd() { zetTekst(m_info->BezigMet()); }
