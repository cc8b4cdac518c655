#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

// Counts what one window and the widgets inside it paint, to see how much a change on screen
// repaints: the paint events, the painted area in whole windows, and how often the window was
// painted all over. Qt hands a parent only the part its opaque children leave free, so "all
// over" is the painted parts of every widget together covering the window; after each cover the
// count starts afresh. Watches from the application's event filter, so it sees each widget,
// also those made after it started.
class Verfteller : public QObject
{
public:
    explicit Verfteller(QWidget *venster);
    ~Verfteller() override;

    int verfbeurten() const { return m_verfbeurten; }
    int heleVenster() const { return m_heleVenster; }
    // The painted area as a multiple of the window's area: 0.25 is a quarter of it.
    double oppervlak() const;
    // The most paint events any one widget inside `binnen` (itself included) had; the window
    // when nullptr.
    int meesteVoorEen(const QWidget *binnen = nullptr) const;
    void nul();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPointer<QWidget> m_venster;
    int m_verfbeurten = 0;
    int m_heleVenster = 0;
    qint64 m_pixels = 0;
    QRegion m_bedekt;
    struct Beurten {
        QPointer<QWidget> widget; // null once the widget is gone
        int aantal = 0;
    };
    QHash<const QWidget *, Beurten> m_perWidget;
};
