#pragma once

#include "erfgenamenvenster/CodeKiezer.h"

// "Verwantschap": the picker of a recipient's relationship group (1 to 9).
class TFormSucVerwantschap : public CodeKiezer
{
    Q_OBJECT
public:
    explicit TFormSucVerwantschap(QWidget *parent = nullptr);
    // The group chosen, or on entry the group to preselect.
    QString &SelectedVerwantschap = Selected;
};
