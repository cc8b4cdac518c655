#pragma once

#include "erfgenamenvenster/CodeKiezer.h"

// "Pensioencode": the picker of the kind of a periodic benefit (1 to 6).
class TFormSucPensioenCode : public CodeKiezer
{
    Q_OBJECT
public:
    explicit TFormSucPensioenCode(QWidget *parent = nullptr);
    // The kind chosen, or on entry the kind to preselect.
    QString &SelectedPensioenCode = Selected;
};
