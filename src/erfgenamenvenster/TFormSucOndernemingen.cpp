/*
 * A modal dialog for entering one business: its name, a balance-based value, silent reserves, a
 * liquidation value and the deceased's share. A FormBinder ties each edit to a field of the
 * SucOndernemingen table. LaadOnderneming or LeegOnderneming fills the edits through the binder.
 * The label under the first two amounts is recomputed whenever either of them changes. On saving,
 * the binder's store callback adds that computed total to the row before handing it to the data
 * module. OK first lets the binder check the input and closes only if the check passes; Cancel
 * closes without a check.
 */
#include "erfgenamenvenster/TFormSucOndernemingen.h"
#include "widgets/Stijl.h"

#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "erfgenamenvenster/VensterOpmaak.h"
#include "forms/FormBinder.h"
#include "schema/Velden.h"
#include "successie/TDataModuleSuccessie.h"
#include "widgets/Help.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/ToetsFilter.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Venstergrens.h"
#include "widgets/Vensterruimte.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace VensterOpmaak;

TFormSucOndernemingen::TFormSucOndernemingen(TDataModuleSuccessie &dm, Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormSucOndernemingen"));
    setWindowTitle(QStringLiteral("Onderneming"));
    Stijl::zetVenster(this);

    // Fixed coordinates. lx is the x of every label, ex and eb are the x and width of the amount
    // edits, and tb is the width of their labels. With these numbers the right edge is ex + eb =
    // 560, so EditNaam runs from 180 with width 380.
    const int lx = 12, ex = 430, eb = 130, tb = 405;
    label(this, QStringLiteral("Naam van de onderneming"), lx, 15, 160);
    // The last argument is the maximum length: 35 characters for the name, 12 for each amount.
    EditNaam = edit(this, QStringLiteral("EditNaam"), 180, 12, ex + eb - 180, 35);

    kop(this, QStringLiteral("Goingconcernwaarde"), lx, 48, 300);
    label(this, QStringLiteral("Ondernemingsvermogen op basis van de balans per overlijdensdatum"), lx, 75, tb);
    EditOndernemingsvermBalans = edit(this, QStringLiteral("EditOndernemingsvermBalans"), ex, 72, eb, 12);
    label(this, QStringLiteral("Waarde van de stille reserves"), lx, 100, tb);
    EditWaardeStilleRes = edit(this, QStringLiteral("EditWaardeStilleRes"), ex, 97, eb, 12);
    auto *streep = new QFrame(this);
    streep->setFrameShape(QFrame::HLine);
    streep->setGeometry(ex, 122, eb, 3);
    label(this, QStringLiteral("Goingconcernwaarde"), lx, 130, tb);
    // Shows "0" until berekenTotaal first runs. It is reached by its object name, not bound to a
    // field; its value is stored only through the save callback.
    LabelTotaleOndernemingsverm = label(this, QStringLiteral("0"), ex, 130, eb - 4);
    LabelTotaleOndernemingsverm->setObjectName(QStringLiteral("LabelTotaleOndernemingsverm"));
    LabelTotaleOndernemingsverm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    kop(this, QStringLiteral("Liquidatiewaarde"), lx, 165, 300);
    label(this, QStringLiteral("Als de liquidatiewaarde hoger is dan de goingconcernwaarde, vul dan de liquidatiewaarde in"),
          lx, 188, tb, 32);
    EditLiquidatiewaarde = edit(this, QStringLiteral("EditLiquidatiewaarde"), ex, 193, eb, 12);

    kop(this, QStringLiteral("Aandeel in ondernemingsvermogen"), lx, 232, 300);
    label(this, QStringLiteral("Waarde aandeel van de erflater in het ondernemingsvermogen. "
                               "Bij gemeenschap van goederen de gezamenlijke waarde."),
          lx, 255, tb, 32);
    EditWaardeAandeelOverledene = edit(this, QStringLiteral("EditWaardeAandeelOverledene"), ex, 260, eb, 12);

    label(this, QStringLiteral("Voor meer informatie: zie Helpfile ."), lx, 318, 250);
    // Both buttons end at x = 560: OK spans 340–445 and Cancel 455–560.
    PanelOk = panel(this, QStringLiteral("PanelOk"), QStringLiteral("OK"), ex + eb - 220, 310, 105, 31);
    PanelCancel = panel(this, QStringLiteral("PanelCancel"), QStringLiteral("Annuleren"), ex + eb - 105, 310, 105, 31);
    for (PanelKnop *k : {PanelOk, PanelCancel})
        k->zetFocusKleur(Kleuren::panelFocusDialoog());
    // 572 = 560 plus a right margin equal to lx. The fixed size is the starting layout;
    // maakSchuifbaar runs afterwards.
    setFixedSize(ex + eb + 12, 353);

    const QList<QLineEdit *> bedragen{EditOndernemingsvermBalans, EditWaardeStilleRes, EditLiquidatiewaarde,
                                      EditWaardeAandeelOverledene};
    // Only the four amount edits get right alignment and the number key filter; the name edit
    // takes any text.
    for (QLineEdit *e : bedragen) {
        e->setAlignment(Qt::AlignRight);
        ToetsFilter::installeer(e, KeyPressNumber);
    }
    const QList<QWidget *> volgorde{EditNaam, EditOndernemingsvermBalans, EditWaardeStilleRes, EditLiquidatiewaarde,
                                    EditWaardeAandeelOverledene, PanelOk, PanelCancel};
    // Chains each widget to the next, so Tab runs name, four amounts, OK, Cancel.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);

    m_binder = new FormBinder(QStringLiteral("SucOndernemingen"), m_meldingen, this);
    m_binder->bind(EditNaam, Veld::SucOndernemingen::Naam);
    m_binder->bind(EditOndernemingsvermBalans, Veld::SucOndernemingen::OndernemingsvermBalans);
    m_binder->bind(EditWaardeStilleRes, Veld::SucOndernemingen::BedragStilleReserves);
    // The liquidation edit is stored in the field Veld::SucOndernemingen::Boekwaarde.
    m_binder->bind(EditLiquidatiewaarde, Veld::SucOndernemingen::Boekwaarde);
    m_binder->bind(EditWaardeAandeelOverledene, Veld::SucOndernemingen::WaardeAandeelOverledene);
    // Runs when the binder posts. The total is taken from the current edit texts, not from the
    // label, and the row is stored with an empty Rij as the second argument.
    m_binder->zetOpslaan([this](Rij &r) {
        // The going-concern value is stored as the window shows it, so the printed form and
        // the window agree.
        r.zet(Veld::SucOndernemingen::TotaleOndernemingsverm, Currency::fromEuros(totaleOndernemingsverm()));
        return m_dm.bewaar(TDataModuleSuccessie::Weergave::TableSucOndernemingen, Rij(), r);
    });

    // Only these two edits feed the total; the liquidation and share amounts are not part of it.
    connect(EditOndernemingsvermBalans, &QLineEdit::textChanged, this, &TFormSucOndernemingen::berekenTotaal);
    connect(EditWaardeStilleRes, &QLineEdit::textChanged, this, &TFormSucOndernemingen::berekenTotaal);
    // Pressing the panel happens first, so the press is shown even when the check keeps the window
    // open.
    connect(PanelOk, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelOk);
        // Text that is no amount keeps the window open with the cursor in it, so "Ok" never
        // closes on a value that would not be stored.
        if (m_binder->controleer())
            accept();
    });
    connect(PanelCancel, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCancel);
        reject();
    });
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(this);
}

// Goes through the same path as loading, so the binder and the total label are reset together.
void TFormSucOndernemingen::LeegOnderneming() { LaadOnderneming(Rij(Tabellen::SucOndernemingen)); }

void TFormSucOndernemingen::LaadOnderneming(const Rij &onderneming)
{
    // The record as stored, every field of it: a grid row may hold only the fields it shows,
    // and the going-concern value is recomputed from what the edits show.
    Rij volledig = onderneming;
    // A row with rowid 0 is shown as given. Otherwise every stored row is scanned, and the one
    // with the same rowid replaces it. If none matches, the passed row stays.
    if (onderneming.rowid() != 0)
        Venstergrens::voerUit(m_meldingen, [&] {
            for (const Rij &r : m_dm.rijen(TDataModuleSuccessie::Weergave::TableSucOndernemingen))
                if (r.rowid() == onderneming.rowid())
                    volledig = r;
        });
    m_binder->toon(volledig);
    // Called explicitly so the label matches the shown record even if showing it changed no edit
    // text.
    berekenTotaal();
}

bool TFormSucOndernemingen::BewaarOnderneming() { return m_binder->post(); }

qint64 TFormSucOndernemingen::totaleOndernemingsverm() const
{
    // Example: "1.250" and "300,50" give 1250 + 300 = 1550, because cents are truncated; empty
    // text adds 0.
    return geheleEuros(EditOndernemingsvermBalans->text()) + geheleEuros(EditWaardeStilleRes->text());
}

void TFormSucOndernemingen::berekenTotaal()
{
    LabelTotaleOndernemingsverm->setText(Opmaak::geheelGetal(totaleOndernemingsverm()));
}

void TFormSucOndernemingen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Runs on every show, so each opening starts in the name edit whatever had focus before.
    EditNaam->setFocus(Qt::OtherFocusReason);
}

bool TFormSucOndernemingen::FormKeyDown(QKeyEvent *k)
{
    // Reports whether focus actually moved, so Up or Down count as handled only when they changed
    // the focused widget.
    auto naar = [this](bool vooruit) {
        const QWidget *voor = focusWidget();
        focusNextPrevChild(vooruit);
        return focusWidget() != voor;
    };
    switch (k->key()) {
    case Qt::Key_F1:
        Help::open(m_meldingen, QStringLiteral("verkrijgers.html"));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a button emits its click, taking the same path as the mouse, including OK's
        // check; on any other widget it moves to the next one.
        if (focusWidget() == PanelOk)
            emit PanelOk->geklikt();
        else if (focusWidget() == PanelCancel)
            emit PanelCancel->geklikt();
        else
            naar(true);
        // Enter is always consumed, even when focus could not move.
        return true;
    case Qt::Key_Down:
        return naar(true);
    case Qt::Key_Up:
        return naar(false);
    default:
        // Any other key is left unhandled for normal processing.
        return false;
    }
}
