#pragma once

#include "advies/AdviesModule.h"
#include "adviesvenster/AdviesVenster.h"
#include "schema/Sleutels.h"

#include <QLineEdit>

class QLabel;
class Rekenblad;

// What the windows of the value of periodic payments and of usufruct share: the year, the kind
// of payment (typed or picked with "..."), the client's sex and age, the ages and the term the
// kind asks for, and the notes that show the age the valuation used. Which of the four fields a
// kind asks for is an enabling rule of the binder: the others are silver, empty and stored
// empty. The window declares the rows of its own around these.
class PUWaardeVenster : public AdviesVenster
{
    Q_OBJECT
public:
    QLineEdit *DBEditCode, *DBEditLeeftijdOudste, *DBEditLeeftijdJongste, *DBEditLeeftijdIngangPU, *DBEditLooptijd;
    PanelKnop *PanelCode, *PanelKlanten, *PanelPrint;
    QLabel *LabelGeslacht, *LabelLeeftijdTitel, *LabelLeeftijd, *LabelVrouw, *LabelLeeftijdCorr, *LabelOudsteCorr,
        *LabelJongsteCorr;
    Rekenblad *blad;

    // "...": the picker with the current code; on OK the code chosen, posted and valued.
    void PanelCodeClick();

protected:
    // The fields of the kind and the ages, by the keys of the window's own table.
    struct Velden {
        Schema::GeheelVeld code, oudste, jongste, ingang, looptijd;
    };
    PUWaardeVenster(TDataModuleAdvies &dm, Meldingen &meldingen, const QString &titel, const QString &helpPagina,
                    Schema::TabelSleutel tabel, const Velden &velden, std::function<AdviesWeergave &()> weergave,
                    QWidget *parent);
    // Lays out the rows: `naCode` adds the window's rows after the kind, `naLooptijd` after the term.
    void bouw(const QString &codeTitel, const std::function<void(FormBinder &)> &naCode,
              const std::function<void(FormBinder &)> &naLooptijd);

    // The year chosen, the valuation, and where the cursor goes after the picker.
    virtual void zetJaar(int jaar) = 0;
    virtual int jaar() = 0;
    virtual void waardeer(AdviesModule::Waarde &uit) = 0;
    virtual QWidget *naKeuze() const = 0;
    virtual void print() = 0;

    void kiesJaar(int index) override;
    void reken() override;
    void toonUitkomst() override;
    QWidget *eersteVeld() const override { return DBEditCode; }

    // A field bound to the record, placed in the current row of the body.
    QLineEdit *veld(FormBinder &b, const Schema::VeldSleutel &v, int kolom = 1);
    QLabel *waarde(FormBinder &b, const Schema::VeldSleutel &v, int kolom = 1);
    int code() const;

    FormBinder *m_binder = nullptr;
    AdviesModule::Waarde m_uitkomst;

private:
    QList<QWidget *> m_volgorde;
    Schema::TabelSleutel m_tabel;
    Velden m_velden;
    std::function<AdviesWeergave &()> m_weergave;
};
