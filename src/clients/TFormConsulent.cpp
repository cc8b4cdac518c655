/*
 * A fixed-size dialog for editing the one intermediary record: a number field with a mark beside
 * it, six detail fields each paired with a print checkbox, and three panels (Check, Overnemen
 * vorig jaar, Sluiten). A FormBinder links every widget to a field of that record; laad reads the
 * record from the data module and shows it, and the binder writes edits back through
 * StoreConsulent. The number is checked in three places: the Check panel, leaving the field by a
 * user move, and Sluiten. Each check first posts pending edits, then sets m_beeld, which typing
 * resets to NietGecontroleerd. Window keys arrive at FormKeyDown.
 */
#include "clients/TFormConsulent.h"
#include "widgets/Markeerbeeld.h"

#include "clients/Fiscaalnummers.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "forms/FormBinder.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/ToetsFilter.h"
#include "widgets/Stijl.h"
#include "widgets/Help.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Venstergrens.h"
#include "widgets/Vensterruimte.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace {

// Names of the six print flags, in the same order as the checkbox list built in the constructor.
// The two lists are paired by index, so reordering one without the other binds a checkbox to the
// wrong flag.
const QStringList Vlaggen{QStringLiteral("ShowNaam"), QStringLiteral("ShowAdres"), QStringLiteral("ShowPostcode"),
                          QStringLiteral("ShowPlaats"), QStringLiteral("ShowTelefoon"), QStringLiteral("ShowContactnaam")};

} // namespace

TFormConsulent::TFormConsulent(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this)),
      m_binder(new FormBinder(QStringLiteral("Consulent"), meldingen, this))
{
    setObjectName(QStringLiteral("FormConsulent"));
    setWindowTitle(QStringLiteral("Gegevens intermediair / notaris"));
    setFixedSize(410, 298);
    Stijl::zetVenster(this);
    // m_beelden is indexed by the Beeld values Goed (0), Fout (1) and NietGecontroleerd (2); Geen
    // (-1) has no picture.
    for (int i = 0; i < 3; ++i)
        m_beelden[i] = Markeerbeeld::teken(i);

    // lx is the label column, ex the edit column and stap the row pitch. Each row is 28 pixels
    // below the one before it.
    const int lx = 40, ex = 140, stap = 28;
    int y = 16;
    // The label sits 3 pixels below the row's y, so its 16-pixel text lines up with the 21-pixel
    // edit on the same row.
    auto label = [this](const QString &tekst, int x, int yy, int breedte = 100) {
        auto *l = new QLabel(tekst, this);
        l->setGeometry(x, yy + 3, breedte, 16);
        return l;
    };
    auto edit = [this](const QString &naam, int x, int yy, int breedte, int lengte) {
        auto *e = new QLineEdit(this);
        e->setObjectName(naam);
        e->setGeometry(x, yy, breedte, 21);
        e->setMaxLength(lengte);
        return e;
    };
    auto vinkje = [this](const QString &naam, int yy) {
        auto *c = new QCheckBox(this);
        c->setObjectName(naam);
        c->setGeometry(14, yy + 2, 18, 18);
        c->setToolTip(QStringLiteral("Afdrukken in de ondertekening"));
        return c;
    };
    auto panel = [this](const QString &naam, const QString &tekst, const QRect &r) {
        auto *k = new PanelKnop(tekst, this);
        k->setObjectName(naam);
        k->setGeometry(r);
        k->setFocusPolicy(Qt::StrongFocus);
        return k;
    };

    label(QStringLiteral("Beconnummer"), lx, y);
    EditINT_Nummer = edit(QStringLiteral("EditINT_Nummer"), ex, y, 80, 17);
    ImageBeconNROK = new QLabel(this);
    ImageBeconNROK->setObjectName(QStringLiteral("ImageBeconNROK"));
    ImageBeconNROK->setGeometry(ex + 84, y + 2, 16, 16);
    label(QStringLiteral("(Optioneel)"), ex + 104, y, 70);
    PanelCheckBecon = panel(QStringLiteral("PanelCheckBecon"), QStringLiteral("Check"), QRect(ex + 180, y - 1, 56, 23));
    y += stap + 8;
    // rij captures y by reference and moves it down one stap per call, so the order of the calls
    // is the order on screen. For example, y is 52 after the number row; Naam lands at 52, Adres
    // at 80 and so on, Contactpersoon at 192, and the hint label follows at 222.
    auto rij = [&](const QString &tekst, const QString &vlag, const QString &veld, int breedte, int lengte,
                   QCheckBox *&c) {
        c = vinkje(QStringLiteral("CheckBox") + vlag, y);
        label(tekst, lx, y);
        QLineEdit *e = edit(QStringLiteral("Edit") + veld, ex, y, breedte, lengte);
        y += stap;
        return e;
    };
    EditINT_Naam = rij(QStringLiteral("Naam"), QStringLiteral("ShowNaam"), QStringLiteral("INT_Naam"), 250, 35, CheckBoxShowNaam);
    EditINT_Adres = rij(QStringLiteral("Adres"), QStringLiteral("ShowAdres"), QStringLiteral("INT_Adres"), 250, 41, CheckBoxShowAdres);
    EditINT_Postcode = rij(QStringLiteral("Postcode"), QStringLiteral("ShowPostcode"), QStringLiteral("INT_Postcode"), 70, 6,
                           CheckBoxShowPostcode);
    EditINT_Woonplaats = rij(QStringLiteral("Woonplaats"), QStringLiteral("ShowPlaats"), QStringLiteral("INT_Woonplaats"), 200,
                             24, CheckBoxShowPlaats);
    EditINT_Telefoon = rij(QStringLiteral("Telefoon"), QStringLiteral("ShowTelefoon"), QStringLiteral("INT_Telefoon"), 160, 25,
                           CheckBoxShowTelefoon);
    EditContactPersoon = rij(QStringLiteral("Contactpersoon"), QStringLiteral("ShowContactnaam"),
                             QStringLiteral("ContactPersoon"), 250, 35, CheckBoxShowContactnaam);
    label(QStringLiteral("Vink aan wat onder aangiften en rapporten wordt afgedrukt."), 14, y + 2, 380);

    PanelOvernemen = panel(QStringLiteral("PanelOvernemen"), QStringLiteral("Overnemen vorig jaar"), QRect(14, 256, 200, 31));
    PanelSluiten = panel(QStringLiteral("PanelSluiten"), QStringLiteral("Sluiten"), QRect(291, 256, 105, 31));
    PanelSluiten->zetFocusKleur(Kleuren::panelFocusDialoog());

    ToetsFilter::installeer(EditINT_Nummer, KeyPressPosNumber);
    ToetsFilter::installeer(EditINT_Postcode, KeyPressPostcode);
    ToetsFilter::installeer(EditINT_Telefoon, KeyPressNumber);

    // Each widget is chained to the next, so Tab visits the edits first, then Sluiten and Check,
    // then the checkboxes, and Overnemen vorig jaar last.
    const QList<QWidget *> volgorde{EditINT_Nummer, EditINT_Naam, EditINT_Adres, EditINT_Postcode, EditINT_Woonplaats,
                                    EditINT_Telefoon, EditContactPersoon, PanelSluiten, PanelCheckBecon,
                                    CheckBoxShowNaam, CheckBoxShowAdres, CheckBoxShowPostcode, CheckBoxShowPlaats,
                                    CheckBoxShowTelefoon, CheckBoxShowContactnaam, PanelOvernemen};
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);

    // The dialog filters the number field's own events so that eventFilter receives its FocusOut.
    EditINT_Nummer->installEventFilter(this);
    // textEdited fires only on user typing, not when the binder fills the field, so only a real
    // edit clears the previous check result.
    connect(EditINT_Nummer, &QLineEdit::textEdited, this, [this] { zetMarkering(NietGecontroleerd); });
    // FormKeyDown's return value tells whether it handled the key.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
    connect(PanelSluiten, &PanelKnop::geklikt, this, &TFormConsulent::ControleerEnSluitConsulent);
    // An empty number is allowed (the field is optional), so Check does nothing then and the mark
    // stays as it is.
    connect(PanelCheckBecon, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCheckBecon);
        if (!EditINT_Nummer->text().isEmpty())
            ControleerBeconnummer();
    });
    connect(PanelOvernemen, &PanelKnop::geklikt, this, &TFormConsulent::PanelOvernemenClick);

    // Every field bound to the one record; a change is stored when the window closes, and
    // before the number is checked.
    m_binder->bind(EditINT_Nummer, QStringLiteral("INT_Nummer"));
    m_binder->bind(EditINT_Naam, QStringLiteral("INT_Naam"));
    m_binder->bind(EditINT_Adres, QStringLiteral("INT_Adres"));
    m_binder->bind(EditINT_Postcode, QStringLiteral("INT_Postcode"));
    m_binder->bind(EditINT_Woonplaats, QStringLiteral("INT_Woonplaats"));
    m_binder->bind(EditINT_Telefoon, QStringLiteral("INT_Telefoon"));
    m_binder->bind(EditContactPersoon, QStringLiteral("ContactPersoon"));
    const QList<QCheckBox *> vinkjes{CheckBoxShowNaam, CheckBoxShowAdres, CheckBoxShowPostcode,
                                     CheckBoxShowPlaats, CheckBoxShowTelefoon, CheckBoxShowContactnaam};
    for (int i = 0; i < vinkjes.size(); ++i)
        m_binder->bind(vinkjes[i], Vlaggen[i]);
    // The binder stores the record through this callback, which returns StoreConsulent's result.
    m_binder->zetOpslaan([this](Rij &r) { return m_dm.StoreConsulent(r, m_meldingen); });
    m_binder->zetPostMomenten(FormBinder::Post::BijSluiten);
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(this);
}

void TFormConsulent::laad()
{
    Venstergrens::voerUit(m_meldingen, [this] {
        Rij r = m_dm.Consulent();
        // A print flag that is empty in the stored record is set to true before showing, so a new
        // record shows every checkbox ticked. A flag stored as false stays unticked.
        for (const QString &v : Vlaggen)
            if (r.isLeeg(v))
                r.zet(v, true);
        m_binder->toon(r);
    });
}

void TFormConsulent::zetMarkering(Beeld b)
{
    // m_beeld is what markering() reports. Geen is not an index into m_beelden, so it clears the
    // label instead.
    m_beeld = b;
    if (b == Geen)
        ImageBeconNROK->clear();
    else
        ImageBeconNROK->setPixmap(m_beelden[b]);
}

bool TFormConsulent::ControleerBeconnummer()
{
    // The check reads the number from the binder's record, not from the edit, so pending typing
    // must be posted first. If posting fails, the result is false and the mark is left untouched.
    if (m_binder->isGewijzigd() && !m_binder->post())
        return false;
    const bool ok = IsGeldigBeconnummer(m_binder->rij().tekst(QStringLiteral("INT_Nummer")), m_meldingen);
    zetMarkering(ok ? Goed : Fout);
    return ok;
}

void TFormConsulent::ControleerEnSluitConsulent()
{
    m_panelDruk->PressPanel(PanelSluiten);
    // A failed post keeps the dialog open with the user's edits in place.
    if (m_binder->isGewijzigd() && !m_binder->post())
        return;
    // Short-circuit: an empty number closes without any check. Otherwise the dialog closes only on
    // a valid number; a wrong one leaves it open showing the Fout mark.
    if (m_binder->rij().isLeeg(QStringLiteral("INT_Nummer")) || ControleerBeconnummer())
        accept();
}

void TFormConsulent::PanelOvernemenClick()
{
    m_panelDruk->PressPanel(PanelOvernemen);
    // What was typed is stored first, so the question about overwriting is about it too.
    if (m_binder->isGewijzigd() && !m_binder->post())
        return;
    // The dialog reloads only when the import reports success, so a declined or failed import
    // leaves the fields as they were.
    if (m_dm.ImporteerConsulentUitQuiraAdviesV(m_meldingen))
        laad();
}

void TFormConsulent::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Loading on every showing replaces whatever a previous showing left behind. The mark is
    // cleared afterwards because an earlier result need not apply to the reloaded number.
    laad();
    zetMarkering(Geen);
    EditINT_Nummer->setFocus(Qt::OtherFocusReason);
}

bool TFormConsulent::eventFilter(QObject *object, QEvent *event)
{
    // Leaving a wrong intermediary number brings the cursor back to it. Only a move by the
    // user counts: a message box taking the focus is no leaving, and "Sluiten" and "Check"
    // check the number themselves.
    if (object == EditINT_Nummer && event->type() == QEvent::FocusOut) {
        // reden is why the number field lost focus, and naar is the widget gaining it. The check
        // runs only when all of these hold: the move was a user move, the target is neither
        // Sluiten nor Check, the dialog is visible, and the field is not empty. Returning focus is
        // deferred to the event loop so it happens after the current focus change has finished.
        const auto reden = static_cast<QFocusEvent *>(event)->reason();
        const QWidget *naar = QApplication::focusWidget();
        if ((reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason || reden == Qt::MouseFocusReason
             || reden == Qt::OtherFocusReason)
            && naar != PanelSluiten && naar != PanelCheckBecon && isVisible()
            && !EditINT_Nummer->text().isEmpty() && !ControleerBeconnummer())
            QTimer::singleShot(0, EditINT_Nummer, [this] { EditINT_Nummer->setFocus(Qt::OtherFocusReason); });
    }
    // The filter never consumes the event, so the field still loses focus normally before being
    // refocused.
    return QDialog::eventFilter(object, event);
}

bool TFormConsulent::naarVolgende(bool vooruit)
{
    // The result is true only when the focused widget actually changed, found by comparing it
    // before and after the move.
    const QWidget *voor = focusWidget();
    focusNextPrevChild(vooruit);
    return focusWidget() != voor;
}

bool TFormConsulent::FormKeyDown(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On Sluiten, Enter behaves like its click; elsewhere it moves on like Tab. Both cases
        // report the key as handled.
        if (focusWidget() == PanelSluiten)
            ControleerEnSluitConsulent();
        else
            naarVolgende(true);
        return true;
    case Qt::Key_Down:
        // The arrows report the key handled only when the focus really moved.
        return naarVolgende(true);
    case Qt::Key_Up:
        return naarVolgende(false);
    case Qt::Key_F1:
        // The manual's page of this window.
        Help::open(m_meldingen, QStringLiteral("intermediair.html"));
        return true;
    default:
        // Any other key is left to normal handling.
        return false;
    }
}
