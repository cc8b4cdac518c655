/*
 * The base that advice windows share. Builders create captions, bound inputs, results, warning
 * marks and panel buttons, and each FormBinder saves typed values into the current record of its
 * view instead of writing to a table itself. Control runs through bewaar, which posts the binders
 * and then the calculator's tables, and through rekenEnToon, which posts, calculates, rereads and
 * shows. A year change closes the tables, sets the year and opens them again. m_open blocks every
 * action until showEvent has opened the tables, m_bezig stops focus-out, Enter and year changes
 * from nesting inside a running step, and veilig turns a store failure into one message.
 */
#include "adviesvenster/AdviesVenster.h"

#include "advies/AdviesAfdruk.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Fout.h"
#include "core/Meldingen.h"
#include "forms/FormBinder.h"
#include "schema/Sleutels.h"
#include "rapportvenster/RapportUitvoer.h"
#include "reports/Lettertypen.h"
#include "widgets/Help.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Venstergrens.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

// The window owns these pairs of a binder and the accessor of the view it writes into, and deletes
// them in its destructor.
struct AdviesVenster::Gebonden {
    FormBinder *binder;
    std::function<AdviesWeergave &()> weergave;
};

namespace {

// Fields take the window's own colour and light up while they have the focus; a result is
// plain text on the window.
const QString VeldStijl = QStringLiteral(
    "QLineEdit { background: rgb(0,106,157); color: white; border: 1px solid rgb(0,150,210);"
    " padding: 0px 2px; selection-background-color: rgb(0,172,255); }"
    "QComboBox { background: white; color: black; padding: 1px 4px; }"
    "QComboBox QAbstractItemView { background: white; color: black;"
    " selection-background-color: rgb(0,80,128); selection-color: white; }");

} // namespace

AdviesVenster::AdviesVenster(TDataModuleAdvies &dm, Meldingen &meldingen, const QString &titel,
                             const QString &helpPagina, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_helpPagina(helpPagina), m_panelDruk(new PanelDruk(this))
{
    setWindowTitle(titel);
    Stijl::zetVenster(this);
    // VeldStijl comes after the common sheet, so for the same selectors its field rules take
    // precedence.
    setStyleSheet(Stijl::blad() + VeldStijl);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MainMenu"));
    // The menu bar is non-native and hidden; zetImport shows it once the Bestand menu exists, and
    // showEvent then stretches it across the top.
    MenuBar->setNativeMenuBar(false);
    MenuBar->hide();

    ComboBoxJaar = new QComboBox(this);
    ComboBoxJaar->setObjectName(QStringLiteral("ComboBoxJaar"));
    // Every change the code makes to the chooser itself is wrapped in a QSignalBlocker, so only a
    // user's choice reaches jaarGewijzigd.
    connect(ComboBoxJaar, &QComboBox::currentIndexChanged, this, &AdviesVenster::jaarGewijzigd);

    toonRapport = [this](const RapportDocument &doc) {
        QString fout;
        const bool ok = RapportUitvoer::toon(doc, RapportUitvoer::Apparaat::Scherm, this, &fout);
        // A failed preview with no text gives no message; either way the outcome goes back to
        // druk's caller.
        if (!ok && !fout.isEmpty())
            m_meldingen.fout(fout);
        return ok;
    };
    // Key presses go through toetsen, which returns true for the keys it handles.
    new VensterToetsen(this, [this](QKeyEvent *k) { return toetsen(k); });
}

// Only the Gebonden records are deleted here; the binders have the window as parent and go with
// it.
AdviesVenster::~AdviesVenster() { qDeleteAll(m_gebonden); }

// --- declarations -------------------------------------------------------------------------------

QLabel *AdviesVenster::tekst(QWidget *ouder, const QString &tekst, const QRect &r, Qt::Alignment uitlijning)
{
    auto *l = new QLabel(tekst, ouder);
    l->setGeometry(r);
    l->setAlignment(uitlijning | Qt::AlignVCenter);
    return l;
}

QLineEdit *AdviesVenster::invoer(QWidget *ouder, FormBinder &binder, const Schema::VeldSleutel &veld, const QRect &r,
                                 ToetsFilter::Functie filter)
{
    auto *e = new QLineEdit(ouder);
    e->setObjectName(QStringLiteral("DBEdit") + binder.veldNaam(veld));
    e->setGeometry(r);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Whole euros of at most 14 digits (and a sign where one may be typed): what an amount holds.
    e->setMaxLength(filter == KeyPressNumber ? 15 : 14);
    if (filter)
        ToetsFilter::installeer(e, filter);
    binder.bind(e, veld);
    // The window filters the field's events so a focus-out can trigger herbereken; m_invoer is
    // what marks the object as one of its inputs.
    e->installEventFilter(this);
    m_invoer.append(e);
    return e;
}

QLabel *AdviesVenster::uitkomst(QWidget *ouder, FormBinder &binder, const Schema::VeldSleutel &veld, const QRect &r)
{
    auto *l = new QLabel(ouder);
    l->setObjectName(QStringLiteral("DBText") + binder.veldNaam(veld));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    binder.bind(l, veld);
    return l;
}

QLabel *AdviesVenster::waarschuwing(QWidget *ouder, const QRect &r, const QString &naam)
{
    auto *l = new QLabel(QStringLiteral("!"), ouder);
    l->setObjectName(naam);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    // Without an auto-filled background the red Window colour of the palette would not be painted
    // behind the mark.
    l->setAutoFillBackground(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(200, 0, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->hide();
    return l;
}

PanelKnop *AdviesVenster::knop(QWidget *ouder, const QString &naam, const QString &tekst, const QRect &r,
                               std::function<void()> actie, std::function<void()> bijEnter)
{
    auto *k = new PanelKnop(tekst, ouder);
    k->setObjectName(naam);
    k->setGeometry(r);
    k->zetFocusKleur(Kleuren::panelFocusAdvies());
    // A click first shows the pressed look and then runs actie; Enter on the button runs bijEnter
    // instead, through toetsen.
    connect(k, &PanelKnop::geklikt, this, [this, k, actie] {
        m_panelDruk->PressPanel(k);
        actie();
    });
    if (bijEnter)
        m_bijEnter.insert(k, std::move(bijEnter));
    return k;
}

FormBinder &AdviesVenster::binder(const Schema::TabelSleutel &tabel, std::function<AdviesWeergave &()> weergave)
{
    auto *b = new FormBinder(tabel, m_meldingen, this);
    // The accessor is called on every save rather than stored as a record, so after a year change
    // or reread the typed values land in the view's current record.
    auto *g = new Gebonden{b, std::move(weergave)};
    m_gebonden.append(g);
    // What was typed goes into the year's record; posting it is the calculator's post.
    b->zetOpslaan([g](Rij &rij) {
        Rij &doel = g->weergave().bewerk();
        for (const QString &veld : rij.velden())
            doel.zet(veld, rij.waarde(veld));
        return true;
    });
    // Posting is left to the explicit post() call in bewaar.
    b->zetPostMomenten(FormBinder::Post::OpVerzoek);
    return *b;
}

void AdviesVenster::zetKeuzes(const QStringList &keuzes, int standaard)
{
    m_standaard = standaard;
    // Filling the chooser would otherwise emit index changes, and clear() alone emits -1.
    const QSignalBlocker stil(ComboBoxJaar);
    ComboBoxJaar->clear();
    ComboBoxJaar->addItems(keuzes);
    ComboBoxJaar->setCurrentIndex(standaard);
}

void AdviesVenster::zetImport(std::function<void()> actie)
{
    QMenu *bestand = MenuBar->addMenu(QStringLiteral("&Bestand"));
    QAction *a = bestand->addAction(QStringLiteral("Importeren uit Quira Advies"));
    a->setObjectName(QStringLiteral("ImporterenUitQuiraAdvies1"));
    connect(a, &QAction::triggered, this, std::move(actie));
    MenuBar->show();
}

// --- the common behaviour -----------------------------------------------------------------------

bool AdviesVenster::veilig(const std::function<void()> &stap)
{
    return Venstergrens::voerUit(m_meldingen, stap);
}

bool AdviesVenster::bewaar()
{
    // With the tables closed there is nothing to post, which counts as success.
    if (!m_open)
        return true;
    for (Gebonden *g : m_gebonden)
        if (g->binder->isGewijzigd() && !g->binder->post())
            return false;
    // Only a GewijzigdFout is handled here; any other store failure leaves bewaar and is reported
    // by the enclosing veilig.
    try {
        postTabellen();
    } catch (const GewijzigdFout &e) {
        // The views hold what the other workstation stored: that is what the window shows now.
        m_meldingen.fout(e.tekst());
        // Typed edits are dropped so the fields show the stored records instead of text that was
        // never saved.
        for (Gebonden *g : m_gebonden)
            g->binder->vergeet();
        toonRecords();
        toonUitkomst();
        return false;
    }
    return true;
}

void AdviesVenster::toonRecords()
{
    for (Gebonden *g : m_gebonden) {
        AdviesWeergave &w = g->weergave();
        // A view with no records shows an empty row, so the fields are cleared rather than keeping
        // another year's values.
        g->binder->toon(w.rijen().isEmpty() ? Rij() : w.rijen().first());
    }
}

void AdviesVenster::leesOpnieuw()
{
    sluitTabellen();
    openTabellen();
}

void AdviesVenster::rekenEnToon()
{
    // The calculation reads the stored records, so everything is posted first and read again
    // after.
    postTabellen();
    reken();
    // Rereading after reken is what brings the calculated results into the views; only then are
    // records and results shown.
    leesOpnieuw();
    toonRecords();
    toonUitkomst();
}

void AdviesVenster::herbereken()
{
    // A focus-out can happen while a step runs, for instance when a message box takes the focus;
    // this guard keeps that from starting a second save and calculation inside the first.
    if (m_bezig || !m_open)
        return;
    m_bezig = true;
    veilig([this] {
        // When bewaar returns false, a field holds invalid text; nothing is calculated and the
        // field keeps its text.
        if (bewaar())
            rekenEnToon();
    });
    m_bezig = false;
}

void AdviesVenster::jaarGewijzigd(int index)
{
    // An index of -1 comes from an emptied chooser. Before the window has opened, or when the year
    // is unchanged, there is nothing to do.
    if (index < 0 || !m_open || index == m_jaarIndex)
        return;
    if (m_bezig) {
        // A change while the window is busy is undone; it never half happens.
        const QSignalBlocker stil(ComboBoxJaar);
        ComboBoxJaar->setCurrentIndex(m_jaarIndex);
        return;
    }
    m_bezig = true;
    bool klaar = false;
    veilig([&] {
        // What was typed belongs to the year it was typed in: closing posts it there.
        if (!bewaar())
            return;
        sluitTabellen();
        // m_jaarIndex moves before kiesJaar. Example: going from entry 2 to 3, invalid text makes
        // bewaar fail with m_jaarIndex still 2, so the chooser returns to 2. A failure after
        // sluitTabellen leaves m_jaarIndex at 3, and the chooser stays there.
        m_jaarIndex = index;
        kiesJaar(index);
        openTabellen();
        rekenEnToon();
        klaar = true;
    });
    if (!klaar && m_jaarIndex != index) {
        const QSignalBlocker stil(ComboBoxJaar);
        ComboBoxJaar->setCurrentIndex(m_jaarIndex);
    }
    m_bezig = false;
    // Focus moves only after m_bezig is cleared, so a focus-out caused by this move is not
    // ignored.
    if (QWidget *w = eersteVeld())
        w->setFocus(Qt::OtherFocusReason);
}

void AdviesVenster::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Showing the window again after a hide does not reread the client or reopen the tables.
    if (m_open)
        return;
    if (!MenuBar->isHidden())
        MenuBar->setGeometry(0, 0, width(), MenuBar->sizeHint().height());
    m_bezig = true;
    veilig([this] {
        // The client is taken from the list when the window is first shown, not when it is built.
        m_klant = AdviesModule::Klant::uit(m_dm.HuidigeKlantRij());
        m_gegevens = std::make_unique<AdviesGegevens>(m_dm, m_klant.klantNr);
        {
            const QSignalBlocker stil(ComboBoxJaar);
            ComboBoxJaar->setCurrentIndex(m_standaard);
        }
        m_jaarIndex = m_standaard;
        kiesJaar(m_standaard);
        openTabellen();
        // m_open becomes true only after openTabellen succeeded. If opening fails, the window
        // stays inert, and a later show tries again.
        m_open = true;
        rekenEnToon();
    });
    m_bezig = false;
    if (QWidget *w = eersteVeld())
        w->setFocus(Qt::OtherFocusReason);
}

void AdviesVenster::done(int r)
{
    if (m_open) {
        bool geldig = true;
        // A field holding text that is no amount keeps the window open with the cursor there;
        // a failure of the store has been shown and does not keep the user in the window.
        veilig([&] {
            geldig = bewaar();
            if (geldig)
                sluitTabellen();
        });
        if (!geldig)
            return;
        // If sluitTabellen fails inside veilig, geldig is still true, so the window closes anyway
        // and m_open drops.
        m_open = false;
    }
    QDialog::done(r);
}

bool AdviesVenster::eventFilter(QObject *object, QEvent *event)
{
    // qobject_cast gives null for anything that is not a line edit, and null is never in m_invoer.
    if (event->type() == QEvent::FocusOut && m_invoer.contains(qobject_cast<QLineEdit *>(object))) {
        // Leaving a field for another control of the window; a menu or another window taking
        // the focus for a moment is no leaving.
        const auto reden = static_cast<QFocusEvent *>(event)->reason();
        // The isVisible check keeps a focus-out caused by closing or hiding the window from
        // triggering a calculation.
        if (reden != Qt::PopupFocusReason && reden != Qt::ActiveWindowFocusReason && isVisible())
            herbereken();
    }
    // The event is passed on, so the field still handles its own focus-out.
    return QDialog::eventFilter(object, event);
}

bool AdviesVenster::naarVolgende(bool vooruit)
{
    const QWidget *voor = focusWidget();
    focusNextPrevChild(vooruit);
    // An arrow key counts as handled only when the focus actually moved.
    return focusWidget() != voor;
}

bool AdviesVenster::toetsen(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter during a running step is swallowed, so it neither saves nor moves the focus.
        if (m_bezig)
            return true;
        bool geldig = true;
        veilig([&] { geldig = bewaar(); });
        if (!geldig)
            return true;
        auto *knop = qobject_cast<PanelKnop *>(focusWidget());
        if (knop && m_bijEnter.contains(knop)) {
            m_panelDruk->PressPanel(knop);
            // The button's action runs after a successful save, so it sees the posted records. The
            // save after it posts whatever the action changed, and its outcome is not checked.
            m_bijEnter.value(knop)();
            veilig([&] { bewaar(); });
        }
        // The cursor moves on whether or not a button action ran.
        naarVolgende(true);
        return true;
    }
    case Qt::Key_Down:
        return naarVolgende(true);
    case Qt::Key_Up:
        return naarVolgende(false);
    case Qt::Key_F1:
        Help::open(m_meldingen, m_helpPagina);
        return true;
    default:
        return false;
    }
}

// --- printing and importing ---------------------------------------------------------------------

void AdviesVenster::druk(const std::function<bool(AdviesAfdruk &, RapportDocument &, QString &)> &maak)
{
    if (!m_open)
        return;
    RapportDocument doc;
    bool klaar = false;
    veilig([&] {
        if (!bewaar())
            return;
        // The letter prints the stored results: calculated here on what was just stored, so
        // that a value still in its field, or a calculation that never ran after a save, cannot
        // leave figures of an older input on the paper.
        rekenEnToon();
        QString fout;
        // The fonts are loaded before any layout; if this fails, no letter is made.
        if (!Lettertypen::laad(fout)) {
            m_meldingen.fout(fout);
            return;
        }
        AdviesAfdruk afdruk(m_dm, m_klant.klantNr);
        // An unset print date or letter folder leaves AdviesAfdruk with its own defaults.
        if (m_afdrukDatum.isValid())
            afdruk.zetDatum(m_afdrukDatum);
        if (!m_briefMap.isEmpty())
            afdruk.zetBriefMap(m_briefMap);
        if (!maak(afdruk, doc, fout)) {
            m_meldingen.fout(fout);
            return;
        }
        klaar = true;
    });
    // The report is shown only after the step completed, and outside veilig.
    if (klaar)
        toonRapport(doc);
}

void AdviesVenster::importeer(const QString &vraag, const std::function<void()> &import)
{
    // The question is asked before anything is posted, so declining leaves all typed text unsaved
    // and in its fields.
    if (!m_open || !m_meldingen.bevestigd(vraag))
        return;
    m_bezig = true;
    // The import itself says, once, what it imported and what not.
    veilig([&] {
        if (!bewaar())
            return;
        import();
        // The tables are reopened first, so the views hold the imported rows before rekenEnToon
        // posts, calculates and shows them.
        leesOpnieuw();
        rekenEnToon();
    });
    m_bezig = false;
}
