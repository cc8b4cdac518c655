/*
 * Carries out the database actions: making a backup, restoring one, checking the database, and the
 * daily backup on closing. File choice goes through m_kies and the current time through m_klok;
 * the constructor sets them to the file dialogs and the system clock, and both can be replaced.
 * Restoring first inspects the chosen file and asks for confirmation, showing the file's date and
 * client count. It then stores the current data under a path from ReservekopieBeheer and calls
 * m_naTerugzetten only after a successful restore. Results and failures reach the user through the
 * messages object.
 */
#include "shell/DatabaseBeheer.h"

#include "core/Meldingen.h"
#include "db/Controle.h"
#include "db/Reservekopie.h"
#include "core/ReservekopieInstellingen.h"
#include "db/ReservekopieBeheer.h"
#include "resultatencontrole/ResultatenControle.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLocale>

namespace {

// The %1 becomes the backup extension, so the dialogs list only files with that extension.
const QString Filter = QStringLiteral("Reservekopieën van Quira Advies 2015 (*.%1)").arg(Reservekopie::Extensie);

} // namespace

DatabaseBeheer::DatabaseBeheer(QSqlDatabase db, Meldingen &meldingen)
    : m_db(db), m_meldingen(meldingen), m_klok([] { return QDateTime::currentDateTime(); })
{
    m_kies = [this](bool opslaan, const QString &voorstel) {
        return opslaan ? QFileDialog::getSaveFileName(m_ouder, QStringLiteral("Reservekopie maken"), voorstel, Filter)
                       : QFileDialog::getOpenFileName(m_ouder, QStringLiteral("Reservekopie terugzetten"), voorstel, Filter);
    };
}

void DatabaseBeheer::MaakReservekopie()
{
    const QString map = ReservekopieInstellingen::map();
    // The folder is created first so the save dialog can open in it; the proposed name comes from
    // the clock.
    QDir().mkpath(map);
    QString bestand = m_kies(true, QDir(map).filePath(Reservekopie::bestandsnaam(m_klok())));
    if (bestand.isEmpty())
        return;
    // An empty name means the dialog was cancelled. A name typed without the extension gets it
    // appended, and one already ending in it, in any letter case, is kept as is.
    if (!bestand.endsWith(u'.' + Reservekopie::Extensie, Qt::CaseInsensitive))
        bestand += u'.' + Reservekopie::Extensie;
    // The wait cursor is restored before any message, so the message box does not show it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fout;
    const bool gelukt = Reservekopie::maak(m_db, bestand, &fout);
    QApplication::restoreOverrideCursor();
    if (gelukt)
        m_meldingen.informatie(QStringLiteral("De reservekopie is gemaakt:\n%1").arg(QDir::toNativeSeparators(bestand)));
    else
        m_meldingen.fout(fout);
}

void DatabaseBeheer::ZetReservekopieTerug()
{
    const QString bestand = m_kies(false, ReservekopieInstellingen::map());
    if (bestand.isEmpty())
        return;
    const Reservekopie::Onderzoek o = Reservekopie::onderzoek(bestand);
    // An unusable file is refused before any question, and the message says the database was left
    // untouched.
    if (!o.bruikbaar) {
        m_meldingen.fout(o.melding + QStringLiteral("\nEr is niets aan de database veranderd."));
        return;
    }
    const QString wanneer = QLocale(QLocale::Dutch, QLocale::Netherlands)
                                .toString(o.gemaakt.toLocalTime(), QStringLiteral("d MMMM yyyy 'om' HH:mm"));
    if (!m_meldingen.bevestigd(QStringLiteral("Wilt u de reservekopie van %1 (%2 klanten) terugzetten?\n\n"
                                              "Alle gegevens in de database worden dan vervangen door die van de "
                                              "reservekopie, ook op de andere werkplekken. De huidige gegevens worden "
                                              "eerst bewaard in de map voor reservekopieën.")
                                   .arg(wanneer)
                                   .arg(o.klanten)))
        return;
    // The path for the current data is fixed before the restore and handed to zetTerug, so the
    // final message can name where the old data went.
    const QString eerst = ReservekopieBeheer::voorTerugzetten(ReservekopieInstellingen::map(), m_klok());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fout;
    const bool gelukt = Reservekopie::zetTerug(m_db, bestand, eerst, &fout);
    QApplication::restoreOverrideCursor();
    if (!gelukt) {
        m_meldingen.fout(fout);
        return;
    }
    // Called only after a successful restore, and before the confirmation message.
    if (m_naTerugzetten)
        m_naTerugzetten();
    m_meldingen.informatie(QStringLiteral("De reservekopie is teruggezet.\nDe gegevens van vóór het terugzetten zijn "
                                          "bewaard in:\n%1").arg(QDir::toNativeSeparators(eerst)));
}

void DatabaseBeheer::ControleerDatabase()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Controle::Rapport r = Controle::controleer(m_db, {ResultatenControle::controleer});
    QApplication::restoreOverrideCursor();
    // A clean report is shown as information and any other as a warning, both with the report's
    // text.
    if (r.gaaf())
        m_meldingen.informatie(r.tekst());
    else
        m_meldingen.waarschuwing(r.tekst());
}

void DatabaseBeheer::BijSluiten()
{
    QString fout;
    // Only the Mislukt outcome leads to a warning, and the method does not stop the closing in any
    // case.
    if (ReservekopieBeheer::dagelijks(m_db, ReservekopieInstellingen::map(), ReservekopieInstellingen::aantal(), m_klok(), &fout)
        == ReservekopieBeheer::Uitkomst::Mislukt)
        m_meldingen.waarschuwing(QStringLiteral("De automatische reservekopie van vandaag is niet gelukt. Het programma "
                                                "wordt wel afgesloten; maak zo nodig zelf een reservekopie (Bestand → "
                                                "Reservekopie maken…).\n\n") + fout);
}
