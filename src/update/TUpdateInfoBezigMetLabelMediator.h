#pragma once

#include "update/TLabelMediator.h"

class TUpdateInfo;

// Shows what the update check is busy with.
class TUpdateInfoBezigMetLabelMediator : public TLabelMediator
{
public:
    TUpdateInfoBezigMetLabelMediator(QLabel *pGuiControl, TUpdateInfo *pSubject);
    void SubjectGewijzigd() override;

private:
    TUpdateInfo *m_info;
};
