/*
 * Builds the periodic-payment rows on top of SnelVenster and keeps the age and term inputs in step
 * with the kind code. VeldenVoorCode decides for each code which inputs are enabled and which are
 * emptied. EnableDisable applies that decision on every show, when EditCode loses the focus to
 * another control, and after a kind is chosen in TFormSucPensioenCode. The event filter calls
 * EnableDisable before the base filter recalculates, so bereken never reads a field the code has
 * emptied. invoer reads the six fields as whole numbers, and toonLeeftijdCorr writes the age
 * notes.
 */
#include "adviesvenster/UitkeringVenster.h"

#include "adviesvenster/Rekenblad.h"
#include "erfgenamenvenster/TFormSucPensioenCode.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

using namespace Snelberekeningen;

UitkeringVenster::UitkeringVenster(Meldingen &meldingen, const QString &titel, const QString &helpPagina,
                                   const QString &bedragTitel, const QString &bedragNaam, QWidget *parent)
    : SnelVenster(meldingen, titel, helpPagina, parent), toonModaal([](QDialog *d) { return d->exec(); })
{
    blad->rij(QStringLiteral("Soort uitkering"));
    EditCode = blad->invoer(QStringLiteral("EditCode"), KeyPressPosNumber);
    // Two digits are enough for the codes 1 to 6 that the calculations accept.
    EditCode->setMaxLength(2);
    // Made without a parent; placing it in the grid gives it one.
    PanelPensioenCode = new PanelKnop(QStringLiteral("..."));
    PanelPensioenCode->setObjectName(QStringLiteral("PanelPensioenCode"));
    // Enter and the arrows go from field to field; the chooser is a click away.
    PanelPensioenCode->setFocusPolicy(Qt::NoFocus);
    // The width fits "..." with 24 pixels to spare, and the height matches the code input, so the
    // row keeps the height of an input.
    PanelPensioenCode->setMinimumSize(PanelPensioenCode->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24,
                                      EditCode->sizeHint().height());
    blad->plaats(PanelPensioenCode, 2);
    connect(PanelPensioenCode, &PanelKnop::geklikt, this, &UitkeringVenster::PanelPensioenCodeClick);

    blad->rij(bedragTitel);
    EditBedrag = blad->invoer(bedragNaam, KeyPressPosNumber);
    blad->rij(QStringLiteral("Looptijd van de uitkering"));
    EditLooptijd = blad->invoer(QStringLiteral("EditLooptijd"), KeyPressPosNumber);
    blad->rij(QStringLiteral("Leeftijd"));
    EditLeeftijd = blad->invoer(QStringLiteral("EditLeeftijd"), KeyPressPosNumber);
    blad->rij(QStringLiteral("Leeftijd oudste"));
    EditLeeftijdOudste = blad->invoer(QStringLiteral("EditLeeftijdOudste"), KeyPressPosNumber);
    // An empty text in column 2 beside the age; toonLeeftijdCorr fills it in later.
    LabelOudsteCorr = blad->tekst({}, 2);
    LabelOudsteCorr->setObjectName(QStringLiteral("LabelOudsteCorr"));
    blad->rij(QStringLiteral("Leeftijd jongste"));
    EditLeeftijdJongste = blad->invoer(QStringLiteral("EditLeeftijdJongste"), KeyPressPosNumber);
    LabelJongsteCorr = blad->tekst({}, 2);
    LabelJongsteCorr->setObjectName(QStringLiteral("LabelJongsteCorr"));
    // Ages and terms are whole years; amounts whole euros.
    for (QLineEdit *e : {EditLooptijd, EditLeeftijd, EditLeeftijdOudste, EditLeeftijdJongste})
        e->setMaxLength(3);
    EditBedrag->setMaxLength(9);

    // The chooser is made once and kept for the window's lifetime. It reports through this
    // window's Meldingen.
    FormSucPensioenCode = new TFormSucPensioenCode(this);
    FormSucPensioenCode->meldingen = &this->meldingen();
}

QuickWaardeInvoer UitkeringVenster::invoer() const
{
    QuickWaardeInvoer in;
    // leesGeheel turns empty or unreadable text into 0, so a blank field counts as zero in the
    // calculation.
    in.code = leesGeheel(EditCode->text());
    in.bedrag = leesGeheel(EditBedrag->text());
    in.looptijd = leesGeheel(EditLooptijd->text());
    in.leeftijd = leesGeheel(EditLeeftijd->text());
    in.oudste = leesGeheel(EditLeeftijdOudste->text());
    in.jongste = leesGeheel(EditLeeftijdJongste->text());
    return in;
}

void UitkeringVenster::EnableDisable()
{
    // The code is read the same way. A code outside 1 to 6, including the 0 of an empty field,
    // leaves every flag as UitkeringVelden starts it.
    const UitkeringVelden v = VeldenVoorCode(leesGeheel(EditCode->text()));
    const struct {
        QLineEdit *veld;
        bool aan, wis;
    } velden[] = {{EditLeeftijd, v.leeftijd, v.wisLeeftijd},
                  {EditLeeftijdOudste, v.oudste, v.wisOudste},
                  {EditLeeftijdJongste, v.jongste, v.wisJongste},
                  {EditLooptijd, v.looptijd, v.wisLooptijd}};
    for (const auto &r : velden) {
        // A field is emptied only when its wis flag says so. A greyed field can keep its text:
        // code 6 disables EditLeeftijd but does not clear it.
        if (r.wis)
            r.veld->clear();
        r.veld->setEnabled(r.aan);
    }
}

void UitkeringVenster::toonLeeftijdCorr(int code, int leeftijdCorr)
{
    // Only code 4 annotates the oldest age and only code 3 the youngest, and the other label is
    // emptied. For example, code 4 with leeftijdCorr 67 shows "+ 5 = 67".
    LabelOudsteCorr->setText(code == 4 ? QStringLiteral("+ 5 = ") + QString::number(leeftijdCorr) : QString());
    LabelJongsteCorr->setText(code == 3 ? QStringLiteral("- 5 = ") + QString::number(leeftijdCorr) : QString());
}

void UitkeringVenster::PanelPensioenCodeClick()
{
    panelDruk()->PressPanel(PanelPensioenCode);
    // The chooser opens on the current code. Its selection is read back only when the dialog is
    // accepted, so Cancel leaves the field as it was.
    FormSucPensioenCode->SelectedPensioenCode = EditCode->text();
    if (toonModaal(FormSucPensioenCode) != QDialog::Accepted)
        return;
    EditCode->setText(FormSucPensioenCode->SelectedPensioenCode);
    // The ages the new kind does not use are emptied first, so the result never stands on a
    // field the user can no longer see.
    EnableDisable();
    herbereken();
    EditBedrag->setFocus(Qt::OtherFocusReason);
}

void UitkeringVenster::showEvent(QShowEvent *e)
{
    // Runs before the base show, so the first recalculation already sees the fields as the code
    // sets them.
    EnableDisable();
    SnelVenster::showEvent(e);
}

bool UitkeringVenster::eventFilter(QObject *object, QEvent *event)
{
    // Leaving the kind sets the ages and term it uses before the base recalculates.
    if (object == EditCode && event->type() == QEvent::FocusOut) {
        const auto reden = static_cast<QFocusEvent *>(event)->reason();
        // Uses the same focus reasons as the base filter, which then runs and recalculates.
        if (reden != Qt::PopupFocusReason && reden != Qt::ActiveWindowFocusReason && isVisible())
            EnableDisable();
    }
    return SnelVenster::eventFilter(object, event);
}
