#pragma once

#include "core/Rij.h"
#include "reports/RapportDocument.h"

#include <QColor>
#include <QString>

// The answer box of the printed forms: one glyph in a square (6.35 mm unless told otherwise),
// ticked or not, in one of four looks. TmyCheckBox is set by the report code, TmyDBCheckBox reads
// its state from a field of the row being printed.
class TmyCustomCheckBox
{
public:
    virtual ~TmyCustomCheckBox() = default;

    // The state used for printing.
    virtual bool GetChecked() const = 0;

    TmyCheckStyleType Style() const { return m_style; }
    void SetStyle(TmyCheckStyleType style);
    QColor CheckBoxColor() const { return m_kleur; }
    void SetCheckBoxColor(const QColor &kleur);
    QString BooleanTrue() const { return m_booleanTrue; }
    QString BooleanFalse() const { return m_booleanFalse; }
    // Ignored while the report prints: a layout does not change under a running print.
    void SetBooleanTrue(const QString &tekst);
    void SetBooleanFalse(const QString &tekst);

    // Position and size in millimetres within the band.
    qreal Left = 0;
    qreal Top = 0;
    qreal Width = 6.35;
    qreal Height = 6.35;
    QColor Color = Qt::white; // background, unless Transparent
    bool Transparent = true;
    bool Visible = true;

    // Set by the report engine around a print run.
    void zetAfdrukkend(bool afdrukkend) { m_afdrukkend = afdrukkend; }
    // How often a property really changed, and how often the print state was reset (a setter
    // given the value it already has does neither).
    int wijzigingen() const { return m_wijzigingen; }
    int herstarts() const { return m_herstarts; }

    // The glyph for a style and state: box with check, box with X, check, X, empty box, or a
    // blank for the mark-only styles when not ticked and for an unknown style.
    static QString glyph(TmyCheckStyleType style, bool checked);
    // What a text-only export writes for this box: BooleanTrue when ticked, else BooleanFalse.
    QString tekstEquivalent() const { return GetChecked() ? m_booleanTrue : m_booleanFalse; }
    // The draw command: the glyph at the box's position (offset by the band's origin).
    RapportItem tekenOpdracht(qreal x0 = 0, qreal y0 = 0) const;

protected:
    void gewijzigd(bool herstart);
    bool m_afdrukkend = false;

private:
    TmyCheckStyleType m_style = TmyCheckStyleType::csCheckInBox;
    QColor m_kleur = Qt::black;
    QString m_booleanTrue = QStringLiteral("True");
    QString m_booleanFalse = QStringLiteral("False");
    int m_wijzigingen = 0;
    int m_herstarts = 0;
};

class TmyCheckBox : public TmyCustomCheckBox
{
public:
    TmyCheckBox() = default;
    explicit TmyCheckBox(bool checked, qreal left = 0, qreal top = 0) : m_checked(checked)
    {
        Left = left;
        Top = top;
    }
    bool GetChecked() const override { return m_checked; }
    void SetChecked(bool checked);
    // Makes the box an interactive field in a PDF; our layouts never use it, so it is kept only.
    bool FormField = false;

private:
    bool m_checked = true;
};

class TmyDBCheckBox : public TmyCustomCheckBox
{
public:
    TmyDBCheckBox() = default;
    TmyDBCheckBox(const Rij *bron, const QString &veld, qreal left = 0, qreal top = 0)
        : DataPipeline(bron), DataField(veld)
    {
        Left = left;
        Top = top;
    }
    // Ticked when the field's text equals BooleanTrue; with BooleanTrue empty, when it differs from
    // BooleanFalse; with both empty, when it is not empty. No source or a field the source lacks
    // leaves the box unticked.
    bool GetChecked() const override;

    const Rij *DataPipeline = nullptr;
    QString DataField;

    // A field's value as the table store writes it: "True"/"False" for truth values, empty for null.
    static QString veldTekst(const QVariant &waarde);
};
