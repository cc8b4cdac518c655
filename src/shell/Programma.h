#pragma once

#include "clients/KlantVerwijdering.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormConsulent.h"
#include "clients/TFormImporteren.h"
#include "clients/TFormKlantgegevens.h"
#include "schenking/TDataModuleSchenking.h"
#include "schenkingvenster/TFormAangifteSchenking.h"
#include "shell/DatabaseBeheer.h"
#include "shell/TFormMain.h"
#include "shell/TFormOpties.h"
#include "successie/TDataModuleSuccessie.h"
#include "successievenster/TFormAangifteSuccessie.h"

#include <QSqlDatabase>
#include <map>
#include <memory>

class HuidigeKlant;
class Meldingen;

// Every window and data module the program creates once, in its fixed creation order: the main
// window first, then the data module owning the client tables, then the other windows and data
// modules. The members' order is that order; all live until the main window closes.
struct Programma {
    Programma(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant);

    TFormMain hoofd;
    TDataModuleAdvies advies;
    TFormKlantgegevens klantVenster;
    TDataModuleSuccessie successie;
    TDataModuleSchenking schenking;
    KlantVerwijdering verwijdering;
    TFormImporteren importeren;
    TFormConsulent consulent;
    TFormOpties opties;
    // The return windows, made the first time they are asked for.
    TFormAangifteSchenking &schenkingVenster();
    TFormAangifteSuccessie &aangifteSuccessie();
    DatabaseBeheer beheer;

    // The window of a calculator of the list, made the first time it is asked for and kept until
    // the program ends; nullptr for a calculator without a window.
    QDialog *rekenvenster(const QString &naam);

private:
    Meldingen &m_meldingen;
    std::map<QString, std::unique_ptr<QDialog>> m_rekenvensters;
    std::unique_ptr<TFormAangifteSchenking> m_schenkingVenster;
    std::unique_ptr<TFormAangifteSuccessie> m_aangifteSuccessie;
};
