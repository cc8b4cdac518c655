#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class Meldingen;
class QWidget;

// What the menu "Bestand" does with the database as a whole: a backup made by hand, restoring
// one after a confirmation, the check with its report; and the daily automatic backup when the
// program closes. Every message goes through the message service; choosing a file goes through
// a function a test can answer.
class DatabaseBeheer
{
public:
    DatabaseBeheer(QSqlDatabase db, Meldingen &meldingen);

    // Asks for a file: to write a backup to (`opslaan`) or to restore from, starting at
    // `voorstel`; empty when the user cancels. By default the toolkit's file dialog.
    using KiesBestand = std::function<QString(bool opslaan, const QString &voorstel)>;
    void zetKiesBestand(KiesBestand kies) { m_kies = std::move(kies); }
    // Called after a restore, so every list shows the restored data.
    void zetNaTerugzetten(std::function<void()> f) { m_naTerugzetten = std::move(f); }
    // The clock of the daily backup; tests set it.
    void zetKlok(std::function<QDateTime()> klok) { m_klok = std::move(klok); }
    void zetOuder(QWidget *ouder) { m_ouder = ouder; }

    void MaakReservekopie();
    void ZetReservekopieTerug();
    void ControleerDatabase();
    // The automatic backup of the day, once; a failure is one warning and never keeps the
    // program from closing.
    void BijSluiten();

private:
    QSqlDatabase m_db;
    Meldingen &m_meldingen;
    QWidget *m_ouder = nullptr;
    KiesBestand m_kies;
    std::function<void()> m_naTerugzetten;
    std::function<QDateTime()> m_klok;
};
