#include "widgets/Tabbladen.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>

TabBalk::Staat TabBalk::staat() const
{
    Staat s{size(), currentIndex(), isEnabled(), isActiveWindow(), hasFocus(), {}};
    s.tabs.reserve(count());
    for (int i = 0; i < count(); ++i)
        s.tabs.append({tabText(i), tabRect(i), tabTextColor(i).rgba(), isTabEnabled(i), isTabVisible(i)});
    return s;
}

void TabBalk::changeEvent(QEvent *event)
{
    // The look or what lies under the row changed: the copy no longer shows it.
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ParentChange: m_beeld = QImage(); break;
    default: break;
    }
    QTabBar::changeEvent(event);
}

void TabBalk::paintEvent(QPaintEvent *event)
{
    // Scroll buttons clip the tabs and the mouse lights a tab up: then the row is painted as
    // always, and the copy is made again afterwards.
    bool kopieerbaar = !testAttribute(Qt::WA_UnderMouse) && QApplication::mouseButtons() == Qt::NoButton;
    for (const QToolButton *knop : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        kopieerbaar = kopieerbaar && !knop->isVisible();
    if (!kopieerbaar) {
        m_beeld = QImage();
        QTabBar::paintEvent(event);
        return;
    }
    Staat nu = staat();
    if (!m_beeld.isNull() && nu == m_staat) {
        QPainter p(this);
        p.drawImage(0, 0, m_beeld);
        return;
    }
    m_beeld = QImage();
    QTabBar::paintEvent(event);
    if (!event->region().contains(rect()))
        return;
    // The row as it now stands on the window, read back from the surface it was painted on. Only
    // a plain image at whole pixels, unscaled, can be read back like this.
    QPainter p(this);
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster
        || !p.paintEngine()->paintDevice() || p.paintEngine()->paintDevice()->devType() != QInternal::Image)
        return;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()))
        return;
    const QImage *vlak = static_cast<const QImage *>(p.paintEngine()->paintDevice());
    const QRect waar(QPoint(qRound(t.dx()), qRound(t.dy())), size());
    if (!vlak->rect().contains(waar))
        return;
    m_beeld = vlak->copy(waar);
    m_staat = std::move(nu);
}

Tabbladen::Tabbladen(QWidget *parent) : QTabWidget(parent)
{
    // As the page control's own row: without a base line of its own, the page's frame is that.
    auto *balk = new TabBalk(this);
    balk->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    balk->setDrawBase(false);
    setTabBar(balk);
}

Tabbladen::Indeling Tabbladen::indeling() const
{
    Indeling i{size(),         tabBar()->sizeHint(), count(),  int(tabPosition()), int(tabShape()),
               m_wijzigingen, documentMode(),       {}, {}};
    const Qt::Corner hoeken[2] = {Qt::TopLeftCorner, Qt::TopRightCorner};
    for (int h = 0; h < 2; ++h) {
        i.hoeken[h] = cornerWidget(hoeken[h]);
        i.hoekmaten[h] = i.hoeken[h] ? i.hoeken[h]->sizeHint() : QSize();
    }
    return i;
}

void Tabbladen::hideEvent(QHideEvent *event)
{
    QTabWidget::hideEvent(event);
    m_verborgen = indeling();
    m_ooitVerborgen = true;
}

void Tabbladen::showEvent(QShowEvent *event)
{
    if (m_ooitVerborgen && indeling() == m_verborgen)
        QWidget::showEvent(event);
    else
        QTabWidget::showEvent(event);
}

void Tabbladen::changeEvent(QEvent *event)
{
    // The look changed: measured anew at the next showing.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::LayoutDirectionChange)
        ++m_wijzigingen;
    QTabWidget::changeEvent(event);
}
