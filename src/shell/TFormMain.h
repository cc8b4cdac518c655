#pragma once

#include <QMainWindow>
#include <QMap>
#include <functional>

class HuidigeKlant;
class KlantVerwijdering;
class Meldingen;
class PanelDruk;
class PanelKnop;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QTabWidget;
class RijenModel;
class TDataModuleAdvies;
class TFormKlantgegevens;
class ControleerOpUpdates;
class QAction;
class QTimer;

// The main window: the client list with the current client's details, the client add /
// change / delete flows, and the launch panels of every module. Its current grid row is the
// current client of the whole program.
class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    // The returns' windows the panels open; the calculators' come from the calculator list. A
    // module without a registered window shows its panel disabled.
    enum class Module { AangifteSuccessie, AangifteSchenking };

    TFormMain(Meldingen &meldingen, HuidigeKlant &klant, QWidget *parent = nullptr);
    ~TFormMain() override;

    // The data module and the client window come after the main window at start-up; the client
    // window may be given as how to make it the first time it is needed.
    void zetOnderdelen(TDataModuleAdvies *dm, std::function<TFormKlantgegevens *()> klantVenster,
                       KlantVerwijdering *verwijdering);
    void zetOnderdelen(TDataModuleAdvies *dm, TFormKlantgegevens *klantVenster, KlantVerwijdering *verwijdering)
    {
        zetOnderdelen(dm, [klantVenster] { return klantVenster; }, verwijdering);
    }
    // Registers how a module's window is opened (modally); enables its panel and page.
    void zetModuleVenster(Module module, std::function<void()> openModaal);
    // Registers how the calculator `naam` (its `quira calc advies` name) opens its window.
    void zetRekenvenster(const QString &naam, std::function<void()> openModaal);
    // A calculator whose window `venster` gives (made the first time it is asked for), shown
    // the way every other window is shown.
    void zetRekenvensterVan(const QString &naam, std::function<QDialog *()> venster)
    {
        zetRekenvenster(naam, [this, venster] {
            if (QDialog *d = venster())
                toonModaal(d);
        });
    }
    // A module whose window `venster` gives (made the first time it is asked for).
    void zetModuleVensterVan(Module module, std::function<QDialog *()> venster)
    {
        zetModuleVenster(module, [this, venster] {
            if (QDialog *d = venster())
                toonModaal(d);
        });
    }
    // A module whose window is one modal dialog, shown the way every other window is shown.
    void zetModuleVenster(Module module, QDialog *venster)
    {
        zetModuleVenster(module, [this, venster] { toonModaal(venster); });
    }
    // The windows of the menu items; an item without its window stays disabled.
    enum class MenuVenster { ImporterenQuiraAdvies, Consulent, Opties };
    void zetMenuVenster(MenuVenster item, QDialog *venster)
    {
        zetMenuVensterVan(item, [venster] { return venster; });
    }
    // A menu item whose window `venster` gives (made the first time it is asked for).
    void zetMenuVensterVan(MenuVenster item, std::function<QDialog *()> venster);
    // What the menu "Bestand" does with the database as a whole, and what happens when the
    // window closes (the daily backup). Items without their action stay disabled.
    struct DatabaseHandelingen {
        std::function<void()> maakKopie, zetTerug, controleer, bijSluiten;
    };
    void zetDatabaseHandelingen(DatabaseHandelingen h);
    // How a modal dialog is shown; tests answer it without a running dialog.
    void zetToonModaal(std::function<int(QDialog *)> toon) { m_toonModaal = std::move(toon); }

    void LoadKlantgegevens();
    void StoreKlantgegevens();
    // Stores the client window's record; a refusal is shown once and answers false. A client
    // another workstation changed meanwhile is shown as it is stored now.
    bool bewaarKlant();
    void KlantNieuw();
    void KlantWijzig();
    void KlantVerwijder();
    bool CheckGeboortedatumSofinummer();
    bool CheckGeboortedatumGeslachtSofinummer();
    // Opens the manual at `pagina` (its contents when empty).
    void GetHelp(const QString &pagina = {});
    void DBGridKlantenTitleClick(int kolom);
    // Shows the arrow on the column the list is sorted by (none for the order by client number).
    void toonSorteerPijl();
    void DBGridKlantenDblClick();
    // The tabs whose page opens a module window when it becomes current.
    bool opentModule(const QWidget *pagina) const;
    void PageControlMainChange(int index);
    // Starts the update check once; nothing happens while one is running.
    void TimerUpdateCheckTimer();
    void ControlerenOpUpdatesClick();
    ControleerOpUpdates *updateControle() const { return m_updateControle; }
    // Brings this window, or the modal dialog it shows, to the front; answers which one.
    QWidget *brengNaarVoren();

    // The sort index named by a grid column's field ("" = primary order).
    static QString indexVoorVeld(const QString &veld);

    QTabWidget *PageControlMain;
    QWidget *TabSheetKlanten, *TabSheetAdviesProgs, *TabSheetFinancieleProgs, *TabSheetSuccessie,
        *TabSheetSchenking;
    // The pages of their own of calculators that have one, by calculator name.
    QMap<QString, QWidget *> eigenPaginas;
    QTableView *DBGridKlanten;
    QLineEdit *ZoekVeld; // type-ahead on code and surname above the list
    PanelKnop *PanelKlantenNieuw, *PanelKlantenWijzig, *PanelKlantenVerwijder;
    QMap<QString, PanelKnop *> launchPanelen; // by control name ("PanelGo…")
    QMap<QString, QLabel *> dataTeksten;      // by field name ("Klantcode", "CalcZoeknaam", ...)
    QLabel *LabelAdviesNaam;
    // Started once after the first showing when the user asked for a check at start-up.
    QTimer *TimerUpdateCheck;
    QAction *ControlerenOpUpdates1;
    QAction *ReservekopieMaken1, *ReservekopieTerugzetten1, *DatabaseControleren1;
    QMap<MenuVenster, QAction *> menuItems;
    PanelDruk *panelDruk() const { return m_panelDruk; }
    // The client list of the grid, read a page at a time in the module's order.
    RijenModel *klantenModel() const { return m_klanten; }

    // One launch panel: its caption and what a click does.
    struct Start;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void bouwKlantenPagina();
    void bouwLaunchPagina(QWidget *pagina, int tab);
    QWidget *transitPagina(const QString &tekst);
    PanelKnop *maakPanel(QWidget *ouder, const QString &naam, const QString &tekst);
    void bouwMenu();
    void FormShow();
    bool FormKeyDown(QKeyEvent *k);
    bool naarVolgende(bool vooruit);
    void toonPagina(QWidget *pagina);
    void launchClick(const QString &panel);
    bool vereistKlant();
    void openModule(const QString &module);
    QWidget *paginaVan(const QString &module) const;

    void toonKlant();
    void selecteerKlant(qint64 klantNr, int reserveRij = 0);
    int toonModaal(QDialog *d);
    void toonKlantVenster();
    void startUpdateControle(bool handmatig);

    Meldingen &m_meldingen;
    HuidigeKlant &m_klant;
    TDataModuleAdvies *m_dm = nullptr;
    std::function<TFormKlantgegevens *()> m_klantVensterVan;
    TFormKlantgegevens *klantVenster() const { return m_klantVensterVan ? m_klantVensterVan() : nullptr; }
    KlantVerwijdering *m_verwijdering = nullptr;
    PanelDruk *m_panelDruk;
    QMap<QString, std::function<void()>> m_modules;
    std::function<int(QDialog *)> m_toonModaal;
    QMap<MenuVenster, std::function<QDialog *()>> m_menuVensters;
    RijenModel *m_klanten = nullptr;
    bool m_sorteren = false;
    bool m_getoond = false;
    bool m_bezigMetPagina = false;
    ControleerOpUpdates *m_updateControle = nullptr;
    DatabaseHandelingen m_database;
    bool m_gesloten = false;
};
