/*
 * Shows each message as a modal QMessageBox with one fixed title over the active window. toon
 * builds and runs the box, icoon picks the icon from the kind, and bevestiging maps the Knoppen
 * choice to buttons and the clicked button back to an Antwoord.
 */
#include "widgets/BerichtenVenster.h"

#include <QApplication>
#include <QMessageBox>

namespace {

const QString Titel = QStringLiteral("Quira Advies 2015");

QMessageBox::Icon icoon(Meldingen::Soort soort)
{
    switch (soort) {
    case Meldingen::Soort::Fout: return QMessageBox::Critical;
    case Meldingen::Soort::Waarschuwing: return QMessageBox::Warning;
    case Meldingen::Soort::Informatie: return QMessageBox::Information;
    case Meldingen::Soort::Bevestiging: return QMessageBox::Question;
    }
    // Reached only for a value outside the listed kinds.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toon(Meldingen::Soort soort, const QString &tekst, QMessageBox::StandardButtons knoppen,
                                 QMessageBox::StandardButton standaard = QMessageBox::NoButton)
{
    // When no window is active, the parent is null and the box stands alone.
    QMessageBox box(icoon(soort), Titel, tekst, knoppen, QApplication::activeWindow());
    // NoButton leaves the choice of default to Qt.
    if (standaard != QMessageBox::NoButton)
        box.setDefaultButton(standaard);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

// The three plain messages offer only Ok, and their answer is discarded.
void BerichtenVenster::fout(const QString &tekst) { toon(Soort::Fout, tekst, QMessageBox::Ok); }
void BerichtenVenster::waarschuwing(const QString &tekst) { toon(Soort::Waarschuwing, tekst, QMessageBox::Ok); }
void BerichtenVenster::informatie(const QString &tekst) { toon(Soort::Informatie, tekst, QMessageBox::Ok); }

Meldingen::Antwoord BerichtenVenster::bevestiging(const QString &tekst, Knoppen knoppen, Soort soort)
{
    QMessageBox::StandardButtons b;
    QMessageBox::StandardButton standaard = QMessageBox::NoButton;
    switch (knoppen) {
    case Knoppen::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Knoppen::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case Knoppen::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Knoppen::CancelIgnore:
        // Ignore goes against the box's own advice: a reflex Enter must not choose it.
        b = QMessageBox::Cancel | QMessageBox::Ignore;
        standaard = QMessageBox::Cancel;
        break;
    }
    switch (toon(soort, tekst, b, standaard)) {
    case QMessageBox::Ok: return Antwoord::Ok;
    case QMessageBox::Yes: return Antwoord::Yes;
    case QMessageBox::No: return Antwoord::No;
    case QMessageBox::Ignore: return Antwoord::Ignore;
    // Every other result, Cancel included, answers Cancel.
    default: return Antwoord::Cancel;
    }
}
