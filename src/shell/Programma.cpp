/*
 * Builds the program's objects and wires them together. The constructor hands the main window its
 * data modules, the database actions and, for each other window, a function that makes it. Each
 * accessor makes its window on the first call, with the main window as its parent, and keeps it in
 * a unique_ptr. Later calls answer the same window, so what a user left in it stays until the
 * program ends.
 */
#include "shell/Programma.h"

#include "adviesvenster/Rekenvenster.h"
#include "clients/TFormConsulent.h"
#include "clients/TFormImporteren.h"
#include "clients/TFormKlantgegevens.h"
#include "shell/TFormOpties.h"

// Members are made in their declared order, so the three data modules exist before verwijdering
// and beheer take them.
Programma::Programma(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant)
    : hoofd(meldingen, klant)
    , advies(db, klant)
    , successie(db, meldingen, klant)
    , schenking(db, meldingen, klant)
    , verwijdering(advies, successie, schenking)
    , beheer(db, meldingen)
    , m_meldingen(meldingen)
{
    // The client window goes as a function, so the main window can be shown before that window is
    // made.
    hoofd.zetOnderdelen(&advies, [this] { return &klantVenster(); }, &verwijdering);
    hoofd.zetMenuVensterVan(TFormMain::MenuVenster::ImporterenQuiraAdvies, [this] { return &importeren(); });
    hoofd.zetMenuVensterVan(TFormMain::MenuVenster::Consulent, [this] { return &consulent(); });
    hoofd.zetMenuVensterVan(TFormMain::MenuVenster::Opties, [this] { return &opties(); });
    hoofd.zetModuleVensterVan(TFormMain::Module::AangifteSchenking, [this] { return &schenkingVenster(); });
    for (const Rekenvenster &v : Rekenvensters::lijst())
        hoofd.zetRekenvensterVan(v.naam, [this, naam = v.naam] { return rekenvenster(naam); });
    hoofd.zetModuleVensterVan(TFormMain::Module::AangifteSuccessie, [this] { return &aangifteSuccessie(); });
    beheer.zetOuder(&hoofd);
    // After a restore the client list is read again from the restored data.
    beheer.zetNaTerugzetten([this] { advies.VernieuwKlanten(); });
    // The four database actions of the menu, in the order the main window takes them: backup,
    // restore, check, and the backup on closing.
    hoofd.zetDatabaseHandelingen({[this] { beheer.MaakReservekopie(); }, [this] { beheer.ZetReservekopieTerug(); },
                                  [this] { beheer.ControleerDatabase(); }, [this] { beheer.BijSluiten(); }});
}

// The windows, declared last, go before the data modules they use.
Programma::~Programma() = default;

TFormKlantgegevens &Programma::klantVenster()
{
    // The pattern of every accessor here: made on the first call, then kept and answered again.
    if (!m_klantVenster)
        m_klantVenster = std::make_unique<TFormKlantgegevens>(advies, m_meldingen, &hoofd);
    return *m_klantVenster;
}

TFormImporteren &Programma::importeren()
{
    if (!m_importeren)
        m_importeren = std::make_unique<TFormImporteren>(advies, m_meldingen, &hoofd);
    return *m_importeren;
}

TFormConsulent &Programma::consulent()
{
    if (!m_consulent)
        m_consulent = std::make_unique<TFormConsulent>(advies, m_meldingen, &hoofd);
    return *m_consulent;
}

TFormOpties &Programma::opties()
{
    if (!m_opties)
        m_opties = std::make_unique<TFormOpties>(advies, m_meldingen, &hoofd);
    return *m_opties;
}

TFormAangifteSchenking &Programma::schenkingVenster()
{
    if (!m_schenkingVenster) {
        m_schenkingVenster = std::make_unique<TFormAangifteSchenking>(schenking, advies, m_meldingen, &hoofd);
        // The options window is made here too when it does not exist yet, so both return windows
        // share one options window.
        m_schenkingVenster->zetVoorkeuren(&opties());
    }
    return *m_schenkingVenster;
}

TFormAangifteSuccessie &Programma::aangifteSuccessie()
{
    if (!m_aangifteSuccessie) {
        m_aangifteSuccessie = std::make_unique<TFormAangifteSuccessie>(successie, advies, m_meldingen, &hoofd);
        m_aangifteSuccessie->voorkeuren = [this] { opties().exec(); };
    }
    return *m_aangifteSuccessie;
}

QDialog *Programma::rekenvenster(const QString &naam)
{
    // operator[] makes an empty slot for a new name; when zoek finds no calculator, the slot stays
    // empty and nullptr is answered on this and every later call.
    auto &venster = m_rekenvensters[naam];
    if (!venster)
        if (const Rekenvenster *v = Rekenvensters::zoek(naam))
            venster.reset(v->maak(advies, m_meldingen, &hoofd));
    return venster.get();
}
