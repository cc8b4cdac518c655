/*
 * Models a printed answer box. The setters count real changes through gewijzigd, and tekenOpdracht
 * turns the box into a Vinkje item: a glyph chosen by style and state, a size matched to the box
 * height, and an optional background. TmyCheckBox keeps its state itself. TmyDBCheckBox derives
 * its state from the text of a field in its Rij, compared with BooleanTrue and BooleanFalse.
 */
#include "reports/TmyCheckBox.h"

#include "reports/Meting.h"

// Every call counts as a change. Only a call with herstart set also counts as a reset: style and
// colour changes do not reset, while the true and false texts and the checked state do.
void TmyCustomCheckBox::gewijzigd(bool herstart)
{
    ++m_wijzigingen;
    if (herstart)
        ++m_herstarts;
}

void TmyCustomCheckBox::SetStyle(TmyCheckStyleType style)
{
    if (style == m_style)
        return;
    m_style = style;
    gewijzigd(false);
}

void TmyCustomCheckBox::SetCheckBoxColor(const QColor &kleur)
{
    if (kleur == m_kleur)
        return;
    m_kleur = kleur;
    gewijzigd(false);
}

void TmyCustomCheckBox::SetBooleanTrue(const QString &tekst)
{
    // While printing the call does nothing and counts nothing.
    if (m_afdrukkend)
        return;
    m_booleanTrue = tekst;
    gewijzigd(true);
}

void TmyCustomCheckBox::SetBooleanFalse(const QString &tekst)
{
    if (m_afdrukkend)
        return;
    m_booleanFalse = tekst;
    gewijzigd(true);
}

QString TmyCustomCheckBox::glyph(TmyCheckStyleType style, bool checked)
{
    // Unicode ballot boxes and marks in place of the old symbol-font code points; the embedded
    // font draws them as outlines at any size.
    switch (style) {
    case TmyCheckStyleType::csCheckInBox: return checked ? QStringLiteral(u"\u2611") : QStringLiteral(u"\u2610");
    case TmyCheckStyleType::csXInBox: return checked ? QStringLiteral(u"\u2612") : QStringLiteral(u"\u2610");
    case TmyCheckStyleType::csCheckMark: return checked ? QStringLiteral(u"\u2713") : QStringLiteral(" ");
    case TmyCheckStyleType::csXMark: return checked ? QStringLiteral(u"\u2717") : QStringLiteral(" ");
    }
    return QStringLiteral(" ");
}

RapportItem TmyCustomCheckBox::tekenOpdracht(qreal x0, qreal y0) const
{
    RapportItem it;
    it.soort = RapportItem::Soort::Vinkje;
    it.rect = QRectF(x0 + Left, y0 + Top, Width, Height);
    it.tekst = glyph(m_style, GetChecked());
    it.kleur = m_kleur;
    // Transparent gives an invalid colour, which tekenPagina takes as no fill.
    it.achtergrond = Transparent ? QColor() : Color;
    // The glyph size follows the box height, so a taller box gets a larger glyph.
    it.glyphPunten = Meting::glyphPunten(Height);
    return it;
}

void TmyCheckBox::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    gewijzigd(true);
}

QString TmyDBCheckBox::veldTekst(const QVariant &waarde)
{
    // Both invalid and null values give an empty text.
    if (!waarde.isValid() || waarde.isNull())
        return QString();
    if (waarde.typeId() == QMetaType::Bool)
        return waarde.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return waarde.toString();
}

bool TmyDBCheckBox::GetChecked() const
{
    if (!DataPipeline || !DataPipeline->heeft(DataField))
        return false;
    const QString tekst = veldTekst(DataPipeline->waarde(DataField));
    // The comparison is exact. With BooleanTrue "Ja", a field holding "ja" leaves the box
    // unticked.
    if (!BooleanTrue().isEmpty())
        return tekst == BooleanTrue();
    // An example: with BooleanTrue empty and BooleanFalse "N", any other value ticks the box,
    // including an empty field.
    if (!BooleanFalse().isEmpty())
        return tekst != BooleanFalse();
    return !tekst.isEmpty();
}
