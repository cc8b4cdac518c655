#include "widgets/OmbreekLabel.h"

OmbreekLabel::OmbreekLabel(const QString &tekst, QWidget *parent) : QLabel(tekst, parent) { setWordWrap(true); }

OmbreekLabel::Sleutel OmbreekLabel::sleutel() const
{
    return {text(), font(), contentsMargins(), margin(), indent(), wordWrap(), textFormat()};
}

int OmbreekLabel::heightForWidth(int breedte) const
{
    Sleutel nu = sleutel();
    if (!(nu == m_sleutel)) {
        m_sleutel = std::move(nu);
        m_hoogten.clear();
    }
    if (const auto it = m_hoogten.constFind(breedte); it != m_hoogten.cend())
        return *it;
    // A handful of widths is all a layout tries; more means the window is being resized.
    if (m_hoogten.size() >= 16)
        m_hoogten.clear();
    const int h = QLabel::heightForWidth(breedte);
    m_hoogten.insert(breedte, h);
    return h;
}
