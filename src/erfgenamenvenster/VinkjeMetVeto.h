#pragma once

#include <QCheckBox>
#include <functional>

// A check box that asks before a click changes it: when `magWisselen` answers false the click
// leaves it as it was, so nothing that listens to its changes ever sees the refused state.
class VinkjeMetVeto : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;
    std::function<bool(bool nieuw)> magWisselen;

protected:
    void nextCheckState() override
    {
        if (!magWisselen || magWisselen(!isChecked()))
            QCheckBox::nextCheckState();
    }
};
