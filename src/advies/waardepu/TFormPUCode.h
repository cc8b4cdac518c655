#pragma once

#include "erfgenamenvenster/CodeKiezer.h"

// "Periodieke uitkering code": the picker of the kind of a periodic payment (1 to 8), shared by
// the valuations of periodic payments and of usufruct.
class TFormPUCode : public CodeKiezer
{
    Q_OBJECT
public:
    explicit TFormPUCode(QWidget *parent = nullptr);
    // The code chosen, or on entry the code to preselect (empty: the first).
    QString &SelectedPUCode = Selected;
};
