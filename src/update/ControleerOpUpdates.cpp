/*
 * Runs one update check on a worker thread and hands its result back to the window's thread. start
 * shows the progress window and starts a thread running the check's Init; the thread queues
 * afgerond, which joins it, asks the check for an available update, shows the update window
 * through the modal function, drops the progress window and emits klaar. stop raises the abort
 * flag shared with the check and waits.
 */
#include "update/ControleerOpUpdates.h"

#include "update/TDownloadUtils.h"
#include "update/TToonUpdatesForm.h"
#include "update/TUpdateCheck.h"
#include "update/TZoekenNaarUpdatesForm.h"

#include <QCheckBox>
#include <QThread>

ControleerOpUpdates::ControleerOpUpdates(QWidget *venster, const QString &produkt, quint16 belastingjaar,
                                         const QString &module, bool toonVoortgang, const QDateTime &geinstalleerdeVersie,
                                         bool forceer)
    : QObject(venster)
    , m_venster(venster)
    , m_check(std::make_unique<TUpdateCheck>(produkt, geinstalleerdeVersie, module, belastingjaar))
    , m_toonVoortgang(toonVoortgang)
    , m_forceer(forceer)
    , m_toonModaal([](QDialog *d) { return d->exec(); })
{
    TDownloadUtils::initialiseer();
    // The check gets the address of the flag that stop raises, so a running download can see it.
    m_check->zetAfbreken(&m_afbreken);
    m_voortgang = new TZoekenNaarUpdatesForm(venster);
    m_voortgang->SetUpdateCheck(m_check.get());
}

ControleerOpUpdates::~ControleerOpUpdates()
{
    stop();
    // The window goes first: it detaches its mediator from the check.
    delete m_voortgang.data();
}

void ControleerOpUpdates::stop()
{
    if (!m_thread)
        return;
    // Raised before wait, so the worker is asked to quit before this thread blocks on it.
    m_afbreken = true;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void ControleerOpUpdates::start()
{
    if (m_thread)
        return;
    if (m_toonVoortgang && m_voortgang)
        m_voortgang->show();
    TUpdateCheck *check = m_check.get();
    const bool forceer = m_forceer;
    m_thread = QThread::create([this, check, forceer] {
        QString melding;
        const bool gelukt = check->Init(forceer, melding);
        // Back to the window's thread; dropped when this object is gone by then.
        QMetaObject::invokeMethod(this, [this, gelukt, melding] { afgerond(gelukt, melding); }, Qt::QueuedConnection);
    });
    m_thread->start();
}

void ControleerOpUpdates::afgerond(bool gelukt, const QString &melding)
{
    // The worker has already queued this call, so stop here only joins and frees the finished
    // thread, and bezig turns false.
    stop();
    Uitslag u;
    u.gelukt = gelukt;
    if (!gelukt)
        u.melding = melding;
    if (m_voortgang)
        m_voortgang->hide();
    if (gelukt) {
        QString info, status;
        u.gevonden = m_check->UpdateBeschikbaar(u.verplicht, info, status, [this](const QString &tekst, bool verplicht) {
            TToonUpdatesForm venster(m_venster);
            venster.SetDownloadWebPagina(m_check->instellingen().downloadWebPagina);
            venster.vul(tekst, verplicht);
            m_toonModaal(&venster);
            // Reports the "no longer show" box only for an optional update; for a mandatory one
            // the answer is always false.
            return !verplicht && venster.NietMeerTonenCheckBox->isChecked();
        });
        u.getoond = m_check->getoond();
    }
    delete m_voortgang.data();
    emit klaar(u);
}
