#pragma once

#include <QDate>
#include <QDialog>

class PanelKnop;
class QLabel;

// "Over Quira Advies 2015": the program's icon, name, version and release date, and where it
// finds its shipped files, so that an administrator can tell which installation runs.
class TFormOver : public QDialog
{
    Q_OBJECT
public:
    TFormOver(const QDate &uitgave, QWidget *parent = nullptr);

    QLabel *LabelVersie;
    QLabel *LabelUitgave;
    QLabel *LabelBestanden;
    PanelKnop *PanelSluiten;
};
