#include "widgets/Verfteller.h"

#include <QCoreApplication>
#include <QPaintEvent>

namespace {

qint64 pixels(const QRegion &r)
{
    qint64 n = 0;
    for (const QRect &d : r)
        n += qint64(d.width()) * d.height();
    return n;
}

} // namespace

Verfteller::Verfteller(QWidget *venster) : m_venster(venster) { QCoreApplication::instance()->installEventFilter(this); }

Verfteller::~Verfteller()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void Verfteller::nul()
{
    m_verfbeurten = m_heleVenster = 0;
    m_pixels = 0;
    m_bedekt = QRegion();
    m_perWidget.clear();
}

int Verfteller::meesteVoorEen(const QWidget *binnen) const
{
    if (!binnen)
        binnen = m_venster;
    int meeste = 0;
    for (const Beurten &b : m_perWidget)
        if (binnen && b.widget && (b.widget == binnen || binnen->isAncestorOf(b.widget)))
            meeste = qMax(meeste, b.aantal);
    return meeste;
}

double Verfteller::oppervlak() const
{
    const qint64 venster = m_venster ? qint64(m_venster->width()) * m_venster->height() : 0;
    return venster > 0 ? double(m_pixels) / double(venster) : 0.0;
}

bool Verfteller::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::Paint || !o->isWidgetType() || !m_venster)
        return false;
    auto *w = static_cast<QWidget *>(o);
    if (w != m_venster && !m_venster->isAncestorOf(w))
        return false;
    ++m_verfbeurten;
    Beurten &b = m_perWidget[w];
    if (b.widget != w) // new, or a new widget where a removed one was
        b = {w, 0};
    ++b.aantal;
    const QRegion deel = static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(m_venster, QPoint(0, 0)))
                         & m_venster->rect();
    m_pixels += pixels(deel);
    m_bedekt += deel;
    if (QRegion(m_venster->rect()).subtracted(m_bedekt).isEmpty()) {
        ++m_heleVenster;
        m_bedekt = QRegion();
    }
    return false;
}
