#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class TUpdateCheck;
class TUpdateInfoBezigMetLabelMediator;

// The small borderless window that is shown while the update check runs; its bottom line
// follows what the check is busy with.
class TZoekenNaarUpdatesForm : public QWidget
{
    Q_OBJECT
public:
    explicit TZoekenNaarUpdatesForm(QWidget *parent = nullptr);
    ~TZoekenNaarUpdatesForm() override;

    // Shows `check`'s progress from now on; the window owns the mediator that does it.
    void SetUpdateCheck(TUpdateCheck *check);

    QLabel *Kop;
    QLabel *BezigMetLabel;

private:
    TUpdateCheck *FUpdateCheck = nullptr;
    std::unique_ptr<TUpdateInfoBezigMetLabelMediator> FUpdateInfoBezigMetLabelMediator;
};
