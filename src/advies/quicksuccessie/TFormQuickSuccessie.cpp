#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "calculators/Snelberekeningen.h"
#include "core/Opmaak.h"
#include "erfgenamenvenster/TFormSucVerwantschap.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace Snelberekeningen;

// The inheritance tax on one share: the exemption of the recipient's group, the taxable base and
// the tax, with the very parameters and tariff of the return.
class TFormQuickSuccessie : public SnelVenster
{
public:
    TFormQuickSuccessie(Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("Snelservice Erfbelasting"), QStringLiteral("snelservice-erfbelasting.html"),
                      parent)
    {
        setObjectName(QStringLiteral("FormQuickSuccessie"));
        blad->kop(QStringLiteral("Gegevens nalatenschap"));
        blad->rij(QStringLiteral("Waarde erfdeel"));
        EditWaardeErfdeel = blad->invoer(QStringLiteral("EditWaardeErfdeel"), KeyPressPosNumber);
        EditWaardeErfdeel->setMaxLength(9); // within what a whole number of the calculation holds
        EditWaardeErfdeel->setText(QStringLiteral("0"));

        blad->kop(QStringLiteral("Gegevens verkrijger"));
        blad->rij(QStringLiteral("Groep"));
        EditGroep = blad->invoer(QStringLiteral("EditGroep"), KeyPressPosNumber);
        EditGroep->setMaxLength(2);
        PanelVerwantschap = new PanelKnop(QStringLiteral("..."));
        PanelVerwantschap->setObjectName(QStringLiteral("PanelVerwantschap"));
    // Enter and the arrows go from field to field; the chooser is a click away.
    PanelVerwantschap->setFocusPolicy(Qt::NoFocus);
        PanelVerwantschap->setMinimumSize(PanelVerwantschap->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24,
                                          EditGroep->sizeHint().height());
        blad->plaats(PanelVerwantschap, 2);
        connect(PanelVerwantschap, &PanelKnop::geklikt, this, [this] { PanelVerwantschapClick(); });

        blad->kop(QStringLiteral("Berekening"));
        blad->rij(QStringLiteral("Waarde erfdeel"));
        LabelWaardeErfdeel = blad->uitkomst(QStringLiteral("LabelWaardeErfdeel"));
        blad->rij(QStringLiteral("Vrijstelling"));
        LabelVrijstelling = blad->uitkomst(QStringLiteral("LabelVrijstelling"));
        blad->tekst(QStringLiteral("-"), 2);
        blad->rij();
        auto *streep = new QFrame;
        streep->setFrameShape(QFrame::HLine);
        blad->plaats(streep);
        blad->rij(QStringLiteral("Grondslag"));
        LabelGrondslag = blad->uitkomst(QStringLiteral("LabelGrondslag"));
        blad->rij(QStringLiteral("Totaal te betalen"));
        LabelTotaalTeBetalen = blad->uitkomst(QStringLiteral("LabelTotaalTeBetalen"));
        sluitKnop();

    }

    QLineEdit *EditWaardeErfdeel, *EditGroep;
    PanelKnop *PanelVerwantschap;
    QLabel *LabelWaardeErfdeel, *LabelVrijstelling, *LabelGrondslag, *LabelTotaalTeBetalen;
    // Made the first time it is asked for: the window must show its result at once when opened.
    TFormSucVerwantschap *FormSucVerwantschap = nullptr;

    // "...": the relationship chooser of the inheritance return, with the group typed; on OK the
    // group chosen is put in the field.
    void PanelVerwantschapClick()
    {
        panelDruk()->PressPanel(PanelVerwantschap);
        if (!FormSucVerwantschap) {
            FormSucVerwantschap = new TFormSucVerwantschap(this);
            FormSucVerwantschap->meldingen = &this->meldingen();
        }
        FormSucVerwantschap->SelectedVerwantschap = EditGroep->text();
        if (FormSucVerwantschap->exec() != QDialog::Accepted)
            return;
        EditGroep->setText(FormSucVerwantschap->SelectedVerwantschap);
        herbereken();
    }

protected:
    void bereken() override
    {
        const QuickSuccessie r = BerekenQuickSuccessie(leesGeheel(EditWaardeErfdeel->text()), leesGeheel(EditGroep->text()));
        LabelWaardeErfdeel->setText(Opmaak::geheelGetal(r.waardeErfdeel));
        LabelVrijstelling->setText(Opmaak::geheelGetal(r.vrijstelling));
        LabelGrondslag->setText(Opmaak::geheelGetal(r.grondslag));
        LabelTotaalTeBetalen->setText(Opmaak::bedrag(r.totaalTeBetalen));
    }
};

} // namespace

Rekenvenster rekenvenster_QuickSuccessie()
{
    Rekenvenster v;
    v.naam = QStringLiteral("QuickSuccessie");
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormQuickSuccessie(m, ouder); };
    return v;
}
