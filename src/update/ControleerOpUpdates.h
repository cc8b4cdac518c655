#pragma once

#include "update/TZoekenNaarUpdatesForm.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QDialog;
class QThread;
class QWidget;
class TUpdateCheck;


// One update check with its windows. The download runs on a worker thread, so the windows stay
// responsive and repaint while a server is slow or silent; the result is handled on the window's
// thread: when an update exists the update window is shown there, and `klaar` reports the outcome.
// Destroying the object (the program is closing) stops a running download and waits for it.
class ControleerOpUpdates : public QObject
{
    Q_OBJECT
public:
    struct Uitslag {
        bool gelukt = false;   // the list could be read
        QString melding;       // why not, when it could not
        bool gevonden = false; // an update exists for this program
        bool verplicht = false;
        bool getoond = false;  // the update window was shown
    };

    ControleerOpUpdates(QWidget *venster, const QString &produkt, quint16 belastingjaar, const QString &module,
                        bool toonVoortgang, const QDateTime &geinstalleerdeVersie, bool forceer = false);
    ~ControleerOpUpdates() override;

    // Starts the check; `klaar` follows once.
    void start();
    bool bezig() const { return m_thread != nullptr; }
    TZoekenNaarUpdatesForm *voortgangsVenster() const { return m_voortgang; }
    // How the update window is shown modally; tests answer it without a running dialog.
    void zetToonModaal(std::function<int(QDialog *)> toon) { m_toonModaal = std::move(toon); }

signals:
    void klaar(const ControleerOpUpdates::Uitslag &uitslag);

private:
    void afgerond(bool gelukt, const QString &melding);
    void stop();

    QPointer<QWidget> m_venster;
    std::unique_ptr<TUpdateCheck> m_check;
    QPointer<TZoekenNaarUpdatesForm> m_voortgang;
    bool m_toonVoortgang;
    bool m_forceer;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_afbreken{false};
    std::function<int(QDialog *)> m_toonModaal;
};
