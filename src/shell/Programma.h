#pragma once

#include "clients/KlantVerwijdering.h"
#include "clients/TDataModuleAdvies.h"
#include "schenking/TDataModuleSchenking.h"
#include "schenkingvenster/TFormAangifteSchenking.h"
#include "shell/DatabaseBeheer.h"
#include "shell/TFormMain.h"
#include "successie/TDataModuleSuccessie.h"
#include "successievenster/TFormAangifteSuccessie.h"

#include <QSqlDatabase>
#include <map>
#include <memory>

class HuidigeKlant;
class Meldingen;
class TFormConsulent;
class TFormImporteren;
class TFormKlantgegevens;
class TFormOpties;

// Every window and data module the program creates once: the main window first, then the data
// modules in their fixed order. Every other window is made the first time it is asked for, so
// start-up builds only what is on the screen; all live until the main window closes.
struct Programma {
    Programma(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant);

    ~Programma();

    TFormMain hoofd;
    TDataModuleAdvies advies;
    TDataModuleSuccessie successie;
    TDataModuleSchenking schenking;
    KlantVerwijdering verwijdering;
    // The windows of the client list and the menus, made the first time they are asked for.
    TFormKlantgegevens &klantVenster();
    TFormImporteren &importeren();
    TFormConsulent &consulent();
    TFormOpties &opties();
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
    std::unique_ptr<TFormKlantgegevens> m_klantVenster;
    std::unique_ptr<TFormImporteren> m_importeren;
    std::unique_ptr<TFormConsulent> m_consulent;
    std::unique_ptr<TFormOpties> m_opties;
    std::unique_ptr<TFormAangifteSchenking> m_schenkingVenster;
    std::unique_ptr<TFormAangifteSuccessie> m_aangifteSuccessie;
};
